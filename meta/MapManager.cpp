/*
 * Carries out named window commands on the map, cafe and accessories controllers, and fills the
 * map and cafe with the player's record. Events arrive in HandleEvent: value updates refresh the
 * views or look for controllers, while window events go to command, which hands names it does not
 * know to modeCommand for switching views. A controller takes commands only after
 * checkMapController has found it, and until then they pass without effect on it. The unlock
 * sequences start at once and put their remaining steps on a timer, with isAnimatingCustom set
 * until the last step. The crackers action stores its result before its cutscene plays.
 */
#include "meta/MapManager.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "config/Constants.h"
#include "config/Level.h"
#include "config/PetInfo.h"
#include "config/PetsProgInfo.h"
#include "core/EventManager.h"
#include "core/LCG.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "core/qEasing.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/TextMesh.h"
#include "game/ActionData.h"
#include "game/ActionQueue.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"
#include "level/InitScript.h"
#include "level/TutorialHooks.h"
#include "meta/AccessoriesController.h"
#include "meta/CafeController.h"
#include "meta/MapController.h"
#include "platform/AudioMgr.h"

namespace zb {

namespace {

constexpr int32_t MAP_MAIN = Constants::MAP_MAIN;

// Without an event bus the event is dropped, so callers need no check of their own.
void queueWindow(WindowEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

void triggerWindow(WindowEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(std::move(e));
}

// The event is returned unsent, so a caller can still set its parameters, as the accessories
// commands do with param.
WindowEvent windowCommand(const char* name, const char* action, bool animate) {
    WindowEvent e(name, action, 0.0f);
    e.animate = animate;
    return e;
}

// A band-aid object is a scene object or nothing.
GameObject* bandAidOf(const WindowEvent& e) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
    // payload can be tried as a raw pointer and then as a handle. Any other payload, or none,
    // falls through to the event's own gameObj. A stored null pointer counts as a match and is
    // returned as null.
    if (const auto* g = std::any_cast<GameObject*>(&e.obj)) return *g;
    if (const auto* h = std::any_cast<Handle<GameObject>>(&e.obj)) return h->get();
    return e.gameObj.get();
}

// The answer travels as a std::any holding a bool, so the receiver has to cast it to exactly bool.
void answer(const WindowEvent& e, bool value) {
    // A query without a callback has nobody to answer.
    if (e.callback) e.callback(std::any(value));
}

}  // namespace

// ============================================================================================================
// [SECTION] Life and updates
// ============================================================================================================

void MapManager::Awake() {
    // The restore runs ahead of the listener registration below, so the hub has the record read
    // before it registers for events.
    if (!InitScript::INITIALIZING && restoreOnCreate) {
        Utils::DebugLog("Initializing gamedata");
        // Through the guarded restore: a change not yet saved is committed before the stored record is read.
        GameManager::Instance()->Restore();
    }
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, "WindowEvent");
        bus->AddListener(this, "ValueUpdateEvent");
    }
}

// Looking up again at each enable costs little, as controllers already held are skipped.
void MapManager::OnEnable() {
    checkMapController();
    triggerWindow(windowCommand("MapBotBar", "Hide", false));
}

// The three controllers are filled independently: a call that finds only some of them leaves the
// rest for a later call. The setup in each block runs only when its handle was empty, so a map
// controller already held is not moved again to the highest level.
void MapManager::checkMapController() {
    GameObject* obj = nullptr;
    // The path search runs only when a handle is empty, and its result is shared by the three
    // blocks within one call. A failed search is repeated by the next block that needs it.
    auto find = [&obj]() {
        if (obj == nullptr) obj = GameObject::FindGlobal(kControllerPath);
        return obj;
    };
    if (!controller && find())
        if (auto* c = obj->GetComponent<MapController>()) {
            // The handle must be stored before updateMap, which reads the controller from it and
            // would return at once otherwise. The level states are set before the move to the
            // highest unlocked level.
            controller = Handle<MapController>(c);
            c->callbackObj = Handle<GameObject>(gameObject());
            updateMap();
            c->MoveToLevel(GameManager::Instance()->GetHighestUnlockedLevelId(MAP_MAIN), false, false);
        }
    if (!cafe && find())
        if (auto* c = obj->GetComponent<CafeController>()) {
            cafe = Handle<CafeController>(c);
            c->callbackObj = Handle<GameObject>(gameObject());
            updateCafe();
        }
    if (!acc && find())
        if (auto* a = obj->GetComponent<AccessoriesController>()) {
            acc = Handle<AccessoriesController>(a);
            a->callbackObj = Handle<GameObject>(gameObject());
        }
}

