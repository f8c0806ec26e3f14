// The pets' templates and frames: registration over the pet table, the window models, the props, the hat-change
// effect, the accessories' icons and the need sprites.
#include "meta/PetArt.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "config/Constants.h"
#include "config/PetInfo.h"
#include "core/Sprintf.h"
#include "engine/anim/ModelRenderer.h"
#include "engine/base/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "game/GameUtils.h"
#include "meta/HatChangeEffectScript.h"
#include "meta/PetAnimator.h"
#include "meta/PetAnimatorGUI.h"
#include "meta/PetMeshes.h"
#include "meta/PetModels.h"

namespace zb {

namespace {

// [SECTION] frames

FrameLayer layer(FrameShape shape, Vector2 centre, Vector2 half, Color fill, float rotation = 0.0f,
                 float outline = 0.0f) {
    // Positions are measured from the frame's centre with y upwards: the bubble's tail at y -0.72
    // is near the bottom. Layers are drawn in the order they are added, so later ones cover
    // earlier ones.
    FrameLayer l;
    l.shape = shape;
    l.center = centre;
    l.halfSize = half;
    l.fill = fill;
    l.rotation = rotation;
    l.outlineWidth = outline;
    return l;
}

// A round plate with the picture on it; the bubble form (the need over a cafe pet) has a tail at the bottom.
FrameRecipe plate(int32_t size, Color fill, bool bubble) {
    FrameRecipe r = FrameRecipe::Square(FrameShape::Circle, size, fill);
    r.outlineWidth = 4.0f;
    r.outline = {0.2f, 0.16f, 0.14f, 1.0f};
    if (bubble) {
        r.shape = FrameShape::Rect;
        // The bubble needs two shapes, so the base shape is made invisible and the layers alone
        // give the outline.
        r.fill = Color::clear();
        r.outlineWidth = 0.0f;
        r.shine = false;
        // The tail goes in before the circle, which hides its upper part: the tail reaches from
        // -0.98 to -0.46 and the circle ends at -0.78, so only the lowest 0.2 shows. The turn of
        // 180 degrees points it down.
        r.layers.push_back(layer(FrameShape::Triangle, {0, -0.72f}, {0.22f, 0.26f}, fill, 180.0f, 3.0f));
        r.layers.push_back(layer(FrameShape::Circle, {0, 0.08f}, {0.86f, 0.86f}, fill, 0.0f, 4.0f));
    }
    return r;
}

const Color kInk{0.16f, 0.12f, 0.1f, 1.0f};

// Draws the need's picture scaled by s about the point c, so the same numbers serve the plate and
// the smaller bubble. With s 0.72 and c at 0, 0.08, the bowl's y of -0.22 becomes about -0.08. A
// name other than the first two gets the heart.
void drawNeed(FrameRecipe& r, const std::string& need, float s, Vector2 c) {
    auto at = [&](float x, float y) { return Vector2{c.x + x * s, c.y + y * s}; };
    auto half = [&](float x, float y) { return Vector2{x * s, y * s}; };
    if (need == "pet_hungry") {  // a bowl with a bone over it
        const Color bone{0.98f, 0.95f, 0.86f, 1};
        r.layers.push_back(layer(FrameShape::RoundedRect, at(0, 0.18f), half(0.42f, 0.09f), bone, 0, 2));
        for (float x : {-0.42f, 0.42f})
            for (float y : {0.1f, 0.26f})
                r.layers.push_back(layer(FrameShape::Circle, at(x, y), half(0.11f, 0.11f), bone, 0, 2));
        // The bowl is drawn over the bone's lower edge, and the strip after it covers the circle's
        // top from -0.14 up to 0.14, so that only the lower part is left to look like a bowl.
        r.layers.push_back(layer(FrameShape::Circle, at(0, -0.22f), half(0.62f, 0.36f), {0.85f, 0.2f, 0.2f, 1}, 0, 3));
        r.layers.push_back(layer(FrameShape::Rect, at(0, 0.0f), half(0.66f, 0.14f), {0.98f, 0.78f, 0.4f, 1}));
    } else if (need == "pet_wash") {  // a drop and bubbles
        r.layers.push_back(layer(FrameShape::Drop, at(-0.12f, 0.0f), half(0.36f, 0.5f), {0.3f, 0.6f, 0.95f, 1}, 0, 3));
        r.layers.push_back(layer(FrameShape::Circle, at(0.42f, 0.32f), half(0.16f, 0.16f), {0.85f, 0.95f, 1, 1}, 0, 2));
        r.layers.push_back(
            layer(FrameShape::Circle, at(0.38f, -0.28f), half(0.11f, 0.11f), {0.85f, 0.95f, 1, 1}, 0, 2));
    } else {  // unhappy: a heart with a tear
        r.layers.push_back(layer(FrameShape::Heart, at(0, 0.06f), half(0.5f, 0.46f), {0.62f, 0.45f, 0.78f, 1}, 0, 3));
        // The dark strip lies over the heart at a slant of 18 degrees, as the crack in it.
        r.layers.push_back(layer(FrameShape::Rect, at(0.02f, 0.06f), half(0.04f, 0.36f), kInk, 18.0f));
        r.layers.push_back(layer(FrameShape::Drop, at(0.5f, -0.36f), half(0.12f, 0.18f), {0.4f, 0.7f, 1, 1}, 0, 2));
    }
}

FrameRecipe needFrame(const std::string& need, bool bubble) {
    const Color fill = need == "pet_hungry" ? Color{1.0f, 0.86f, 0.55f, 1}
                       : need == "pet_wash" ? Color{0.75f, 0.9f, 1.0f, 1}
                                            : Color{0.92f, 0.84f, 1.0f, 1};
    FrameRecipe r = plate(bubble ? 112 : 128, fill, bubble);
    // The bubble's picture is raised by 0.08 because plate puts the bubble's circle at that
    // height; the two numbers have to change together.
    drawNeed(r, need, bubble ? 0.72f : 0.82f, {0, bubble ? 0.08f : 0.0f});
    return r;
}

// The accessory's icon, by kind, on a plate of the pet's own tint.
FrameRecipe accessoryIcon(const std::string& kind, int32_t petId) {
    const Color tints[] = {{1.0f, 0.93f, 0.8f, 1}, {0.86f, 0.94f, 1.0f, 1}, {0.93f, 1.0f, 0.86f, 1}};
    // Pets take the three tints in turn: 1 and 4 get the second, 3 gets the first. Adding 3 before
    // the second remainder keeps a negative id inside the table.
    FrameRecipe r = plate(160, tints[((petId % 3) + 3) % 3], false);
    // Gives every part the same outline of 3; a part that needs another one is pushed directly.
    auto add = [&](FrameShape s, Vector2 c, Vector2 h, Color f, float rot = 0.0f) {
        r.layers.push_back(layer(s, c, h, f, rot, 3.0f));
    };
    const Color red{0.85f, 0.18f, 0.22f, 1}, black{0.14f, 0.14f, 0.17f, 1}, gold{0.96f, 0.77f, 0.16f, 1};
    // The kinds are the strings AccessoryKind returns; the last branch draws the party hat and
    // anything not named above it.
    if (kind == "top hat") {
        add(FrameShape::Rect, {0, 0.12f}, {0.34f, 0.42f}, black);
        add(FrameShape::Rect, {0, 0.0f}, {0.35f, 0.08f}, red);
        // The brim comes last so that it covers the hat's lower edge: the hat ends at -0.3 and the
        // brim spans -0.42 to -0.26.
        add(FrameShape::RoundedRect, {0, -0.34f}, {0.62f, 0.08f}, black);
    } else if (kind == "straw hat") {
        add(FrameShape::Circle, {0, -0.2f}, {0.72f, 0.16f}, {0.93f, 0.8f, 0.43f, 1});
        add(FrameShape::Circle, {0, 0.02f}, {0.36f, 0.32f}, {0.89f, 0.74f, 0.38f, 1});
        add(FrameShape::Rect, {0, -0.1f}, {0.36f, 0.07f}, {0.24f, 0.47f, 0.78f, 1});
    } else if (kind == "bow tie") {
        add(FrameShape::Triangle, {-0.3f, 0}, {0.3f, 0.3f}, red, -90.0f);
        add(FrameShape::Triangle, {0.3f, 0}, {0.3f, 0.3f}, red, 90.0f);
        // The two triangles reach to x 0 from either side, and the knot hides the place where they
        // meet.
        add(FrameShape::Circle, {0, 0}, {0.12f, 0.12f}, {0.67f, 0.08f, 0.16f, 1});
    } else if (kind == "bandana") {
        add(FrameShape::Triangle, {0, -0.05f}, {0.56f, 0.5f}, red, 180.0f);
        for (Vector2 d : {Vector2{-0.2f, 0.18f}, Vector2{0.2f, 0.18f}, Vector2{0, -0.12f}})
            add(FrameShape::Circle, d, {0.06f, 0.06f}, Color::white());
    } else if (kind == "sunglasses") {
        add(FrameShape::Circle, {-0.3f, 0}, {0.26f, 0.2f}, black);
        add(FrameShape::Circle, {0.3f, 0}, {0.26f, 0.2f}, black);
        add(FrameShape::Rect, {0, 0.08f}, {0.1f, 0.035f}, gold);
    } else if (kind == "crown") {
        for (float x : {-0.36f, 0.0f, 0.36f}) add(FrameShape::Triangle, {x, 0.2f}, {0.2f, 0.28f}, gold);
        // The band is drawn after the points and hides their feet: the points begin at -0.08,
        // below the band's upper edge at 0.04.
        add(FrameShape::Rect, {0, -0.16f}, {0.52f, 0.2f}, gold);
        add(FrameShape::Circle, {0, -0.16f}, {0.08f, 0.08f}, red);
    } else if (kind == "bell collar") {
        // Pushed without add because the ring is to have no outline.
        r.layers.push_back(layer(FrameShape::Ring, {0, 0.1f}, {0.6f, 0.5f}, {0.16f, 0.59f, 0.86f, 1}, 0, 0));
        add(FrameShape::Circle, {0, -0.42f}, {0.2f, 0.2f}, gold);
    } else if (kind == "beret") {
        add(FrameShape::Circle, {0, 0}, {0.6f, 0.3f}, {0.59f, 0.12f, 0.24f, 1}, -10.0f);
        add(FrameShape::Rect, {0.05f, 0.34f}, {0.04f, 0.08f}, {0.47f, 0.08f, 0.18f, 1});
    } else if (kind == "cape") {
        add(FrameShape::Triangle, {0, -0.05f}, {0.55f, 0.6f}, {0.63f, 0.16f, 0.78f, 1});
        add(FrameShape::Circle, {0, 0.5f}, {0.12f, 0.12f}, gold);
    } else {
        add(FrameShape::Triangle, {0, 0.02f}, {0.42f, 0.58f}, ProceduralArt::KindColor(petId));
        // The star sits on the triangle's tip, which is at 0.02 + 0.58 = 0.6.
        add(FrameShape::Star, {0, 0.6f}, {0.16f, 0.16f}, Color::white());
    }
    return r;
}

// [SECTION] templates

void addShape(GameObject* parent, const char* name, std::shared_ptr<Mesh> mesh,
              Quaternion turn = Quaternion::identity()) {
    // The mesh goes on a child with the turn on it, not on the root. PetAnimator resets the root's
    // own position, turn and scale when it attaches a template to the head, and a turn set there
    // would be lost.
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalRotation(turn);
    g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
}

// The remainders repeat the colours: a ball's six segments use its three colours twice, segment 4
// taking the second. Both numbers must be 0 or more, as a negative remainder would index before
// the table.
Color32 stripe(int32_t ball, int32_t segment) {
    static const Color32 sets[5][3] = {{{230, 50, 50, 255}, {250, 250, 250, 255}, {40, 110, 220, 255}},
                                       {{250, 200, 40, 255}, {40, 170, 90, 255}, {250, 250, 250, 255}},
                                       {{240, 120, 30, 255}, {250, 250, 250, 255}, {150, 60, 200, 255}},
                                       {{40, 190, 210, 255}, {250, 90, 150, 255}, {250, 240, 120, 255}},
                                       {{90, 200, 60, 255}, {30, 60, 160, 255}, {250, 250, 250, 255}}};
    return sets[ball % 5][segment % 3];
}

// Builds the shape for one of the names in PropNames; another name matches no branch and gives a
// mesh with nothing in it.
std::shared_ptr<Mesh> propMesh(const std::string& name) {
    return MeshBuilder::Make(
        [&](MeshBuilder& b) {
            if (name == "Frisbee") {
                b.Ellipsoid({0, 0, 0}, {0.62f, 0.08f, 0.62f}, Rgb(230, 60, 60), 16, 4);
                b.Ellipsoid({0, 0.05f, 0}, {0.36f, 0.05f, 0.36f}, Rgb(250, 130, 120), 12, 3);
            } else if (name == "BallSmall") {  // a tennis ball: green with a white seam
                b.Ellipsoid(
                    {0, 0, 0}, Vector3::one() * 0.26f,
                    [](Vector3 u) {
                        // The angle round the y axis makes the seam a wave that rises and falls
                        // twice on its way round. At 45 degrees its middle is at y 0.45, and
                        // points from 0.31 to 0.59 are white.
                        const float lon = std::atan2(u.x, u.z);
                        return std::fabs(u.y - 0.45f * std::sin(2.0f * lon)) < 0.14f ? Rgb(250, 250, 240)
                                                                                     : Rgb(200, 225, 60);
                    },
                    12, 8);
            } else if (name.rfind("BallBig", 0) == 0) {  // beach balls in five colourings
                // The number starts after the seven letters of "BallBig": "BallBig3" gives 3 and
                // so n = 2. atoi returns 0 for text without digits, and max then makes it the
                // first ball, so n is never negative.
                const int32_t n = std::max(1, std::atoi(name.c_str() + 7)) - 1;
                b.Ellipsoid(
                    {0, 0, 0}, Vector3::one() * 0.5f,
                    [n](Vector3 u) {
                        // White caps cover the poles, where the segments would narrow to points.
                        if (std::fabs(u.y) > 0.9f) return Rgb(250, 250, 250);
                        // atan2 gives -PI to PI; adding PI makes it 0 to 2 PI, so dividing by a
                        // sixth of the circle gives segments 0 to 5. Exactly 2 PI gives 6, which
                        // stripe's remainder turns back into the first colour.
                        const float lon = std::atan2(u.x, u.z) + Mathf::PI;
                        return stripe(n, static_cast<int32_t>(lon / (Mathf::PI / 3.0f)));
                    },
                    12, 8);
            } else if (name == "Bone") {
                const Color32 bone = Rgb(245, 236, 210);
                b.Tube({-0.42f, 0, 0}, {0.42f, 0, 0}, 0.09f, 0.09f, bone, 8);
                for (float x : {-0.45f, 0.45f})
                    for (float z : {-0.1f, 0.1f}) b.Ellipsoid({x, 0, z}, Vector3::one() * 0.14f, bone, 8, 5);
            } else if (name == "PetFoam") {
                const Vector3 blobs[] = {{0, 0, 0},
                                         {0.16f, 0.05f, 0.05f},
                                         {-0.14f, 0.04f, 0.08f},
                                         {0.04f, 0.12f, -0.1f},
                                         {-0.05f, -0.06f, -0.14f}};
                // Each blob is 85 percent of the one before, from 0.2 down to about 0.1, so the
                // order of the table decides which is largest.
                float size = 0.2f;
                for (const Vector3& p : blobs) {
                    b.Ellipsoid(p, Vector3::one() * size, Rgb(252, 252, 255), 8, 5);
                    size *= 0.85f;
                }
            } else if (name == "PetBrushing") {  // a brush, bristles down
                b.Box({0, 0.12f, 0}, {0.22f, 0.07f, 0.45f}, Rgb(170, 110, 60));
                b.Box({0, 0.02f, 0}, {0.19f, 0.05f, 0.4f}, Rgb(60, 50, 50));
                b.Tube({0, 0.14f, -0.4f}, {0, 0.3f, -0.95f}, 0.07f, 0.06f, Rgb(150, 95, 50), 6);
            } else if (name == "PetBubbles") {
                const Vector3 bubbles[] = {{0, 0, 0}, {0.24f, 0.1f, 0}, {-0.2f, 0.16f, 0.06f}, {0.05f, 0.3f, -0.08f}};
                // Here the sizes fall by a fifth each time, from 0.18 to about 0.09 for the fourth
                // bubble.
                float size = 0.18f;
                for (const Vector3& p : bubbles) {
                    b.Ellipsoid(p, Vector3::one() * size, Rgb(190, 225, 255), 10, 6);
                    size *= 0.8f;
                }
            }
        },
        name.c_str());
}

// Registers one template for each name in PropNames. A name added there also needs a branch in
// propMesh.
void registerProps() {
    for (const std::string& name : PetArt::PropNames()) {
        Template::Register(name, [name](GameObject& root) {
            addShape(&root, "Shape", propMesh(name));
            auto* r = root.AddComponent<ModelRenderer>();
            // The bubbles alone are see-through; white leaves the mesh's colours as they are and
            // the alpha of 0.75 thins them.
            if (name == "PetBubbles") r->color = {1, 1, 1, 0.75f};
        });
    }
}

// Registers the effect under the name PetAnimator::AccessoryEffect looks up. Three particle
// systems, turned a quarter from one another, throw sparks of different colours.
void registerHatChangeEffect() {
    Template::Register(PetAnimator::kHatChangeEffect, [](GameObject& root) {
        struct Plane {
            const char* name;
            Vector3 turn;
            Color colour;
        };
        const Plane planes[] = {{"SparksFront", {0, 0, 0}, {1.0f, 0.86f, 0.3f, 1}},
                                {"SparksSide", {0, 90, 0}, {1.0f, 1.0f, 1.0f, 1}},
                                {"SparksTop", {90, 0, 0}, {1.0f, 0.55f, 0.8f, 1}}};
        std::vector<Handle<ParticleSystem>> systems;
        for (const Plane& p : planes) {
            GameObject* g = GameObject::Create(p.name, &root);
            g->setLocalEulerAngles(p.turn);
            auto* ps = g->AddComponent<ParticleSystem>();
            ps->collection = PetArt::kCollection;
            // The frame comes from registerFrames, under the same collection.
            ps->frame = "spark";
            ps->startColor = p.colour;
            ps->startSize = 0.3f;
            ps->startSpeed = 2.4f;
            ps->startLifetime = 0.7f;
            // At 70 a second for 0.3 seconds each system sends out about 21 sparks, and the last
            // are gone after 0.3 + 0.7 = 1 second.
            ps->emissionRate = 70.0f;
            ps->duration = 0.3f;
            ps->loop = false;
            ps->gravity = 1.2f;
            systems.emplace_back(ps);
        }
        // The script gets handles to the three systems made above.
        root.AddComponent<HatChangeEffectScript>()->particleSystems = systems;
    });
}

// Returns at once when the collection has recipes already, so a second Register does not make the
// frames again. For the same reason it has to run before RegisterPet, which adds icons to this
// collection: after them the need sprites and the spark could be skipped.
void registerFrames() {
    if (ProceduralArt::HasRecipes(PetArt::kCollection)) return;
    std::vector<std::pair<std::string, FrameRecipe>> frames;
    for (const char* need : {"pet_hungry", "pet_wash", "pet_unhappy"}) {
        frames.emplace_back(need, needFrame(need, false));
        // The "_map" names are those of the bubble form; NeedSpriteNames lists the same six names
        // and must be kept in step with this loop.
        frames.emplace_back(std::string(need).append("_map"), needFrame(need, true));
    }
    FrameRecipe spark = FrameRecipe::Square(FrameShape::Star, 32, Color::white());
    // With no outline and no shine the star is plain white, so each particle system's start colour
    // shows as given.
    spark.outlineWidth = 0.0f;
    spark.shine = false;
    frames.emplace_back("spark", spark);
    ProceduralArt::RegisterFrames(PetArt::kCollection, std::move(frames));
}

}  // namespace

// Built at the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& PetArt::PropNames() {
    static const std::vector<std::string> names = {"Frisbee",  "BallSmall",   "BallBig1",  "BallBig2",
                                                   "BallBig3", "BallBig4",    "BallBig5",  "Bone",
                                                   "PetFoam",  "PetBrushing", "PetBubbles"};
    return names;
}

