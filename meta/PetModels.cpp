/*
 * Builds a pet as a tree of bones with a mesh on each, and samples its motions into animation
 * clips. Both halves start from PetLook::ForPet, so the proportions used in the clips match those
 * of the model. Build makes the bones, the shadow and the animator, which gets its states from
 * Controller; Controller takes the clips from a cache kept per pet id, filled by clipsOf on first
 * use. The face has a frame of its own, FaceFrame, which the head's mesh, its rest rotation and
 * its animation keys all have to share.
 */
#include "meta/PetModels.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ModelRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "meta/PetAnimator.h"
#include "meta/PetMeshes.h"
#include "meta/PetPoses.h"

namespace zb {

namespace {

// The neck leans forward by this much at rest; the head turns back by as much, so the face looks ahead.
constexpr float kNeckLean = 30.0f;
// The camera elevation at which the look-at pose faces the camera exactly (negative: the camera above the head).
constexpr float kLookPitch = -30.0f;

// The factor must stay between 0 and 1, as a larger one could pass 255 and no longer fit a byte.
// Fractions are cut off: 214 at 0.93 is 199.02 and becomes 199. Alpha is kept.
Color32 darker(Color32 c, float f) {
    return {static_cast<uint8_t>(static_cast<float>(c.r) * f), static_cast<uint8_t>(static_cast<float>(c.g) * f),
            static_cast<uint8_t>(static_cast<float>(c.b) * f), c.a};
}

// Adds no renderer: Build puts one ModelRenderer on the root, and only the shadow gets a
// MeshRenderer of its own.
void addMesh(GameObject* g, std::shared_ptr<Mesh> mesh) {
    g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
}

GameObject* bone(const char* name, GameObject* parent, Vector3 position, Quaternion rotation = Quaternion::identity()) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(position);
    g->setLocalRotation(rotation);
    return g;
}

// Shapes laid out in a frame of their own (the face's, an ear's): the builder's transform for the time of `fn`.
template <class F>
void inFrame(MeshBuilder& b, const Matrix4x4& frame, F&& fn) {
    const Matrix4x4 saved = b.transform;
    // Points go through `frame` first and then through the transform that was set before. Frames
    // can therefore nest, as a floppy ear's does inside the face's.
    b.transform = saved * frame;
    fn();
    b.transform = saved;
}

// Works in the face's axes: x to the side, y up, z out through the nose. Sizes are multiples of
// the head radius, apart from the snout's own length.
void buildHeadMeshes(MeshBuilder& b, const PetLook& l) {
    const float r = l.headRadius;
    const bool patches = l.patches;
    const Color32 fur = l.fur, patch = l.patch;
    b.Ellipsoid(
        {0, 0, 0}, {0.85f * r, 0.8f * r, 0.9f * r},
        [=](Vector3 u) { return patches && u.x > 0.2f && u.y > -0.25f && u.z > 0.15f ? patch : fur; }, 10, 6);
    // Build repeats this formula to place the tongue, so change both together. With the default
    // radius 0.7 and snout 0.45 the muzzle's centre is at 0.6925 and its tip at 1.1, where the
    // nose sits.
    const float muzzleZ = 0.7f * r + l.snout * 0.45f;
    b.Ellipsoid({0, -0.3f * r, muzzleZ}, {0.42f * r, 0.32f * r, l.snout * 0.75f + 0.1f * r}, l.belly, 8, 5);
    const float tip = muzzleZ + l.snout * 0.75f + 0.1f * r;
    b.Ellipsoid({0, -0.14f * r, tip - 0.02f}, {0.15f * r, 0.11f * r, 0.09f * r}, l.nose, 6, 3);
    for (float side : {-1.0f, 1.0f}) {
        switch (l.ears) {
            case PetLook::Ears::Floppy:
                inFrame(b,
                        Matrix4x4::TRS({side * 0.74f * r, 0.32f * r, -0.12f * r}, Quaternion::Euler(8, 0, side * 14),
                                       Vector3::one()),
                        [&] {
                            // The frame's origin is the ear's root. The ellipsoid hangs 0.38 r
                            // below it with a half height of 0.52 r, so its top reaches 0.14 r
                            // above the root and the rest droops.
                            b.Ellipsoid({0, -0.38f * r, 0}, {0.1f * r, 0.52f * r, 0.32f * r}, l.ear, 6, 4);
                        });
                break;
            case PetLook::Ears::Pointy:
                b.Tube({side * 0.4f * r, 0.5f * r, -0.12f * r}, {side * 0.62f * r, 1.32f * r, -0.2f * r}, 0.3f * r,
                       0.0f, l.ear, 5);
                break;
            case PetLook::Ears::Round:
                b.Ellipsoid({side * 0.62f * r, 0.68f * r, -0.1f * r}, {0.3f * r, 0.3f * r, 0.1f * r}, l.ear, 6, 4);
                break;
        }
    }
}

void buildTail(MeshBuilder& b, const PetLook& l) {
    switch (l.tail) {
        case PetLook::Tail::Plume:  // a feathered tail sweeping up and back, light at its tip
            for (int32_t i = 0; i < 4; ++i) {
                auto at = [](float f) { return Vector3{0, 0.12f * f + 0.03f * f * f, -0.2f * f}; };
                const float f = static_cast<float>(i);
                // Each piece ends with the position and radius the next one starts with, so the
                // joints close. The radius falls from 0.19 to 0.09, and the last piece ends at (0,
                // 0.96, -0.8), just where the light tip is put.
                b.Tube(at(f), at(f + 1.0f), 0.19f - 0.025f * f, 0.165f - 0.025f * f, l.fur, 6);
            }
            b.Ellipsoid({0, 0.96f, -0.84f}, {0.1f, 0.14f, 0.1f}, l.belly, 6, 3);
            break;
        case PetLook::Tail::Curl: {
            const Vector3 c{0, 0.36f, 0.02f};
            const int32_t n = 6;
            for (int32_t i = 0; i < n; ++i) {
                // The angle runs from -99 to 162 degrees in six steps of balls: from the tail's
                // root backwards, up, and forward over the back. The balls shrink from 0.17 to
                // 0.12, and the last has the belly's colour.
                const float a = Mathf::PI * (-0.55f + 1.45f * static_cast<float>(i) / static_cast<float>(n - 1));
                const Vector3 p = c + Vector3{0, std::sin(a), -std::cos(a)} * 0.34f;
                b.Ellipsoid(p, Vector3::one() * (0.17f - 0.01f * static_cast<float>(i)), i == n - 1 ? l.belly : l.fur,
                            6, 3);
            }
            break;
        }
        case PetLook::Tail::Stub:
            b.Ellipsoid({0, 0.1f, -0.1f}, {0.11f, 0.16f, 0.13f}, l.fur, 6, 3);
            break;
    }
}

struct PetClips {
    // Keyed by the plain state name, without the object name that Controller puts in front. This
    // lets pets with the same id but different names share the clips.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> byState;
};

std::map<int32_t, std::shared_ptr<PetClips>>& clipCache() {
    static std::map<int32_t, std::shared_ptr<PetClips>> cache;
    return cache;
}

std::shared_ptr<AnimationClip> makeClip(const std::string& state, const PetLook& l, const Quaternion& faceInverse) {
    const float length = PetPoses::LengthOf(state);
    auto clip = std::make_shared<AnimationClip>(state, length, true);
    const int32_t n = std::max(8, static_cast<int32_t>(std::ceil(length * 24.0f)));
    for (int32_t k = 0; k <= n; ++k) {
        const float t = length * static_cast<float>(k) / static_cast<float>(n);
        const PetPose p = PetPoses::At(state, t, l);
        // Keys hold full local values, not offsets from the rest pose, so the standing height has
        // to be added here as Build does for the bone.
        clip->AddPositionKey(PetModels::kBody, t, {0, l.hipHeight() + p.bodyY, p.bodyZ});
        clip->AddRotationKey(PetModels::kBody, t, Quaternion::Euler(p.bodyPitch, p.bodyYaw, p.bodyRoll));
        for (int32_t i = 0; i < 4; ++i)
            clip->AddRotationKey(PetModels::kLegs[i], t, Quaternion::Euler(p.legs[i], 0, 0));
        clip->AddRotationKey(PetModels::kNeck, t, Quaternion::Euler(kNeckLean + p.neckPitch, p.neckYaw, 0));
        // With a zero pose this equals the head's rest rotation in Build. The pose stands between
        // the undone neck lean and faceInverse, so its angles turn the face about upright axes.
        clip->AddRotationKey(
            PetModels::kHead, t,
            Quaternion::Euler(-kNeckLean, 0, 0) * Quaternion::Euler(p.headPitch, p.headYaw, p.headRoll) * faceInverse);
        clip->AddRotationKey(PetModels::kTail, t, Quaternion::Euler(p.tailPitch, p.tailYaw, 0));
        // The lower limit leaves a closed eye as a thin slit instead of letting it vanish; the
        // tongue below may shrink to nothing.
        const float eyes = Mathf::Clamp(p.eyes, 0.08f, 1.0f);
        for (const char* eye : PetModels::kEyes) clip->AddScaleKey(eye, t, {1, eyes, 1});
        const float tongue = Mathf::Clamp01(p.tongue);
        clip->AddScaleKey(PetModels::kTongue, t, {tongue, tongue, tongue});
    }
    return clip;
}

std::shared_ptr<PetClips> clipsOf(int32_t petId) {
    auto& cache = clipCache();
    if (auto it = cache.find(petId); it != cache.end()) return it->second;
    const PetLook look = PetLook::ForPet(petId);
    const Quaternion faceInverse = Quaternion::Inverse(PetModels::FaceFrame());
    auto clips = std::make_shared<PetClips>();
    for (const PetPoses::Motion& m : PetPoses::Motions())
        clips->byState[m.state] = makeClip(m.state, look, faceInverse);
    // Made besides the listed motions because Controller blends it with the Trot clip.
    clips->byState[PetPoses::kTrotOnTheSpot] = makeClip(PetPoses::kTrotOnTheSpot, look, faceInverse);
    cache[petId] = clips;
    return clips;
}

}  // namespace