// Pushes the whole state of the map again at each call, with no comparison to what was shown
// before, so it can be called after any change to the record.
void MapManager::updateMap() {
    MapController* c = controller.get();
    if (c == nullptr) return;
    GameManager* gm = GameManager::Instance();
    // The popup is shown once per hub. If a game is running, a window is open or the record is not
    // synchronised, the flag stays false and the next updateMap tries again. IsSynchronized is
    // tested before the call because calling an empty std::function throws.
    if (!gameStartShown && !GameUtils::GameActive() && GUIWindow::WINDOWS_OPEN <= 0 && IsSynchronized &&
        IsSynchronized()) {
        GUIUtils::ShowGameStartPopup();
        gameStartShown = true;
    }
    const int32_t highest = gm->GetHighestUnlockedLevelId(MAP_MAIN);
    // Marks the level still to be played, or -1 when the highest unlocked one is already
    // completed. With level 12 unlocked and not completed, 12 becomes Current; once it is
    // completed, current is -1 and 12 is drawn as Unlocked like the other completed levels.
    const int32_t current = gm->IsLevelCompleted(MAP_MAIN, highest) ? -1 : highest;
    Utils::DebugLog("HighestUnlocked: %d", current);
    const auto levels = GameUtils::GetLevelsList(MAP_MAIN);
    if (TextMesh* end = c->endLevelsText.get()) {
        // The last list entry is taken as the end of the available levels, 0 for an empty list. If
        // it is 200 and the stored highest id is 250, the text asks for an update; if both are
        // 200, it says more levels are coming.
        const int32_t last = levels.empty() ? 0 : levels.back()->id;
        end->setText(last < MobilePrefs::Instance().HighestLevelId() ? T::_("Update for more levels!")
                                                                     : T::_("More levels coming soon!"));
    }
    for (const auto& level : levels) {
        const int32_t id = level->id;
        const auto record = gm->GetLevel(MAP_MAIN, id);
        MapLevel::State state = MapLevel::State::Locked;
        if (id == current)
            state = MapLevel::State::Current;
        else if (gm->IsLevelCompleted(MAP_MAIN, id))
            state = MapLevel::State::Unlocked;
        // A band aid is reported only for a completed level that has a record. The null test must
        // stand before the dereference, and a level without a record is passed on with 0 stars.
        const bool bandAid =
            state == MapLevel::State::Unlocked && record && gm->GetLevelUncollectedBandAidStar(*record) > 0;
        c->SetLevel(id, state, record ? record->stars : 0, bandAid);
    }
    // Null table entries and pets without a record are skipped, so the controller keeps whatever
    // it had for them.
    if (const auto pets = GameUtils::ReadableTable(&Constants::getPETSList))
        for (const auto& pet : *pets)
            if (pet)
                if (auto record = gm->GetPet(pet->id)) c->SetPet(pet->id, *record);
}

// Unlike the map, the cafe also gets the list of accessories each pet is wearing.
void MapManager::updateCafe() {
    CafeController* c = cafe.get();
    if (c == nullptr) return;
    GameManager* gm = GameManager::Instance();
    if (const auto pets = GameUtils::ReadableTable(&Constants::getPETSList))
        for (const auto& pet : *pets)
            if (pet)
                if (auto record = gm->GetPet(pet->id))
                    c->SetPet(pet->id, *record, gm->GetPetAccessories(pet->id)->accessoriesActive);
}

// For ALL both tests apply: controllers already held are refreshed first, then the lookup finds
// the missing ones and fills a new map or cafe itself. No controller is filled twice by one event.
void MapManager::HandleEvent(const IEvent& evt) {
    if (const auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt)) {
        if (v->type == ValueUpdateEvent::MAP || v->type == ValueUpdateEvent::PETS || v->type == ValueUpdateEvent::ALL) {
            updateMap();
            updateCafe();
        }
        if (v->type == ValueUpdateEvent::MAP_LOADED || v->type == ValueUpdateEvent::ALL) checkMapController();
        return;
    }
    if (const WindowEvent* e = WindowCommandFor(evt, *this)) command(*e);
}

// ============================================================================================================
// [SECTION] Taps
// ============================================================================================================