const std::vector<std::string>& PetArt::NeedSpriteNames() {
    static const std::vector<std::string> names = {"pet_hungry",     "pet_wash",     "pet_unhappy",
                                                   "pet_hungry_map", "pet_wash_map", "pet_unhappy_map"};
    return names;
}

// Registers the window model under "Pet" and the id, so "Pet2" for pet 2, then two templates and
// an icon frame for each accessory in the pet's record.
void PetArt::RegisterPet(int32_t petId) {
    const std::string name = Sprintf::s("Pet%d", {petId});
    Template::Register(name, [petId, name](GameObject& root) {
        // The window model: turned three quarters towards the viewer, its feet below the holder's centre, barking
        // and then hanging its tongue out, the head in the window pose.
        GameObject* model = PetModels::Build(petId, name + "Model", &root);
        model->setLocalScale(Vector3::one() * kWindowScale);
        // The offset is multiplied by the scale so that the feet keep their place in relation to
        // the model when kWindowScale changes.
        model->setLocalPosition({0, -2.1f * kWindowScale, 0});
        model->setLocalEulerAngles({0, 155, 0});
        auto* gui = model->AddComponent<PetAnimatorGUI>();
        gui->anim = Handle<PetAnimator>(model->GetComponent<PetAnimator>());
    });
    const auto pet = GameUtils::GetPet(petId);
    // A pet that is not in the table or has no accessories still has its window model, registered
    // above.
    if (!pet || !pet->accessories) return;
    std::vector<std::pair<std::string, FrameRecipe>> icons;
    for (const auto& acc : *pet->accessories) {
        if (!acc) continue;
        const int32_t accId = acc->id;
        // An accessory without a name gets an empty string, and AccessoryKind then goes by its id.
        const std::string accName = acc->name.value_or("");
        // Each accessory has two names: this one for the mesh worn on the head, the next for the
        // flat picture in windows. The second also names the frame.
        const std::string templateName = GameUtils::GetPetAccessoryName(petId, accId, false);
        const std::string iconName = GameUtils::GetPetAccessoryName(petId, accId, true);
        // The values are captured by copy because they are local to this turn of the loop.
        Template::Register(templateName, [petId, accId, accName](GameObject& root) {
            // The mesh is built in the face's own directions; FaceFrame turns it to fit the head
            // bone it will hang on.
            addShape(&root, "Shape", AccessoryMesh(petId, accId, accName), PetModels::FaceFrame());
        });
        // The kind is found from the same id and name as in AccessoryMesh, so the icon and the
        // worn model show the same thing.
        icons.emplace_back(iconName, accessoryIcon(AccessoryKind(accId, accName), petId));
        Template::Register(iconName, [iconName](GameObject& root) {
            auto* s = root.AddComponent<Sprite>();
            s->SetSprite(PetArt::kCollection, iconName);
        });
    }
    // Adds the icons one at a time beside the frames already in the collection. Each recipe is
    // moved out, so the list is of no use afterwards.
    for (auto& [frame, recipe] : icons) ProceduralArt::RegisterFrame(kCollection, frame, std::move(recipe));
}

// Frames, props and the effect come first, as they do not need the pet table: if reading it fails,
// only the pets' templates and icons are absent.
void PetArt::Register() {
    registerFrames();
    registerProps();
    registerHatChangeEffect();
    Constants::ListOf<Constants::PetInfo> pets;
    try {
        pets = Constants::getPETSList();
    } catch (const std::exception& e) {
        LogWarning(std::string("PetArt: the pet table could not be read (") + e.what() + "); no pet templates");
        return;
    }
    // An absent list ends the work without a log line, and empty entries in the list are passed
    // over.
    if (!pets) return;
    for (const auto& pet : *pets)
        if (pet) RegisterPet(pet->id);
}

}  // namespace zb
