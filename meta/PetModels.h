// The procedural pet models: a low-poly rig per pet id of the table (body, four legs, neck, the head bone with eyes
// and tongue, tail), its clips for every state the game plays and the controller that names them after the model's
// object, as the pet animator expects ("Pet1Model" + "Idle").
//
// The head bone's own axes are those the pet animator's numbers were made for: its look-at pose (the rotation
// towards the camera with the offset (225, 90, 100) added to its Euler angles) and its window pose (-2, 90, -125)
// turn the bone, and the face hangs under the bone turned by FaceFrame(). With those numbers a camera's elevation
// turns the head about its line of sight rather than up or down, so the face can meet one elevation only: the frame
// is the one that faces a camera 30 degrees above the head exactly (the cafe's and the map's view from above), and
// with it the window pose shows the face towards the viewer, a little down and tilted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/base/Math.h"
#include "meta/PetLook.h"

namespace zb {

class GameObject;
class PetAnimator;

class PetModels {
  public:
    // Paths of the rig's bones from the model's object.
    static constexpr const char* kBody = "Body";
    static constexpr const char* kNeck = "Body/Neck";
    static constexpr const char* kHead = "Body/Neck/Head";
    static constexpr const char* kTail = "Body/Tail";
    static constexpr const char* kLegs[4] = {"Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR"};
    static constexpr const char* kEyes[2] = {"Body/Neck/Head/EyeL", "Body/Neck/Head/EyeR"};
    static constexpr const char* kTongue = "Body/Neck/Head/Tongue";

    // The face's frame (x right, y up, z out of the snout) within the head bone.
    static Quaternion FaceFrame();

    // A pet's model as the object `name` under `parent`: the rig with its meshes, an Animator playing the pet's
    // controller for that name, a ModelRenderer, a blob shadow and the PetAnimator with its head bone (which plays
    // "LayIdle" at once).
    static GameObject* Build(int32_t petId, std::string name, GameObject* parent = nullptr);
    // The controller for a model object of that name: a state per short name (prefixed by the name), "Trot" a blend
    // along "Move" from the trot on the spot (0) to the full trot (10). Clips are built once per pet and shared.
    static std::shared_ptr<AnimatorController> Controller(int32_t petId, const std::string& objectName);
    // Where the head's top, the eyes' line and the chin lie, in the face's frame: the accessories sit there.
    struct HeadPoints {
        Vector3 top, eyes, chin, nape;
        float radius;
    };
    static HeadPoints HeadOf(int32_t petId);
    // Forgets the shared clips (tests).
    static void ClearCache();
};

}  // namespace zb