void MapManager::LevelSelected(int32_t levelId) {
    // A tap on a level that cannot be updated ends here, with no window, movement or sound.
    if (!GameManager::Instance()->CanLevelBeUpdated(MAP_MAIN, levelId)) return;
    GUIUtils::ShowSelectLevel(MAP_MAIN, levelId, true);
    if (MapController* c = controller.get()) c->MoveToLevel(levelId, true, false);
    AudioMgr::Instance().PlaySound("gui_button");
}

// Only a pet that has a record and is still locked opens the unlock window; other taps are
// ignored.
void MapManager::PetSelected(int32_t petId) {
    auto pet = GameManager::Instance()->GetPet(petId);
    if (!pet || pet->isUnlocked) return;
    WindowEvent e("PetUnlockWindow", "Show", std::string(), Callback());
    e.param = petId;
    queueWindow(std::move(e));
    AudioMgr::Instance().PlaySoundGroup("pet_bark");
}

// ============================================================================================================
// [SECTION] Commands
// ============================================================================================================

void MapManager::command(const WindowEvent& e) {
    // Actions are matched by exact name. Where two opposite names share a branch, comparing with
    // one of them gives the flag: "LockController" sets both prevent flags to true,
    // "UnlockController" sets both to false.
    const std::string& a = e.action;
    MapController* c = controller.get();
    CafeController* cf = cafe.get();
    if (a == "UnlockPet") {
        // Flags travel as integers in the event, and 1 or more means true. Here param3 is
        // unlockCurrent and param4 is showNext.
        UnlockPet(e.param, e.param2, e.param3 >= 1, e.param4 >= 1, bandAidOf(e));
    } else if (a == "UnlockPetTutorial") {
        UnlockPetTutorial(e.param, e.param2, bandAidOf(e));
    } else if (a == "UnlockLevel") {
        UnlockLevel(e.param, e.param2 >= 1);
    } else if (a == "MoveToLevel") {
        if (c) c->MoveToLevel(e.param, true, true);
    } else if (a == "MoveToPetLevel") {
        if (c) c->MoveToLevel(c->GetNearestPetLevel(e.param), true, false);
    } else if (a == "LockController" || a == "UnlockController") {
        if (c) {
            c->isPreventMovement = a == "LockController";
            c->isPreventLevels = a == "LockController";
        }
    } else if (a == "LockCafe" || a == "UnlockCafe") {
        if (cf) cf->SetIsPreventMovement(a == "LockCafe");
    } else if (a == "HardLockCafe" || a == "HardUnlockCafe") {
        // The hard lock disables the cafe as well as its movement, while LockCafe above touches
        // movement only.
        if (cf) {
            cf->SetIsEnabled(a == "HardUnlockCafe");
            cf->SetIsPreventMovement(a == "HardLockCafe");
        }
    } else if (a == "RestorePetUI") {
        if (cf) cf->RestorePetUI(e.param);
    } else if (a == "InteractPet") {
        if (c) c->InteractPet(e.param);
    } else if (a == "LockCafePetState") {
        if (cf) cf->LockPetState(e.param);
    } else if (a == "PlayPetCutscene") {
        if (cf) {
            // The callback is copied so that the lambda does not depend on the event, which is
            // only borrowed for the length of this call.
            Callback done = e.callback;
            cf->PlayPetCutscene(e.param, e.param2, [done] {
                if (done) done(std::any());
            });
        }
    } else if (a == "EnablePetDragging") {
        if (cf) cf->EnablePetDragging(e.param, e.param2);
    } else if (a == "ZoomBack") {
        if (cf) cf->ZoomBack();
    } else if (a == "ZoomBackDirect") {
        if (cf) cf->ZoomBackDirect();
    } else if (a == "PetCrackersAction") {
        // The action plays on the cafe and rewards through it: without the cafe nothing is paid out or queued.
        if (cf) PetCrackersAction(e.param, e.param2, e.param3, e.callback);
    } else if (a == "HideCamera" || a == "ShowCamera") {
        if (c && c->mapCamera) c->mapCamera->setEnabled(a == "ShowCamera");
    } else if (a == "SetCafeZoomLevel") {
        if (cf) cf->zoomLevel = e.fparam;
    } else if (a == "RestoreCafeZoomLevel") {
        if (cf) cf->zoomLevel = cf->GetCafeZoomLevel();
    } else if (a == "SetPetAccessories") {
        // A missing list leaves the accessories as they are. SetCafePetAccessories below differs:
        // there a missing list counts as an empty one.
        if (acc && e.ilist) acc->SetPetAccessories(e.param, *e.ilist);
    } else if (a == "PlayPetAccessoriesEffect") {
        if (acc) acc->PlayPetAccessoriesEffect(e.param);
    } else if (a == "PlayCafeAccessoryEffect") {
        if (cf) cf->PlayPetAccessoryEffect(e.param);
    } else if (a == "PlayCafePetAnimation") {
        if (cf) cf->PlayPetAnimation(e.param, e.category, 4.0f, true);
    } else if (a == "SetCafePetAccessories") {
        if (cf)
            if (auto record = GameManager::Instance()->GetPet(e.param))
                cf->SetPet(e.param, *record, e.ilist ? *e.ilist : std::vector<int32_t>());
    } else if (a == "IsMapActive") {
        // The queries answer false when a controller is missing, so a caller with a callback gets
        // a reply even before the map is loaded.
        answer(e, c && c->isEnabled);
    } else if (a == "IsAccActive") {
        answer(e, acc && acc->IsEnabled());
    } else if (a == "IsMapLoaded") {
        answer(e, c && cf);
    } else if (a == "IsAnyCafePetAnimating") {
        answer(e, cf && cf->IsAnyPetAnimating());
    } else {
        modeCommand(e);
    }
}

