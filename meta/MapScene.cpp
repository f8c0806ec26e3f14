/*
 * Builds the map scene entirely from code. Frames are registered first, then the templates drawn
 * with them; a layout is read from the resource or made from the tables, and BuildWorld turns it
 * into a camera, level records, pet spots and, if asked, the cafe. Build adds the hub, windows and
 * bars around that world, and Register ties it all to the scene's name. World objects share
 * `kLayer`, the one layer the map's camera draws, so an object left off it doesn't show on the
 * map.
 */
#include "meta/MapScene.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/Level.h"
#include "config/PetInfo.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindowBg.h"
#include "gui/GUIWindowContainer.h"
#include "level/InitScript.h"
#include "level/MenuScene.h"
#include "meta/AccessoriesController.h"
#include "meta/AccessoriesWindow.h"
#include "meta/CafeArea.h"
#include "meta/CafeController.h"
#include "meta/FeedPetsWindow.h"
#include "meta/MapBars.h"
#include "meta/MapCamera.h"
#include "meta/MapController.h"
#include "meta/MapLevel.h"
#include "meta/MapManager.h"
#include "meta/MapPet.h"
#include "meta/NewAccessoryWindow.h"
#include "meta/PetAnimator.h"
#include "meta/PetCollectCrackers.h"
#include "meta/PetCollectReward.h"
#include "meta/PetIconOverlay.h"
#include "meta/PetModels.h"
#include "meta/PetUI.h"
#include "meta/PetUnlockWindow.h"