// For the look-at pose P this returns F such that P * F is the plain look rotation. Here P is
// Euler(195, 90, 100) and P * F is Euler(-30, 0, 0). Parts attached to the head are laid out
// through F, and the head's rest rotation undoes it.
Quaternion PetModels::FaceFrame() {
    // The look-at pose is Euler(pitch + 225, yaw + 90, 100) (the look rotation's angles plus the offset); at yaw 0
    // and the pitch of kLookPitch the face must take the plain look rotation.
    const Quaternion lookAtPose = Quaternion::Euler(kLookPitch + 225.0f, 90.0f, 100.0f);
    return (Quaternion::Inverse(lookAtPose) * Quaternion::Euler(kLookPitch, 0, 0)).normalized();
}

PetModels::HeadPoints PetModels::HeadOf(int32_t petId) {
    const PetLook l = PetLook::ForPet(petId);
    const float r = l.headRadius;
    // The values follow the order of the fields in HeadPoints. They scale with the radius, so they
    // keep to a head of another size: at 0.7 the first point is 0.546 high.
    return {{0, 0.78f * r, -0.05f * r},
            {0, 0.15f * r, 0.78f * r},
            {0, -0.62f * r, 0.35f * r},
            {0, -0.35f * r, -0.7f * r},
            r};
}