// The cafe and the accessories view both count as not being in map mode, and so does a missing
// controller. That is why modeCommand tests the pointers separately.
bool MapManager::mapMode() const {
    return controller && controller->isEnabled;
}

// The current view is held only in the enabled flags of the three controllers, so a branch that
// switches must turn one off and another on. The guards drop a command that does not fit the view:
// a second EnableCafe in the cafe starts no second move.
void MapManager::modeCommand(const WindowEvent& e) {
    const std::string& a = e.action;
    MapController* c = controller.get();
    CafeController* cf = cafe.get();
    AccessoriesController* ac = acc.get();
    // Dereferences both controllers without a test, so callers must have checked c and cf first.
    // The camera goes to the first unhappy pet, or to pet 1 when there is none.
    auto enterCafe = [&] {
        c->isEnabled = false;
        cf->SetIsEnabled(true);
        auto unhappy = GameManager::Instance()->GetFirstUnhappyPet();
        c->MoveToCafe(cf->GetPetLocalPos(unhappy ? unhappy->id : 1), cf->zoomLevel);
    };
    if (a == "EnableCafe") {
        if (!c || !cf || !mapMode()) return;
        enterCafe();
        TutorialHooks::OnButtonClick("PetCafeOpen", 0);
    } else if (a == "LeaveCafe") {
        if (!c || !cf || mapMode()) return;
        c->isEnabled = true;
        cf->SetIsEnabled(false);
        // The zoom the player left the cafe with is kept and used by enterCafe next time. It is
        // read before the return move starts. ToggleCafe instead resets it to the cafe's own
        // level.
        if (cf->mapCamera) cf->zoomLevel = cf->mapCamera->ZoomLevel();
        c->ReturnFromCafe();
        TutorialHooks::OnButtonClick("MapOpen", 0);
    } else if (a == "ToggleCafe") {
        if (!c || !cf) return;
        if (mapMode()) {
            enterCafe();
            // The answer tells whether the map is the view now: false on entering the cafe, true
            // on coming back.
            answer(e, false);
            TutorialHooks::OnButtonClick("PetCafeOpen", 0);
        } else {
            c->isEnabled = true;
            cf->SetIsEnabled(false);
            cf->zoomLevel = cf->GetCafeZoomLevel();
            c->ReturnFromCafe();
            answer(e, true);
            TutorialHooks::OnButtonClick("MapOpen", 0);
        }
    } else if (a == "ToggleAcc") {
        // Refused while the map is shown; from there EnableAccFromMap is the way in. The enabled
        // flag of the accessories controller then decides between closing and opening.
        if (!c || !cf || !ac || mapMode()) return;
        if (ac->IsEnabled()) {
            cf->SetIsEnabled(true);
            ac->SetIsEnabled(false);
            if (e.animate)
                c->ReturnFromAcc();
            else
                c->ReturnFromAccDirect();
            queueWindow(windowCommand("AccessoriesWindow", "Hide", false));
        } else {
            cf->SetIsEnabled(false);
            ac->SetIsEnabled(true);
            GameObject* target = ac->cameraTarget.get();
            c->MoveToAcc(target ? target->position() : Vector3::zero(),
                         target ? target->localEulerAngles() : Vector3::zero(), cf->GetCafeZoomLevel());
            // The list of unlocked pets is set before a pet is selected from it. A param below 1
            // names no pet, so 0 selects by index 1, while 7 selects the pet with id 7.
            ac->SetActivePets(GameManager::Instance()->GetUnlockedPets());
            if (e.param < 1)
                ac->SelectPetIndex(1);
            else
                ac->SelectPet(e.param);
            WindowEvent show = windowCommand("AccessoriesWindow", "Show", false);
            show.param = 0;
            queueWindow(std::move(show));
        }
    } else if (a == "EnableAccFromMap") {
        if (!c || !cf || !ac || !mapMode()) return;
        c->isEnabled = false;
        cf->SetIsEnabled(false);
        ac->SetIsEnabled(true);
        // The cafe camera is moved to the pet first, because its position and angles are read just
        // below and handed to the map's move. A missing camera or target contributes zero vectors.
        cf->MoveToPet(e.param, false);
        const GameObject* camObj = cf->mapCamera ? cf->mapCamera->gameObject() : nullptr;
        const GameObject* target = ac->cameraTarget.get();
        c->MoveToAccFromMap(
            camObj ? camObj->position() : Vector3::zero(), camObj ? camObj->localEulerAngles() : Vector3::zero(),
            target ? target->position() : Vector3::zero(), target ? target->localEulerAngles() : Vector3::zero());
        ac->SetActivePets(GameManager::Instance()->GetUnlockedPets());
        ac->SelectPet(e.param);
        triggerWindow(windowCommand("AccessoriesWindow", "Show", false));
        // The accessory selection is optional: below 1 nothing is preselected. Show goes out ahead
        // of Select.
        if (e.param2 >= 1) {
            WindowEvent select = windowCommand("AccessoriesWindow", "Select", false);
            select.param = e.param2;
            queueWindow(std::move(select));
        }
    }
    // Any other action is not the hub's.
}