namespace zb {

namespace {

// Sets how large the frames stand in the world: a 128 pixel disc is 128 / 80 = 1.6 units across,
// the 192 pixel ring 2.4.
constexpr float kPixelsPerUnit = 80.0f;
// A quarter turn about X lays a sprite, which is upright by itself, flat on the ground.
const Quaternion kFlat = Quaternion::Euler(90.0f, 0.0f, 0.0f);
const Color kGrass{0.45f, 0.68f, 0.36f, 1.0f};

FrameRecipe frame(FrameShape shape, int32_t size, Color fill) {
    FrameRecipe r = FrameRecipe::Square(shape, size, fill);
    r.pixelsPerUnit = kPixelsPerUnit;
    return r;
}

FrameLayer layer(FrameShape shape, Vector2 center, Vector2 half, Color fill, float rotation = 0.0f) {
    FrameLayer l;
    l.shape = shape;
    l.center = center;
    l.halfSize = half;
    l.fill = fill;
    l.rotation = rotation;
    l.outlineWidth = 2.0f;
    return l;
}

// Goes through the children as well, because setting the layer on the parent alone would leave
// them on their own layers.
void setLayerDeep(GameObject* g) {
    g->setLayer(MapScene::kLayer);
    for (GameObject* child : g->children()) setLayerDeep(child);
}

// The scale goes to the sprite and not to its object, so anything put under that object later
// isn't scaled with it.
Sprite* sprite(const char* name, GameObject* parent, const char* frameName, Vector3 at, Quaternion rot,
               float scale = 1.0f) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(at);
    g->setLocalRotation(rot);
    g->setLayer(MapScene::kLayer);
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite(MapScene::kCollection, frameName);
    s->setScale({scale, scale, 1.0f});
    return s;
}

// The camera's forward: upright things turn to face it.
Quaternion facingCamera() {
    // Read from a temporary MapCamera, so sprites can be turned before the scene's camera exists.
    // BuildWorld aims the real camera with the same formula; changing one without the other would
    // leave upright things askew to the view.
    const Vector3 diff = MapCamera().diffCam;
    return Quaternion::LookRotation(Vector3::zero() - diff);
}

// ---- the button: the parts MapLevelInner shows and hides
void buildButton(GameObject& root) {
    root.setLayer(MapScene::kLayer);
    auto* inner = root.AddComponent<MapLevelInner>();
    auto cont = [&root](const char* name) {
        GameObject* g = GameObject::Create(name, &root);
        g->setLayer(MapScene::kLayer);
        return g;
    };
    GameObject* locked = cont("Locked");
    // The small heights keep flat parts from lying in one plane: path dots at 0.01, rings at 0.02
    // and discs at 0.05 above the ground.
    sprite("Disc", locked, "map_locked", {0, 0.05f, 0}, kFlat);
    GameObject* unlocked = cont("Unlocked");
    sprite("Disc", unlocked, "map_open", {0, 0.05f, 0}, kFlat);
    GameObject* bandAid = cont("UnlockedBandAid");
    sprite("Disc", bandAid, "map_bandaid", {0, 0.05f, 0}, kFlat);
    GameObject* current = cont("Current");
    sprite("Ring", current, "map_current", {0, 0.02f, 0}, kFlat);
    GameObject* done = cont("Done");
    sprite("Ring", done, "map_done", {0, 0.02f, 0}, kFlat);
    // The stars stand in a row above the button as the camera sees it, whatever the button's own turn.
    const Quaternion unturn = Quaternion::Inverse(Quaternion::Euler(0.0f, 155.0f, 0.0f));
    // The offsets are wanted in the map's directions but are set in the button's own space. For a
    // button turned by 155 degrees about Y, the inverse turn cancels out and the row lands 1.05
    // units towards -Z. Another turn of the button needs the same change here.
    const Vector3 up = unturn * Vector3{0, 0, -1.05f};
    const Vector3 across = unturn * Vector3{-0.55f, 0, 0};
    const Quaternion face = unturn * facingCamera();
    Handle<GameObject> stars[3];
    for (int32_t n = 1; n <= 3; ++n) {
        GameObject* g = cont(("Stars" + std::to_string(n)).c_str());
        for (int32_t i = 0; i < n; ++i) {
            // Centres the row for each count: one star sits at 0, two at -0.5 and 0.5, three at
            // -1, 0 and 1. Times `across`, the stars are 0.55 units apart.
            const float offset = static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f;
            sprite("Star", g, "map_star", up + across * offset + Vector3{0, 0.45f, 0}, face, 0.8f);
        }
        // Three separate containers hold one, two and three stars, so a rating is shown by
        // switching on one of them.
        stars[n - 1] = Handle<GameObject>(g);
    }
    GameObject* label = cont("Label");
    label->setLocalPosition({0, 0.03f, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->fontSize = 0.75f;
    text->setColor({0.25f, 0.16f, 0.08f, 1.0f});
    inner->lockedCont = Handle<GameObject>(locked);
    inner->unlockedCont = Handle<GameObject>(unlocked);
    inner->unlockedBandAidCont = Handle<GameObject>(bandAid);
    inner->currentCont = Handle<GameObject>(current);
    inner->doneCont = Handle<GameObject>(done);
    inner->stars1Cont = stars[0];
    inner->stars2Cont = stars[1];
    inner->stars3Cont = stars[2];
    inner->levelText = Handle<TextMesh>(text);
    // A new button shows nothing until its state is set.
    for (GameObject* g : {locked, unlocked, bandAid, current, done, stars[0].get(), stars[1].get(), stars[2].get()})
        g->SetActive(false);
}

const char* decorationFrame(int32_t kind) {
    static const char* frames[MapLayout::kDecorationKinds] = {"map_tree", "map_bush", "map_rock", "map_flowers"};
    // A kind outside the table falls back to the first frame, the tree, instead of reading past
    // the array.
    return frames[kind >= 0 && kind < MapLayout::kDecorationKinds ? kind : 0];
}

// The dots of the path from a level to the next one, and the decorations of the level, made with its button and
// kept under it, so that they are shown and hidden with it.
struct ButtonSurroundings {
    // Level id -> the decorations that belong to it. A level without an entry gets none.
    std::map<int32_t, std::vector<MapLayout::Decoration>> decorations;
    std::map<int32_t, Vector3> next;  // level id -> the next level's place

    // Takes a point in the level container's space and sets the world position and rotation. The
    // sprite is the button's child, so a local position would be swung round by the button's own
    // turn.
    static void place(Sprite* s, Vector3 localToLevels, Quaternion rotation, const GameObject& levels) {
        s->gameObject()->setPosition(levels.TransformPoint(localToLevels));
        s->gameObject()->setRotation(rotation);
    }
    void operator()(MapLevelInner& button, const MapLevelInfo& info) const {
        GameObject* g = button.gameObject();
        const GameObject* levels = g->parent();
        // Layout positions are relative to the level container, so without a parent there is
        // nothing to place them by.
        if (levels == nullptr) return;
        if (auto it = next.find(info.id); it != next.end()) {
            const Vector3 d = it->second - info.position;
            const float length = d.magnitude();
            // Dots run every half unit and stay clear of both buttons. For levels 4 units apart
            // the limit is 3.1, which gives dots at 0.95, 1.45, 1.95, 2.45 and 2.95. Levels closer
            // than 1.85 units get none, and two at the same place never reach the division by
            // `length`.
            for (float s = 0.95f; s < length - 0.9f; s += 0.5f)
                place(sprite("Dot", g, "map_dot", {}, kFlat), info.position + d * (s / length) + Vector3{0, 0.01f, 0},
                      kFlat, *levels);
        }
        if (auto it = decorations.find(info.id); it != decorations.end())
            for (const MapLayout::Decoration& dec : it->second) {
                // Trees and bushes face the camera and, with their lower centre anchor, stand on
                // their point; rocks and flowers lie flat.
                const bool upright = dec.kind == 0 || dec.kind == 1;
                const Quaternion rot = upright ? facingCamera() : kFlat;
                place(sprite(decorationFrame(dec.kind), g, decorationFrame(dec.kind), {}, rot, dec.scale), dec.position,
                      rot, *levels);
            }
        // Done per button, since the layer pass at the end of BuildWorld reaches only what exists
        // by then.
        setLayerDeep(g);
    }
};

// A waiting pet at its spot: its model (facing the camera) while it waits, the heart once it is rescued, the
// band-aid counter in front.
GameObject* buildPetSpot(const MapLayout::PetSpot& spot, GameObject* parent) {
    // The name carries data: MapPet::Init reads the pet's id back out of it, so the number has to
    // stay in it.
    GameObject* g = GameObject::Create(Sprintf::s("Pet%d", spot.id), parent);
    g->setLocalPosition(spot.position);
    g->setLayer(MapScene::kLayer);
    auto* pet = g->AddComponent<MapPet>();
    pet->nearestLevelId = spot.nearestLevelId;
    // The ring lies a little below the model's feet, so that the model is drawn over it.
    sprite("Spot", g, "map_pet_spot", {0, -0.02f, 0}, kFlat);
    // MapPet shows one of these two containers at a time. What belongs to waiting, the model and
    // the counter, goes under the first and disappears with it on rescue.
    GameObject* waiting = GameObject::Create("Enabled", g);
    GameObject* rescued = GameObject::Create("Disabled", g);
    sprite("Body", rescued, "map_pet", {0, 0, 0}, facingCamera());
    GameObject* model = PetModels::Build(spot.id, Sprintf::s("Pet%dMapModel", spot.id), waiting);
    Vector3 towardsCamera = MapCamera().diffCam;
    // Without its height the direction is level, so the model turns about the vertical only and
    // stays upright instead of leaning back towards the camera.
    towardsCamera.y = 0.0f;
    model->setLocalRotation(Quaternion::LookRotation(towardsCamera));
    model->setLocalScale(Vector3::one() * 0.9f);
    // Kept under the spot itself and not under either container, so that the camera's focus stays
    // active whichever of them is hidden.
    GameObject* focus = GameObject::Create("Focus", g);
    focus->setLocalPosition(spot.focus);
    GameObject* progress = GameObject::Create("Progress", waiting);
    progress->setLocalPosition({0, 0.04f, 1.7f});  // in front of the pet's paws
    // Lays the text flat with its top towards -Z, the same direction in which the stars stand
    // above a button.
    progress->setLocalRotation(Quaternion::Euler(90.0f, 180.0f, 0.0f));
    progress->setLayer(MapScene::kLayer);
    auto* text = progress->AddComponent<TextMesh>();
    text->fontSize = 0.6f;
    text->setColor({0.35f, 0.2f, 0.1f, 1.0f});
    pet->anim = Handle<PetAnimator>(model->GetComponent<PetAnimator>());
    pet->enabledCont = Handle<GameObject>(waiting);
    pet->disabledCont = Handle<GameObject>(rescued);
    pet->focusCont = Handle<GameObject>(focus);
    // The counter's sprite and its text are one object here, so both handles lead to it.
    pet->progressSprite = Handle<GameObject>(progress);
    pet->progressText = Handle<TextMesh>(text);
    // A new spot starts as waiting. `timeText` stays unset, which MapPet allows for by checking
    // the handle before use.
    rescued->SetActive(false);
    return g;
}

}  // namespace

void MapScene::RegisterArt() {
    // The frames are registered once; the later calls from RegisterTemplates end here.
    if (ProceduralArt::HasRecipes(kCollection)) return;
    const Color white = Color::white();
    FrameRecipe locked = frame(FrameShape::Circle, 128, {0.62f, 0.62f, 0.66f, 1.0f});
    // A padlock from two shapes: the ring reaches down to 0.12 - 0.22 = -0.10 and the body up to
    // -0.18 + 0.22 = 0.04, so they overlap and no gap shows.
    locked.layers = {layer(FrameShape::RoundedRect, {0, -0.18f}, {0.28f, 0.22f}, {0.35f, 0.35f, 0.4f, 1.0f}),
                     layer(FrameShape::Ring, {0, 0.12f}, {0.2f, 0.22f}, {0.35f, 0.35f, 0.4f, 1.0f})};
    FrameRecipe open = frame(FrameShape::Circle, 128, {0.3f, 0.55f, 0.95f, 1.0f});
    // A mark off the centre shows the button's turn while it spins.
    open.layers = {layer(FrameShape::Star, {0, 0.5f}, {0.3f, 0.3f}, {1.0f, 0.95f, 0.6f, 1.0f})};
    // A copy of the open disc whose star is then replaced by a slanted cross; `open` itself keeps
    // its mark.
    FrameRecipe bandAid = open;
    bandAid.layers = {layer(FrameShape::Cross, {0, 0}, {0.55f, 0.55f}, {1.0f, 0.75f, 0.8f, 1.0f}, 45.0f)};
    FrameRecipe current = frame(FrameShape::Ring, 192, {1.0f, 0.85f, 0.2f, 1.0f});
    FrameRecipe done = frame(FrameShape::Ring, 160, {0.3f, 0.8f, 0.35f, 1.0f});
    FrameRecipe star = frame(FrameShape::Star, 48, {1.0f, 0.85f, 0.15f, 1.0f});
    FrameRecipe dot = frame(FrameShape::Circle, 24, {0.93f, 0.86f, 0.62f, 1.0f});
    dot.outlineWidth = 0.0f;
    dot.shine = false;
    FrameRecipe tree = frame(FrameShape::Triangle, 128, {0.18f, 0.45f, 0.2f, 1.0f});
    // Anchored at the bottom, so that a decoration's position is where it touches the ground,
    // whatever its scale.
    tree.anchor = SpriteAnchor::LowerCenter;
    tree.layers = {layer(FrameShape::Rect, {0, -0.85f}, {0.1f, 0.15f}, {0.45f, 0.3f, 0.15f, 1.0f})};
    FrameRecipe bush = frame(FrameShape::Circle, 96, {0.25f, 0.55f, 0.25f, 1.0f});
    bush.anchor = SpriteAnchor::LowerCenter;
    FrameRecipe rock = frame(FrameShape::Hexagon, 64, {0.6f, 0.6f, 0.58f, 1.0f});
    FrameRecipe flowers = frame(FrameShape::Star, 64, {0.95f, 0.55f, 0.75f, 1.0f});
    flowers.layers = {layer(FrameShape::Circle, {0, 0}, {0.25f, 0.25f}, {1.0f, 0.9f, 0.3f, 1.0f})};
    FrameRecipe spot = frame(FrameShape::Ring, 176, {0.6f, 0.4f, 0.22f, 1.0f});
    FrameRecipe pet = frame(FrameShape::Heart, 112, {0.85f, 0.6f, 0.35f, 1.0f});
    pet.anchor = SpriteAnchor::LowerCenter;
    (void)white;
    // The sprites ask for frames by these names, as text. A name changed here has to be changed in
    // buildButton, decorationFrame and buildPetSpot too.
    ProceduralArt::RegisterFrames(kCollection, {{"map_locked", locked},
                                                {"map_open", open},
                                                {"map_bandaid", bandAid},
                                                {"map_current", current},
                                                {"map_done", done},
                                                {"map_star", star},
                                                {"map_dot", dot},
                                                {"map_tree", tree},
                                                {"map_bush", bush},
                                                {"map_rock", rock},
                                                {"map_flowers", flowers},
                                                {"map_pet_spot", spot},
                                                {"map_pet", pet}});
}

// Called from Build, BuildWorld and Register, hence the check before the button's template. The
// art comes first because the templates draw with its frames.
void MapScene::RegisterTemplates() {
    RegisterArt();
    if (!Template::Find(MapLevelInner::kTemplate)) Template::Register(MapLevelInner::kTemplate, buildButton);
    PetCollectCrackers::RegisterTemplate();
    PetCollectReward::RegisterTemplate();
}

// Collects the main map's level ids and, for each pet, the levels that hold its band aids, and
// leaves the placing to MapLayout::Make. Empty entries in either table are skipped.
MapLayout MapScene::MakeLayout() {
    std::vector<int32_t> ids;
    for (const auto& level : GameUtils::GetLevelsList(Constants::MAP_MAIN))
        if (level) ids.push_back(level->id);
    std::vector<MapLayout::PetLevels> pets;
    // Without a readable pet table the list stays empty and the layout is made from the levels
    // alone.
    if (const auto list = GameUtils::ReadableTable(&Constants::getPETSList))
        for (const auto& pet : *list) {
            if (!pet) continue;
            // A pet without band aids is still passed on, with no levels. Only the level ids are
            // taken from the map, not the counts.
            MapLayout::PetLevels p{pet->id, {}};
            if (pet->bandAids)
                for (const auto& [level, count] : *pet->bandAids) p.levels.push_back(level);
            pets.push_back(std::move(p));
        }
    return MapLayout::Make(Constants::MAP_MAIN, ids, pets);
}

MapLayout MapScene::LoadLayout() {
    // Made even when the stored layout is used in the end, because its level ids decide whether
    // the stored one still fits.
    MapLayout fresh = MakeLayout();
    const std::string text = Resources::LoadText(kLayoutResource);
    MapLayout stored;
    std::string error;
    if (text.empty()) {
        LogWarning(std::string("MapScene: no ") + kLayoutResource + "; the map's layout is made from the tables");
    } else if (!MapLayout::FromJson(text, stored, error)) {
        LogWarning(std::string("MapScene: ") + kLayoutResource + " is unreadable (" + error +
                   "); the map's layout is made from the tables");
    } else if (stored.LevelIds() != fresh.LevelIds()) {
        LogWarning(std::string("MapScene: ") + kLayoutResource +
                   " was made for other levels; the map's layout is made from the tables");
    } else {
        // Reached only if the text was there, could be parsed and lists the same level ids in an
        // equal result. The stored positions are then taken as they are, so places edited in the
        // resource are kept.
        return stored;
    }
    return fresh;
}

// Makes the world under one root and returns it. The parts come first and the controllers that
// hold handles to them after. The interface's camera is optional, so a world can be built without
// one.
GameObject* MapScene::BuildWorld(const MapLayout& layout, bool withCafe) {
    RegisterTemplates();
    GameObject* root = GameObject::Create("Map");
    root->setLayer(kLayer);

    // One object carries the camera, MapCamera, MapController and, if wanted, the cafe's
    // controller. LevelScreenPoint looks the controller up by its path, so the object's name and
    // its place under the root matter.
    GameObject* camObj = GameObject::Create("MapController", root);
    camObj->setLayer(kLayer);
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 50.0f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 120.0f;
    cam->depth = -1.0f;
    // One bit per layer: this camera draws the map's layer and nothing else.
    cam->cullingMask = 1u << kLayer;
    cam->backgroundColor = kGrass;
    auto* mapCamera = camObj->AddComponent<MapCamera>();
    mapCamera->cam = Handle<Camera>(cam);
    // The camera looks back along its offset towards the point it hangs over, the direction
    // facingCamera turns the sprites by.
    camObj->setLocalRotation(Quaternion::LookRotation(Vector3::zero() - mapCamera->diffCam));
    mapCamera->UpdatePos();
    // The interface's camera no longer draws the map's layer.
    if (Camera* gui = GUIManager::Instance()->GUICamera()) gui->cullingMask &= ~(1u << kLayer);

    GameObject* ground = GameObject::Create("Ground", root);
    GameObject* levelsObj = GameObject::Create("Levels", root);
    // Only the records are entered here. The dots and decorations follow through `onButtonMade`,
    // when a level's button is made.
    auto* levels = levelsObj->AddComponent<MapLevelController>();
    for (const MapLayout::Level& l : layout.levels) {
        MapLevelInfo info;
        info.id = l.id;
        info.position = l.position;
        info.textPosition = l.side;
        levels->levels.push_back(info);
    }
    ButtonSurroundings around;
    // Written as `i + 1 < size` because `size() - 1` would wrap round to a huge number for an
    // empty layout. With three levels two entries are made: the last has no next level and so no
    // path.
    for (size_t i = 0; i + 1 < layout.levels.size(); ++i)
        around.next[layout.levels[i].id] = layout.levels[i + 1].position;
    for (const MapLayout::Decoration& d : layout.decorations) around.decorations[d.level].push_back(d);
    levels->onButtonMade = around;

    GameObject* pets = GameObject::Create("Pets", root);
    for (const MapLayout::PetSpot& spot : layout.pets) buildPetSpot(spot, pets);

    GameObject* end = GameObject::Create("EndLevelsText", root);
    // The closing text lies 3.5 units beyond the last level, towards -Z: a last level at z = -40
    // puts it at -43.5. An empty layout counts from the origin, as back() may not be called on an
    // empty list.
    const Vector3 last = layout.levels.empty() ? Vector3::zero() : layout.levels.back().position;
    end->setLocalPosition({0, 0.05f, last.z - 3.5f});
    end->setLocalRotation(Quaternion::Euler(90.0f, 180.0f, 0.0f));
    auto* endText = end->AddComponent<TextMesh>();
    endText->fontSize = 0.9f;
    endText->setColor({1.0f, 1.0f, 0.9f, 1.0f});

    auto* controller = camObj->AddComponent<MapController>();
    controller->mapCamera = Handle<MapCamera>(mapCamera);
    controller->groundPos = Handle<GameObject>(ground);
    controller->petCont = Handle<GameObject>(pets);
    controller->endLevelsText = Handle<TextMesh>(endText);
    controller->minNodeIndex = layout.minNodeIndex;
    controller->levelController = Handle<MapLevelController>(levels);
    if (withCafe) {
        auto* cafe = camObj->AddComponent<CafeController>();
        cafe->mapCamera = Handle<MapCamera>(mapCamera);
        CafeArea::Build(root, cafe);
    }
    if (withCafe) AccessoriesController::Build(root, camObj);  // a test bringing its own cafe brings its own view
    // Last on purpose: it also catches objects made above without a layer, such as the pets'
    // containers and the text at the end. Anything added to the root after it needs its own layer
    // set.
    setLayerDeep(root);
    return root;
}

// Puts the world and its interface together and returns the interface's root, not the world's.
// `restoreRecord` is passed on to the hub.
GameObject* MapScene::Build(bool restoreRecord) {
    GUIBuilder::RegisterArt();
    RegisterTemplates();
    // The map is up: a window leaving a level for it need not load it.
    InitScript::MAP_STARTED = true;
    BuildWorld(LoadLayout());
    GameObject* ui = GameObject::Create("MapUI");
    GameObject* windows = GameObject::Create("MapContainer", ui);
    windows->AddComponent<GUIWindowContainer>();
    // AddComponent takes no arguments, so the choice is handed over in a static, set before the
    // hub is made. It goes back to true right after, so that it holds for this hub alone.
    MapManager::restoreOnCreate = restoreRecord;
    GameObject* hub = GameObject::Create(MapManager::kName);
    hub->AddComponent<MapManager>();
    MapManager::restoreOnCreate = true;
    AccessoriesWindow::Build(ui);
    {
        GameObject* dim = GameObject::FindGlobal("WindowBg");
        // With no dimming object in the scene the window is built with a null background.
        NewAccessoryWindow::Build(windows, dim ? dim->GetComponent<GUIWindowBg>() : nullptr);
    }
    PetUI::Build(ui);
    // The cafe pets' need bubbles, on the interface (made under "/GUI" once, kept across scene loads).
    if (GameObject* gui = GameObject::FindGlobal("/GUI"); gui && !gui->Find(PetIconOverlay::kName))
        GameObject::Create(PetIconOverlay::kName, gui)->AddComponent<PetIconOverlay>();
    MapBars::Build(ui);
    // The pet windows, dimmed by the interface's shared dimming when the interface is there.
    GameObject* dimObj = GameObject::FindGlobal("/GUI/WindowBg");
    // Null when the interface isn't there; both windows below get the same pointer.
    GUIWindowBg* dim = dimObj ? dimObj->GetComponent<GUIWindowBg>() : nullptr;
    PetUnlockWindow::Build(windows, dim);
    FeedPetsWindow::Build(windows, dim);
    return ui;
}

void MapScene::Register() {
    GUIBuilder::RegisterArt();
    MenuScene::Register();
    RegisterTemplates();
    // Nothing is built at registration: the scene manager holds this function, which makes the
    // scene's objects when it is run.
    SceneManager::Register(kSceneName, [] {
        // An interface that is already up is used again; building the menu twice would give a
        // second one. It has to come before Build, which looks for "/GUI" to hang the need bubbles
        // on.
        if (GameObject::FindGlobal("/GUI") == nullptr) MenuScene::Build();
        Build(!InitScript::INITIALIZING);
    });
}

// Gives a level's place on the screen. False means the map, its camera or the level isn't there,
// in which case `screen` is untouched, or that the point isn't in front of the camera.
bool MapScene::LevelScreenPoint(int32_t levelId, Vector2& screen) {
    GameObject* obj = GameObject::FindGlobal(MapManager::kControllerPath);
    auto* controller = obj ? obj->GetComponent<MapController>() : nullptr;
    if (controller == nullptr || !controller->mapCamera || !controller->mapCamera->cam || !controller->levelController)
        return false;
    const MapLevelInfo* info = controller->levelController->Info(levelId);
    if (info == nullptr) return false;
    // Level positions are local to the level container, so they go to world space before the
    // camera projects them.
    const Vector3 world = controller->levelController->gameObject()->TransformPoint(info->position);
    const Vector3 p = controller->mapCamera->cam->WorldToScreenPoint(world);
    // Written before the depth test, so for a point behind the camera `screen` changes although
    // the result is false: use it only on true.
    screen = {p.x, p.y};
    return p.z > 0.0f;
}

}  // namespace zb