// Each call makes a new controller around the shared clips. State names begin with the object
// name, so an object named "Dog" has its trot under "DogTrot", and callers must ask for that name.
std::shared_ptr<AnimatorController> PetModels::Controller(int32_t petId, const std::string& objectName) {
    const auto clips = clipsOf(petId);
    auto c = std::make_shared<AnimatorController>(objectName);
    c->AddFloat(PetAnimator::kMoveParameter, 0.0f);
    for (const PetPoses::Motion& m : PetPoses::Motions()) {
        const auto clip = clips->byState.at(m.state);
        if (m.state == "Trot")
            c->AddBlendState(objectName + m.state, PetAnimator::kMoveParameter,
                             {{clips->byState.at(PetPoses::kTrotOnTheSpot), 0.0f}, {clip, PetAnimator::kMoveOn}});
        else
            c->AddState(objectName + m.state, clip);
    }
    return c;
}

void PetModels::ClearCache() {
    // Only the cache's own references go: a clip held elsewhere lives on, and the next request for
    // a pet samples its clips anew.
    clipCache().clear();
}

GameObject* PetModels::Build(int32_t petId, std::string name, GameObject* parent) {
    const PetLook l = PetLook::ForPet(petId);
    const Quaternion face = FaceFrame();
    const Matrix4x4 faceFrame = Matrix4x4::TRS({0, 0, 0}, face, Vector3::one());
    // Copied before `name` is moved into the root object, because the controller needs it for its
    // state names at the end.
    const std::string objectName = name;
    GameObject* root = GameObject::Create(std::move(name), parent);

    GameObject* body = bone("Body", root, {0, l.hipHeight(), 0});
    addMesh(body, MeshBuilder::Make(
                      [&](MeshBuilder& b) {
                          const PetLook look = l;
                          b.Ellipsoid(
                              {0, 0, 0}, {l.bodyWidth, l.bodyHeight, l.bodyLength},
                              [look](Vector3 u) {
                                  // The order of the tests decides overlaps: belly first, then
                                  // chest, then spots.
                                  if (u.y < -0.35f) return look.belly;
                                  if (look.tail == PetLook::Tail::Curl && u.z > 0.75f && u.y < 0.35f)
                                      return look.belly;  // a cream chest
                                  // Two waves across the back make the spots. Straight up, sin(0)
                                  // + sin(1) is 0.84 and stays fur; at u.x = 0.17 with u.z = 0 the
                                  // sum is about 1.84 and gives a patch.
                                  if (look.patches && u.y > 0.25f &&
                                      std::sin(u.x * 9.0f) + std::sin(u.z * 7.0f + 1.0f) > 0.9f)
                                      return look.patch;
                                  return look.fur;
                              },
                              12, 6);
                      },
                      "Body"));

    const char* legNames[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    for (int32_t i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * l.bodyWidth * 0.55f;
        const float z = (i < 2 ? 1.0f : -1.0f) * l.bodyLength * 0.6f;
        // The pivot lies as far below the body's centre as hipHeight() adds to the leg length, so
        // it stands exactly one leg length above the ground. With the defaults that is 1.495 -
        // 0.245 = 1.25.
        GameObject* leg = bone(legNames[i], body, {x, -l.bodyHeight * 0.35f, z});
        addMesh(leg, MeshBuilder::Make(
                         [&](MeshBuilder& b) {
                             const float lr = l.legRadius;
                             b.Tube({0, 0.15f, 0}, {0, -l.legLength + lr, 0}, lr * 1.25f, lr * 0.9f,
                                    i < 2 ? l.fur : darker(l.fur, 0.93f), 6);
                             // The paw's half height equals its rise over the leg's end, so the
                             // sole touches the ground at rest.
                             b.Ellipsoid({0, -l.legLength + lr * 0.75f, 0.07f}, {lr * 1.15f, lr * 0.75f, lr * 1.45f},
                                         l.belly, 6, 3);
                         },
                         legNames[i]));
    }

    GameObject* tail = bone("Tail", body, {0, l.bodyHeight * 0.45f, -l.bodyLength * 0.9f});
    addMesh(tail, MeshBuilder::Make([&](MeshBuilder& b) { buildTail(b, l); }, "Tail"));

    GameObject* neck =
        bone("Neck", body, {0, l.bodyHeight * 0.45f, l.bodyLength * 0.68f}, Quaternion::Euler(kNeckLean, 0, 0));
    addMesh(neck, MeshBuilder::Make(
                      [&](MeshBuilder& b) {
                          b.Tube({0, -0.15f, 0}, {0, l.neckLength + 0.05f, 0}, l.bodyWidth * 0.6f, l.headRadius * 0.48f,
                                 l.fur, 7);
                      },
                      "Neck"));

    // The first factor cancels the neck's lean and the second the face frame built into the mesh,
    // so at rest the face is upright and looks along +z.
    GameObject* head =
        bone("Head", neck, {0, l.neckLength, 0.05f}, Quaternion::Euler(-kNeckLean, 0, 0) * Quaternion::Inverse(face));
    addMesh(head,
            MeshBuilder::Make([&](MeshBuilder& b) { inFrame(b, faceFrame, [&] { buildHeadMeshes(b, l); }); }, "Head"));
    const float r = l.headRadius;
    const char* eyeNames[2] = {"EyeL", "EyeR"};
    for (int32_t i = 0; i < 2; ++i) {
        GameObject* eye =
            bone(eyeNames[i], head, face * Vector3{(i == 0 ? -0.34f : 0.34f) * r, 0.16f * r, 0.77f * r}, face);
        addMesh(eye, MeshBuilder::Make(
                         [&](MeshBuilder& b) {
                             b.Ellipsoid({0, 0, 0}, {0.12f * r, 0.14f * r, 0.08f * r}, Rgb(28, 22, 22), 6, 4);
                             b.Ellipsoid({0.03f * r, 0.05f * r, 0.065f * r}, {0.035f * r, 0.035f * r, 0.02f * r},
                                         Rgb(250, 250, 250), 4, 2);
                         },
                         eyeNames[i]));
    }
    const float muzzleZ = 0.7f * r + l.snout * 0.45f;
    GameObject* tongue = bone("Tongue", head, face * Vector3{0, -0.5f * r, muzzleZ + l.snout * 0.25f}, face);
    // Hidden at rest; the clips scale it up. Its mesh hangs below the pivot, so it grows out of
    // the mouth.
    tongue->setLocalScale(Vector3::zero());
    addMesh(tongue,
            MeshBuilder::Make(
                [&](MeshBuilder& b) {
                    b.Ellipsoid({0, -0.26f * r, 0.06f * r}, {0.16f * r, 0.3f * r, 0.05f * r}, Rgb(236, 110, 130), 6, 3);
                },
                "Tongue"));

    // The blob shadow lies on the ground under the body and draws before every model.
    GameObject* shadow = bone("Shadow", root, {0, 0.02f, 0});
    // The disc has radius 1, so the scale gives its half sizes: about 1.18 by 1.96 for the default
    // body. As a child of the root it stays on the ground when the body bobs or tilts.
    shadow->setLocalScale({l.bodyWidth * 1.9f, 1.0f, l.bodyLength * 1.45f});
    addMesh(shadow, MeshBuilder::Make(
                        [](MeshBuilder& b) {
                            b.Disc({0, 0, 0}, 1.0f, Rgb(0, 0, 0, 60), 14, true);
                        },
                        "Shadow"));
    auto* shadowRenderer = shadow->AddComponent<MeshRenderer>();
    auto shadowMaterial = std::make_shared<Material>("PetShadow");
    shadowMaterial->setBlend(BlendMode::Straight);
    shadowRenderer->sharedMaterial = shadowMaterial;
    shadowRenderer->sortingOrder = -1;

    // The bones are complete before the animator gets its controller; keep that order, since the
    // clips drive them.
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(Controller(petId, objectName));
    root->AddComponent<ModelRenderer>();
    auto* pet = root->AddComponent<PetAnimator>();
    pet->headBone = Handle<GameObject>(head);
    return root;
}

}  // namespace zb