// ============================================================================================================
// [SECTION] Timed sequences
// ============================================================================================================

void MapManager::later(float seconds, std::function<void(MapManager&, MapController&)> step) {
    // The step holds handles instead of pointers, since either object may be destroyed during the
    // wait. The map handle is taken now, so a step never runs on a controller found afterwards.
    // Delays count from this call, not from the previous step: two calls with 1.6 and 2.0 seconds
    // run 0.4 seconds apart. Without a timer the step is dropped.
    Handle<MapManager> self(this);
    Handle<MapController> map = controller;
    auto run = [self, map, step = std::move(step)] {
        MapManager* hub = self.get();
        MapController* c = map.get();
        if (hub && c) step(*hub, *c);
    };
    if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance()) timer->Later(seconds, Callback(std::move(run)));
}

namespace {

void showNextLevel(int32_t levelId, bool showNext) {
    // A nag popup takes precedence: when one is shown, the level window stays closed even if
    // showNext is set.
    if (GUIUtils::ShowNagPopup()) return;
    if (showNext) GUIUtils::ShowSelectLevel(MAP_MAIN, levelId, true);
}

// An already unlocked pet: its window, a glide to the level and the band aid gone.
void petAlreadyUnlocked(MapController& c, int32_t petId, int32_t levelId, GameObject* bandAid) {
    WindowEvent e("PetUnlockWindow", "Show", 0.0f);
    e.param = petId;
    queueWindow(std::move(e));
    c.MoveToLevel(levelId, true, false);
    if (bandAid) Destroy(bandAid);
}

}  // namespace

