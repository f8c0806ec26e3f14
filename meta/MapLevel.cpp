/*
 * Keeps the records of the map's levels and makes their buttons from a template when they are
 * first needed. The controller writes a state into the level's record and passes it to the button
 * if there is one; a button made later is drawn from the record. A button shows its state by
 * switching containers on and off, and animates the unlocked container while its level is current.
 * Info and SetState run the controller's Init first, since lookups by id depend on the index built
 * there.
 */
#include "meta/MapLevel.h"

#include <cmath>
#include <string>

#include "core/Utils.h"
#include "core/qEasing.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/TextMesh.h"

namespace zb {

using State = MapLevel::State;

// ============================================================================================================
// [SECTION] MapLevel (the layout marker)
// ============================================================================================================

int32_t MapLevel::IdFromName(std::string_view name) {
    return Utils::ParseInt(name);
}

void MapLevel::Init() {
    if (GameObject* g = gameObject()) id = IdFromName(g->name());
    // Assumes ids that count from 1: id 7 is node 6.
    nodeId = id - 1;
}

// ============================================================================================================
// [SECTION] MapLevelInner (one button)
// ============================================================================================================

float MapLevelInner::LabelAngle(SquareTile::Direction side) {
    // These angles go together with the 155 degree turn that initInner gives the button: 25 + 155
    // = 180, 115 + 155 = 270 and -65 + 155 = 90. Changing that turn means changing all three.
    if (side == SquareTile::Direction::Right) return -65.0f;
    if (side == SquareTile::Direction::Left) return 115.0f;
    return 25.0f;
}

void MapLevelInner::Init(int32_t levelId, SquareTile::Direction side) {
    if (wasInitialized) return;
    // Set before the text is looked up, so a button without a text is not tried again.
    wasInitialized = true;
    TextMesh* text = levelText.get();
    if (text == nullptr) return;
    text->setText(std::to_string(levelId));
    const float a = LabelAngle(side);
    GameObject* label = text->gameObject();
    label->setLocalEulerAngles({90.0f, a, 0.0f});
    // The label's offset is its own angle plus a quarter turn, at the distance textCenterLength.
    // For 25 degrees, b is 115 and the offset is about -0.42 in x and -0.91 in z times that
    // length.
    const float b = (a + 90.0f) * Mathf::Deg2Rad;
    label->setLocalPosition(
        {std::cos(b) * textCenterLength, label->localPosition().y, -std::sin(b) * textCenterLength});
}

void MapLevelInner::SetState(State state, int32_t stars, bool bandAid, bool force) {
    // A repeated state is skipped because updateState stops and restarts the spin. With force the
    // button is redrawn even if its fields already match, as a new button needs.
    if (state != currentState || bandAid != currentBandAid || force) {
        currentState = state;
        currentBandAid = bandAid;
        updateState(state, bandAid);
    }
    if (stars != currentStars || force) {
        currentStars = stars;
        updateStars(stars);
    }
}

void MapLevelInner::SetUpCurrent() {
    isLocked = true;
    // Draws the locked look while the field below says Current, so a later unforced SetState to
    // Current without a band aid changes nothing and does not spoil the coming animation.
    updateState(State::Locked, false);
    currentBandAid = false;
    // Looks locked until AnimateCurrent raises it.
    currentState = State::Current;
}

void MapLevelInner::AnimateCurrent() {
    currentState = State::Current;
    currentBandAid = false;
    updateState(State::Current, false);
    GameObject* cont = unlockedCont.get();
    if (cont == nullptr) {
        // With nothing to animate no callback will come, so the lock is released here.
        isLocked = false;
        return;
    }
    // Must follow updateState, which stops the container's tweens and puts it at the end position;
    // here it goes back to the start to be raised over one second.
    cont->setLocalPosition(currentAnimFrom);
    // The callback runs later, when the button may be gone, so it holds a handle and checks it
    // instead of using this.
    Handle<MapLevelInner> self(this);
    qTween::AddTween(
        cont, qTweenParams::Build3m(currentAnimFrom, currentAnimTo, 1.0f, EaseType::linear, "qtuLocalPosition", [self] {
            if (MapLevelInner* b = self.get()) b->isLocked = false;
        }));
}

void MapLevelInner::updateState(State state, bool bandAid) {
    GameObject* unlocked = unlockedCont.get();
    if (state == State::Locked) {
        Utils::ObjectActive(lockedCont.get(), true);
        Utils::ObjectActive(unlocked, false);
        Utils::ObjectActive(unlockedBandAidCont.get(), false);
        if (currentCont) Utils::ObjectActive(currentCont.get(), false);
        return;
    }
    // The current level's look wins over the band aid: Current with a band aid still shows the
    // unlocked container.
    const bool showBandAid = bandAid && state != State::Current;
    Utils::ObjectActive(lockedCont.get(), false);
    Utils::ObjectActive(unlocked, !showBandAid);
    Utils::ObjectActive(unlockedBandAidCont.get(), showBandAid);
    // Switched as a pair; if either is missing, both are left as they are.
    if (currentCont && doneCont) {
        Utils::ObjectActive(currentCont.get(), state == State::Current);
        Utils::ObjectActive(doneCont.get(), state != State::Current);
    }
    if (unlocked == nullptr) return;
    // Clears what a former current level left behind, so that a finished level neither spins on
    // nor stays raised or turned.
    qQueue::Stop(unlocked);
    qTween::Stop(unlocked);
    unlocked->setLocalPosition(Vector3::zero());
    unlocked->setLocalRotation(Quaternion::identity());
    if (state != State::Current) return;
    qQueue* spin = qQueue::AddQueue(unlocked, true);
    spin->AddTween(unlocked, qTweenParams::BuildF(0.0f, 360.0f, 10.0f, EaseType::linear, "qtuLocalRotationY"), 10.0f);
    // Has to come after the reset to zero above. AnimateCurrent then overrides this place for its
    // rise.
    unlocked->setLocalPosition(currentAnimTo);
}

// At most one container shows: 0 stars hides all three, and more than 3 counts as 3.
void MapLevelInner::updateStars(int32_t stars) {
    Utils::ObjectActive(stars1Cont.get(), stars == 1);
    Utils::ObjectActive(stars2Cont.get(), stars == 2);
    Utils::ObjectActive(stars3Cont.get(), stars >= 3);
}

// ============================================================================================================
// [SECTION] MapLevelController
// ============================================================================================================

void MapLevelController::Init() {
    if (wasInitialized) return;
    wasInitialized = true;
    // A map laid out by hand with markers: the markers become the list and go.
    std::vector<MapLevel*> markers;
    // Collected first and destroyed later, because destroying a child during this loop would
    // change the list being walked.
    if (GameObject* g = gameObject())
        for (GameObject* child : g->children())
            if (auto* m = child->GetComponent<MapLevel>()) markers.push_back(m);
    if (!markers.empty()) {
        levels.clear();
        for (MapLevel* m : markers) {
            m->Init();
            MapLevelInfo info;
            info.id = m->id;
            info.position = m->gameObject()->localPosition();
            info.textPosition = m->textPosition;
            levels.push_back(info);
            DestroyImmediate(m->gameObject());
        }
    }
    levelInfos.clear();
    // Maps each id to its place in levels, so entries must not be reordered or added after this
    // without rebuilding the index. If an id occurs twice, the last entry wins.
    for (size_t i = 0; i < levels.size(); ++i) levelInfos[levels[i].id] = i;
}

const MapLevelInfo* MapLevelController::Info(int32_t id) const {
    // Lets a lookup come before the explicit Init. The pointer returned goes into the levels
    // vector and lasts only until that vector is changed.
    if (!wasInitialized) const_cast<MapLevelController*>(this)->Init();
    auto it = levelInfos.find(id);
    return it == levelInfos.end() ? nullptr : &levels[it->second];
}

MapLevelInner* MapLevelController::Button(int32_t id) const {
    auto it = levelObjects.find(id);
    return it == levelObjects.end() ? nullptr : it->second.get();
}

MapLevelInner* MapLevelController::initInner(int32_t id, bool applyState) {
    if (MapLevelInner* b = Button(id)) return b;
    const MapLevelInfo* info = Info(id);
    if (info == nullptr) return nullptr;
    GameObject* obj = Instantiate(MapLevelInner::kTemplate, gameObject());
    MapLevelInner* inner = obj ? obj->GetComponent<MapLevelInner>() : nullptr;
    if (inner == nullptr) {
        // A copy without the button component is removed, so that no stray object stays on the
        // map.
        if (obj) DestroyImmediate(obj);
        return nullptr;
    }
    obj->setName("Level" + std::to_string(id));
    obj->setLocalPosition(info->position);
    obj->setLocalScale(Vector3::one());
    obj->setLocalEulerAngles({0.0f, 155.0f, 0.0f});
    inner->Init(id, info->textPosition);
    if (applyState) inner->SetState(info->currentState, info->currentStars, info->currentBandAid, true);
    // Registered before the callback, so that onButtonMade can already find the button by its id.
    levelObjects[id] = Handle<MapLevelInner>(inner);
    if (onButtonMade) onButtonMade(*inner, *info);
    return inner;
}

void MapLevelController::SetState(int32_t id, State state, int32_t stars, bool bandAid, bool force) {
    Init();
    auto it = levelInfos.find(id);
    if (it == levelInfos.end()) return;
    MapLevelInfo& info = levels[it->second];
    info.currentState = state;
    info.currentStars = stars;
    info.currentBandAid = bandAid;
    // The state is not applied while making the button, since the next line draws it anyway.
    // Without force no button is made, and the record waits for initInner.
    if (force) initInner(id, false);
    if (MapLevelInner* b = Button(id)) b->SetState(state, stars, bandAid, force);
}

void MapLevelController::SetUpCurrent(int32_t id) {
    if (!HasLevel(id)) return;
    // A new button is first drawn from its record, which gives it its stars, and then made to look
    // locked. The record keeps its own state.
    if (MapLevelInner* b = initInner(id, true)) b->SetUpCurrent();
}

void MapLevelController::AnimateCurrent(int32_t id) {
    if (!HasLevel(id)) return;
    if (MapLevelInner* b = initInner(id, true)) b->AnimateCurrent();
}

void MapLevelController::ShowRange(int32_t from, int32_t to) {
    for (auto& [id, handle] : levelObjects)
        if (MapLevelInner* b = handle.get()) {
            // Both ends are included: 3 to 12 shows 3 and 12 and hides 2 and 13. Levels without a
            // button are not given one here.
            const bool show = id >= from && id <= to;
            if (b->gameObject()->activeSelf() != show) b->gameObject()->SetActive(show);
        }
}

void MapLevelController::InitState(int32_t id) {
    if (HasLevel(id)) initInner(id, true);
}

}  // namespace zb
