// One pet standing in the cafe: its mood from the player's pet record, the looping shuffled idle queue that mood
// chooses, the need bubble above it, the washing foam, and the scripted scenes of the pet actions (the cutscenes,
// meta/PetCutscenes.cpp) with their props and walks. The model is a PetAnimator; every step it plays is a
// PetQueueItem.
//
// CafePet::Build makes a whole pet object for the cafe area's pet container ("Pet<id>": the model, the bowls, the
// need bubble's anchor, the colliders, the runs and ball targets); the cafe controller calls Init on every child of
// that container.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SmartRandomList.h"
#include "core/qEasing.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "meta/MapPet.h"
#include "meta/PetQueueItem.h"

namespace zb {

class BSplineAccess;
class CafeController;
class Collider;
class GameObject;
class PetAnimator;
class PetData;
class TextMesh;
class qQueue;
struct RaycastHit;

class CafePet : public Component {
  public:
    using PetState = MapPet::PetState;
    // Receives the pet id when a cutscene ends.
    using CutsceneCallback = std::function<void(int32_t petId)>;

    // ---- fields, in the record's order (the scene sets the marked ones)
    int32_t id = 0;
    Handle<GameObject> enabledCont;    // scene: shown for an unlocked pet
    Handle<GameObject> disabledCont;   // scene: shown for a locked pet
    Handle<PetAnimator> anim;          // scene: the model
    Handle<GameObject> topSpriteCont;  // scene: the need bubble's anchor
    Handle<GameObject> bowlEmpty;      // scene
    Handle<GameObject> bowlFull;       // scene
    Handle<TextMesh> collectTimeText;  // scene
    std::vector<PetPathData> paths;    // scene: the frisbee runs
    std::vector<Vector3> directions;   // scene: the ball targets
    Vector3 smallBallHeadOffset;       // scene: where a fetched ball sits at the head
    Vector3 bigBallHeadOffset;         // scene
    float initialDistance = 2.0f;      // scene: how far in front of the pet the props appear
    std::vector<Handle<Collider>> colliders;
    std::vector<PetQueueItem> currentQueue;
    std::vector<PetQueueItem> wholeQueue;
    float timeLeft = 0.0f;
    PetState currentState = PetState::Locked;
    bool isUnlocked = false;
    Vector3 originalPos;
    Quaternion originalRot;
    int32_t nextCollectTime = 0;
    int32_t lastPetState = 0;
    bool automaticallyUpdateState = true;
    Handle<CafeController> cafe;
    std::vector<Handle<GameObject>> foams;
    float minFoamDistanceSquared = 0.09f;
    float minFoamDelay = 0.1f;
    float lastFoamTime = -1.0e9f;  // real time of the last blob; long ago before the first
    bool isZoomedIn = false;
    bool isStateLocked = false;
    // One bag of the four reactions after a meal, shared by every pet.
    static SmartRandomList& postFeedActions();
    std::unique_ptr<SmartRandomList> frisbeeActions;  // over `paths`
    std::unique_ptr<SmartRandomList> ballActions;     // over `directions`
    bool isAnimatingAction = false;

    // The four reactions after a meal, as `postFeedActions` indexes them.
    static const std::vector<std::string>& PostFeedStates();

    // ---- the operations
    void Init(CafeController* cafeController);
    void InitState(const PetData& petData);
    void LockState() { isStateLocked = true; }
    void SetAccessories(const std::vector<int32_t>& accs);
    void PlayAccessoryEffect();
    void PlayAnimation(const std::string& animName, float duration, bool head);
    void ZoomInOut(bool isZoomed);
    void IconClicked();
    // True at the first of the pet's colliders the ray meets within 100000.
    bool Raycast(const Ray& ray, RaycastHit& hit) const;
    // Places a foam blob at the world point beside `parent` (refused within 0.1 s of the last one, or within 0.3
    // units of another blob).
    bool AddFoam(GameObject* parent, Vector3 point);
    // The scripted scene of a pet action (meta/PetCutscenes.cpp); an unknown id does nothing.
    void PlayCutscene(int32_t cutsceneId, CutsceneCallback callback);
    bool IsAnimatingAction() const { return isAnimatingAction; }
    bool AutomaticallyUpdateState() const { return automaticallyUpdateState; }
    void SetAutomaticallyUpdateState(bool v) { automaticallyUpdateState = v; }

    void Update() override;

    // ---- the scene's pet object: "Pet<id>" under `parent`, with the model "Pet<id>Model", its colliders, the
    // bowls, the containers, the need bubble's anchor, two runs and three ball targets. Init is left to the cafe.
    static CafePet* Build(int32_t petId, GameObject* parent);

    // ---- internal, named for the cutscenes and the tests
    static PetState getPetState(const PetData& petData);
    PetState getCurrentPetState() const;
    void updateState(PetState newState, bool force);
    static float getRandomTime(bool isShort);
    void initQueue(std::vector<PetQueueItem> list);
    void checkQueue();
    void playItem(const PetQueueItem& item);
    void reloadQueueWithFirst(const PetQueueItem& item);
    void updateTopSprite(const PetData& petData);
    // A prop from the template `name` beside the model, `distance` in front of it at `height`, grown from scale 0.
    GameObject* appearObject(const std::string& name, float distance, float height,
                             std::function<void()> onFinish = {});
    static void disappearObject(GameObject* obj);
    static std::vector<Vector3> makeVectorPath(const std::vector<Vector3>& path);
    qQueue* movePetPath(const std::vector<Vector3>& path, qQueue* queue = nullptr);
    void returnToOrigin();
    void updateTime();
    GameObject* model() const;

  private:
    // ---- the cutscenes (meta/PetCutscenes.cpp)
    void cutsceneStart(const std::string& state, float crossfade, bool head);
    void cutsceneFinish(const PetQueueItem& first);
    void cutsceneEnd(const CutsceneCallback& callback);
    void cutsceneEndLater(float seconds, CutsceneCallback callback);
    bool cannotStage(bool staged, const char* what, const CutsceneCallback& callback);
    void playFrisbee(CutsceneCallback callback);
    void playFetchBall(CutsceneCallback callback);
    void playBone(CutsceneCallback callback);
    void playBallNose(CutsceneCallback callback);
    void playFeed(CutsceneCallback callback);
    void playWashOrBrushStart();
    void playWashEnd(CutsceneCallback callback);
    void playBrushEnd(CutsceneCallback callback);
    // Turns and runs of the model, as queue steps; a turn without `from` starts from the model's rotation when
    // the step runs.
    void addTurn(qQueue* q, std::optional<Quaternion> from, Quaternion to, float seconds, EaseType ease, float wait);
    void addRun(qQueue* q, const std::shared_ptr<BSplineAccess>& path, float seconds, EaseType ease, float wait);
    void addCameraFollow(qQueue* q, const std::shared_ptr<BSplineAccess>& path, float seconds, float wait);
    // A prop flown along `path` in `seconds`, turned along its way; nothing once the prop is gone.
    void addPropFlight(qQueue* q, Handle<GameObject> prop, const std::shared_ptr<BSplineAccess>& path, float seconds,
                       EaseType ease, float wait);
    // The head held still and the trot as the move, for a run after a prop.
    void addTrotStart(qQueue* q, float wait);
    // A step of the queue that calls `step` on this pet while it lives.
    void addStep(qQueue* q, std::function<void(CafePet&)> step, float wait);
    void bark();
};

}  // namespace zb