void MapManager::UnlockPet(int32_t petId, int32_t levelId, bool unlockCurrent, bool showNext, GameObject* bandAid) {
    MapController* c = controller.get();
    if (c == nullptr) return;
    auto pet = GameManager::Instance()->GetPet(petId);
    // A missing record does not count as unlocked, so the full sequence still plays for it.
    if (pet && pet->isUnlocked) {
        petAlreadyUnlocked(*c, petId, levelId, bandAid);
        return;
    }
    // Raised for the whole sequence; each way out below schedules a step that clears it. With
    // unlockCurrent the steps fall at 0.4 (band aid), 1.3 (sound), 2.5 (back to the level), 3.6
    // (level animation) and 4.5 seconds (window and end).
    c->isAnimatingCustom = true;
    c->MoveToLevel(levelId, false, false);
    c->MoveToPet(petId);
    c->InteractPet(petId);
    if (bandAid) {
        c->PrepareAnimateBandAidCollect(petId);
        // The band aid may be destroyed before the step runs, so it is held by handle and get() is
        // called only then. The GUI camera is likewise fetched at that moment.
        Handle<GameObject> band(bandAid);
        later(0.4f, [petId, band](MapManager&, MapController& m) {
            m.AnimateBandAidCollect(petId, band.get(), GUIManager::Instance()->GUICamera());
        });
    }
    later(1.3f, [](MapManager&, MapController&) { AudioMgr::Instance().PlaySound("gnome"); });
    // During the wash or play tutorial the sequence ends in the cafe. The return below skips the
    // move to the level, its unlock animation and its window.
    const GUITutorials& tutorials = GUITutorials::Instance();
    if (tutorials.IsTutorialActive(TUTORIAL_PET_WASH) || tutorials.IsTutorialActive(Constants::TUTORIAL_PET_PLAY)) {
        later(2.5f, [](MapManager&, MapController& m) {
            // The command is addressed to the hub itself and comes back through HandleEvent, so
            // the usual map mode guard applies to it.
            queueWindow(WindowEvent(kName, "EnableCafe", 0.0f));
            m.isAnimatingCustom = false;
        });
        return;
    }
    later(2.5f, [petId, levelId](MapManager&, MapController& m) { m.MoveFromPetToLevel(petId, levelId); });
    if (unlockCurrent) {
        // The button is set up right away and animated only at 3.6 seconds, 1.1 seconds after the
        // move from pet to level begins.
        c->CurrentLevelSetUp(levelId);
        later(3.6f, [levelId](MapManager&, MapController& m) {
            m.CurrentLevelAnimate(levelId);
            AudioMgr::Instance().PlaySound("level_unlock");
        });
    }
    // The end waits for whichever step came last: 0.9 seconds after the level animation at 3.6, or
    // 1.0 second after the move at 2.5 when no level is unlocked.
    later(unlockCurrent ? 4.5f : 3.5f, [levelId, showNext](MapManager&, MapController& m) {
        showNextLevel(levelId, showNext);
        m.isAnimatingCustom = false;
    });
}

// A shorter variant of UnlockPet: it does not call MoveToPet, sets up and animates the level in
// any case, and has the level animation at 1.7 seconds instead of 3.6.
void MapManager::UnlockPetTutorial(int32_t petId, int32_t levelId, GameObject* bandAid) {
    MapController* c = controller.get();
    if (c == nullptr) return;
    auto pet = GameManager::Instance()->GetPet(petId);
    if (pet && pet->isUnlocked) {
        petAlreadyUnlocked(*c, petId, levelId, bandAid);
        return;
    }
    c->isAnimatingCustom = true;
    c->MoveToLevel(levelId, false, false);
    c->InteractPet(petId);
    if (bandAid) {
        c->PrepareAnimateBandAidCollect(petId);
        Handle<GameObject> band(bandAid);
        later(0.4f, [petId, band](MapManager&, MapController& m) {
            m.AnimateBandAidCollect(petId, band.get(), GUIManager::Instance()->GUICamera());
        });
    }
    c->CurrentLevelSetUp(levelId);
    later(1.7f, [levelId](MapManager&, MapController& m) {
        m.CurrentLevelAnimate(levelId);
        AudioMgr::Instance().PlaySound("level_unlock");
    });
    later(3.6f, [levelId](MapManager&, MapController& m) {
        // The level window is opened directly, without the nag check of showNextLevel, and nags
        // are enabled again only after that.
        GUIUtils::ShowSelectLevel(MAP_MAIN, levelId, true);
        m.isAnimatingCustom = false;
        GUIUtils::SetNagDisabled(false);
    });
}

void MapManager::UnlockLevel(int32_t levelId, bool showNext) {
    MapController* c = controller.get();
    if (c == nullptr) return;
    Utils::DebugLog("checkunlocklevel %d, %b", levelId, showNext);
    // The steps fall at 0.6 (animation), 1.6 (move) and 2.0 seconds (window and end), so the move
    // has a 0.4 second start before a window can open.
    c->isAnimatingCustom = true;
    c->CurrentLevelSetUp(levelId);
    later(0.6f, [levelId](MapManager&, MapController& m) {
        m.CurrentLevelAnimate(levelId);
        AudioMgr::Instance().PlaySound("level_unlock");
    });
    later(1.6f, [levelId](MapManager&, MapController& m) { m.MoveToLevel(levelId, true, true); });
    later(2.0f, [levelId, showNext](MapManager&, MapController& m) {
        showNextLevel(levelId, showNext);
        m.isAnimatingCustom = false;
    });
}

// ============================================================================================================
// [SECTION] The crackers action
// ============================================================================================================

MapManager::Reward MapManager::RollReward(int32_t roll, int32_t seed, int32_t lives,
                                          const std::vector<int32_t>& powerups, int32_t rewardCoins) {
    const int32_t s = seed < 0 ? -seed : seed;
    // Rolls below 12 give a powerup, even with full lives, and fixed coins when none is available.
    // The seed picks the powerup by remainder: seed 17 with 5 powerups takes index 2.
    if (roll < 12) {
        if (powerups.empty()) return {Constants::REWARD_COINS, 150};
        return {Constants::REWARD_POWERUPS, powerups[static_cast<size_t>(s) % powerups.size()]};
    }
    // A life is given only for rolls from 12 to 24 with lives below the maximum; otherwise this
    // range pays coins as higher rolls do.
    if (roll > 24 || lives >= Constants::MAX_LIVES) {
        // The seed's remainder by 3 varies the coins by a tenth either way. With rewardCoins 250,
        // remainders 0, 1 and 2 give 225, 250 and 275. The division drops fractions, so 155 varies
        // by 15.
        const int32_t tenth = rewardCoins / 10;
        const int32_t offsets[3] = {-tenth, 0, tenth};
        return {Constants::REWARD_COINS, rewardCoins + offsets[s % 3]};
    }
    return {Constants::REWARD_LIVES, 1};
}

void MapManager::PetCrackersAction(int32_t petId, int32_t actionId, int32_t petState, const Callback& callback) {
    CafeController* cf = cafe.get();
    if (cf == nullptr) return;
    GameManager* gm = GameManager::Instance();
    auto pet = gm->GetPet(petId);
    const auto info = GameUtils::GetPet(petId);
    const auto prog = GameUtils::GetPetsProgression();
    // The callback is still called on this way out, so the caller is not left waiting. The pet's
    // info is not required: without it the feed delay below is 0.
    if (!pet || !prog) {
        LogWarning("MapManager: no pet record or pet progression for pet " + std::to_string(petId) +
                   "; the crackers action is skipped");
        if (callback) callback(std::any());
        return;
    }
    // The changes are made on a copy, so the stored happiness is untouched until SetPetHappiness.
    // With nothing stored, the defaults of a new object are used.
    auto happiness = std::make_shared<GameDataPetHappiness>();
    if (const auto& stored = gm->PetHappiness()) *happiness = *stored;

    // The roll continues from the stored seed, and the advanced state is written back so the next
    // action gets the next number. RollReward receives this new seed, not the old one.
    LCG lcg(happiness->randomSeed);
    const int32_t chance = lcg.NextInt100();
    const int32_t oldSeed = happiness->randomSeed;
    happiness->randomSeed = lcg.GetState();
    Utils::DebugLog("old seed: %d, chance100: %d, new seed: %d", oldSeed, chance, happiness->randomSeed);
    const int32_t now = Utils::GetUnixTimestamp();
    // The old happiness is tested here, before the raised value is stored. A pet that was at zero
    // or below starts its update time afresh from now.
    if (happiness->happiness <= 0) happiness->lastUpdateTime = now;
    const int32_t targetHappiness = std::min(happiness->happiness + prog->plusHappiness, Constants::MAX_PET_HAPPINESS);
    // A larger numActions shifts the odds towards coins. With chance 5, one action gives roll 5
    // (powerup), three give 15 (a life, if there is room) and six give 30 (coins).
    const int32_t roll = prog->numActions * chance;
    Utils::DebugLog("rand: %d = %d * %d", roll, chance, prog->numActions);

    Reward reward =
        RollReward(roll, happiness->randomSeed, gm->Lives(), gm->GetAvailablePowerupIds(), prog->rewardCoins);
    // A pet whose collect time is still zero gets a fixed booster in place of the rolled reward.
    // This must come before the next line overwrites the time. The seed has advanced all the same.
    if (pet->nextCollectTime == 0) reward = {Constants::REWARD_POWERUPS, Constants::POWERUP_BOOSTER1};
    pet->nextCollectTime = now + (info ? info->feedDelay : 0);
    Utils::DebugLog("Reward: %d, %d", reward.type, reward.param);
    // Clears just the bits given in petState and keeps the others: state 6 with petState 2 becomes
    // 4.
    if (pet->isUnlocked && (pet->state & petState) != 0) pet->state &= ~petState;

    // Everything the action earns is credited now, in the same save as the action itself: a quit during the
    // cutscene must lose nothing. Only the floating label and the cafe's refresh wait for the cutscene's end.
    gm->AddReward(reward.type, reward.param);
    happiness->happiness = targetHappiness;
    gm->SetPetHappiness(happiness);
    gm->UpdatePet(pet);
    auto action = std::make_shared<ActionData>(Constants::ACTION_PET_HAPPINESS_ACTION);
    action->intParam1 = petId;
    action->intParam2 = petState;
    ActionQueue::QueueAction(action);

    Utils::DebugLog("collect crackers");
    // The label only shows the action's cost. Without the template the action goes on without it.
    if (const Template* t = Template::Find("PetCollectCrackers")) {
        GameObject* label = t->Instantiate();
        label->SendMessage("Init", prog->actionCost);
        animatePetCollectText(label, petId);
    }
    int32_t cutscene = actionId;
    // The general play action stands for one of three cutscenes, picked at random; other action
    // ids are played as given. The seed is stored by now, so this pick does not shift the reward
    // sequence.
    if (actionId == Constants::PET_CRACKERS_ACTION_PLAY)
        cutscene = Utils::GetRandomItem(std::vector<int32_t>{Constants::PET_FREE_ACTION_FRISBEE,
                                                             Constants::PET_FREE_ACTION_FETCH_BALL,
                                                             Constants::PET_FREE_ACTION_BALL_NOSE});
    Utils::DebugLog("play cutscene %d", cutscene);
    Handle<MapManager> self(this);
    // The hub may be gone when the cutscene ends, hence the handle. The reward is captured only
    // for its label, as it has been credited already.
    cf->PlayPetCutscene(petId, cutscene, [self, petId, reward, callback] {
        MapManager* hub = self.get();
        if (hub == nullptr) return;
        if (const Template* t = Template::Find("PetCollectReward")) {
            GameObject* label = t->Instantiate();
            // Type and amount travel in one Vector2, type in x and amount in y, because the
            // message carries a single value.
            label->SendMessage("Init", Vector2(static_cast<float>(reward.type), static_cast<float>(reward.param)));
            hub->animatePetCollectText(label, petId);
        }
        GameManager* g = GameManager::Instance();
        // The pet's record is read again here, so the cafe shows changes made during the cutscene
        // as well.
        if (CafeController* c = hub->cafe.get())
            if (auto record = g->GetPet(petId))
                c->SetPet(petId, *record, g->GetPetAccessories(petId)->accessoriesActive);
        if (callback) callback(std::any());
    });
}

void MapManager::animatePetCollectText(GameObject* obj, int32_t petId) {
    CafeController* cf = cafe.get();
    Camera* gui = GUIManager::Instance()->GUICamera();
    if (obj == nullptr || cf == nullptr || gui == nullptr) return;
    Vector3 screen = cf->GetPetScreenPos(petId);
    screen.z = 1000.0f;
    const float vh = GUIManager::Instance()->VirtualHeight();
    // Offsets scale with the virtual height: at 1500 the label starts 150 above the pet and rises
    // another 100.
    const Vector3 start = gui->ScreenToWorldPoint(screen) + Vector3{0, vh / 10.0f, 0};
    const Vector3 end = start + Vector3{0, vh / 15.0f, 0};
    // The label is made transparent before it is placed, so it does not appear at full strength
    // before the fade in.
    GameUtils::SetSpritesTextsAlpha(obj, 0.0f);
    obj->setPosition(start);
    qQueue* q = qQueue::AddQueue(obj, false);
    q->AddTween(obj, qTweenParams::Build3(start, end, 3.0f, EaseType::linear, "qtuPosition", "qtcDestroy"));
    // Texts and sprites have separate alpha updates, so each fade is added once for either kind.
    // The fades in take 0.5 seconds and the fades out 1 second.
    q->AddTween(obj, qTweenParams::BuildF(0.0f, 1.0f, 0.5f, EaseType::easeOutSine, "qtuTextsAlpha"));
    q->AddTween(obj, qTweenParams::BuildF(0.0f, 1.0f, 0.5f, EaseType::easeOutSine, "qtuSpritesAlpha"), 1.5f);
    q->AddTween(obj, qTweenParams::BuildF(1.0f, 0.0f, 1.0f, EaseType::linear, "qtuTextsAlpha"));
    q->AddTween(obj, qTweenParams::BuildF(1.0f, 0.0f, 1.0f, EaseType::linear, "qtuSpritesAlpha"));
}

}  // namespace zb
