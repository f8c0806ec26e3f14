/*
 * Runs the window shown after a won level: it presents the result, records it and leads the player
 * back to the map. A "Show" event brings the result, and show() stores it, fills the content,
 * queues the timed steps and updates the player's records in one go. The ways out share the guard
 * left_, so one showing is left only once, and each can be put off until the map is ready.
 * isFirstUnlock is fixed before the records change and steers the later choices, from the
 * accessory offer to the unlock commands. Commands for the map travel as queued events addressed
 * to "MapManager".
 */
#include "level/EndGameWindow.h"
#include "config/PetAccessoryInfo.h"
#include "config/PetInfo.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/FacebookEvent.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/ActionData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/BigWindowStar.h"
#include "gui/GUIBuilder.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"
#include "gui/PetAccTutorial.h"
#include "gui/WindowCommand.h"
#include "level/InitScript.h"
#include "platform/AchievementsMgr.h"
#include "platform/AudioMgr.h"

namespace zb {
namespace {

void triggerWindow(const char* name, const char* action, bool animate = true) {
    WindowEvent e(name, action, 0.0f);
    e.animate = animate;
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(e);
}

// The name is overwritten here, which is why callers pass an empty one. The event is taken by
// value so that it can be moved on to the bus.
void queueMap(WindowEvent e) {
    e.name = "MapManager";
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

// The board's record, by value or shared; anything else is no level result.
std::optional<EndGameWindow::LevelDoneInfo> levelDoneInfoOf(const std::any& obj) {
    using Info = EndGameWindow::LevelDoneInfo;
    // The pointer form of any_cast gives null on another type instead of throwing. It matches
    // exact types only, so a shared pointer to a const record needs its own test. The result is a
    // copy, independent of the sender's object.
    if (const auto* v = std::any_cast<Info>(&obj)) return *v;
    if (const auto* p = std::any_cast<std::shared_ptr<Info>>(&obj); p && *p) return **p;
    if (const auto* c = std::any_cast<std::shared_ptr<const Info>>(&obj); c && *c) return **c;
    return std::nullopt;
}

}  // namespace

int32_t EndGameWindow::GetContOffset() {
    return EndGameContOffset();
}

// The same choice updateContent makes, without contOrigin. When Facebook is enabled the connect
// panel is hidden and the content takes its main place; otherwise it takes the place that goes
// with the panel.
float EndGameWindow::GetContPos() {
    return GameFlowServices::Instance().IsFacebookEnabled() ? windowContMain : windowContFbCont;
}

void EndGameWindow::Awake() {
    setTexts();
    EventManager::Instance()->AddListener(this, "WindowEvent");
}

// Runs twice for a window made by BuildOn: from Awake, when the labels are not linked yet and each
// test skips its line, and again once they exist.
void EndGameWindow::setTexts() {
    if (levelCompleteText) levelCompleteText->setText(T::_("You Win!"));
    if (scoreLabel) scoreLabel->setText(T::_("Score:"));
    if (nextText) nextText->setText(T::_("Next"));
    if (facebookText) facebookText->setText(T::_("Save progress!"));
    if (facebookButtonText) facebookButtonText->setText(T::_("Connect"));
}

void EndGameWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "Show") {
        const std::optional<LevelDoneInfo> info = levelDoneInfoOf(e->obj);
        if (!info) {
            LogError("EndGameWindow: \"Show\" without the level's result; ignored");
            // The window kind beside this has obeyed the show: an empty window goes again, one showing a win stays.
            if (!displaying_) {
                WindowEvent hide(kName, "Hide", 0.0f);
                hide.animate = false;
                EventManager::Instance()->TriggerEvent(hide);
            }
            return;
        }
        show(*info);
    } else if (e->action == "BandAidTutorial") {
        // Cloned here and not in bandAidTutorial, because waitForMap may make that method run a
        // second time. Both runs then use the one clone.
        bandAidObjClone = Handle<GameObject>(GameUtils::Clone(bandAidObj.get()));
        bandAidTutorial();
    }
}

// =========================================================================================================
// The show, all in one frame
// =========================================================================================================

void EndGameWindow::show(const LevelDoneInfo& info) {
    levelDoneInfo = info;
    // Opens the exits again: an earlier showing of the same window has left the guard taken.
    left_.Reset();
    displaying_ = true;
    // Must be read before updateLevelDone, which raises the stored stars to at least those of this
    // win. Read afterwards, a first clear would look like a replay.
    isFirstUnlock = GameManager::Instance()->GetLevel(info.mapId, info.levelId)->stars < Constants::MIN_STARS_CLEARED;
    // Goes before updateLevelDone, so the accessory step chosen inside it sees the pets as they
    // stand before CheckPetUnlocks is called.
    updateContent();
    updateLevelDone();
    GameManager::Instance()->UpdateStats();
    GUIUtils::HideBoardUI(true);
}

void EndGameWindow::updateContent() {
    const LevelDoneInfo& info = *levelDoneInfo;
    if (levelText) levelText->setText(Sprintf::s(T::_("Level %d"), info.levelId));
    const bool social = GameFlowServices::Instance().IsFacebookEnabled();
    if (GameObject* cont = windowCont.get()) {
        Vector3 p = cont->localPosition();
        // Set from constants and not added to the present y, so showing the window again does not
        // make the content drift.
        p.y = (social ? windowContMain : windowContFbCont) + contOrigin;
        cont->setLocalPosition(p);
    }
    if (GameObject* fb = facebookCont.get()) fb->SetActive(!social);

    // The buttons start at scale 0 and are grown by steps near the end of the queue, after the
    // stars.
    for (const auto& b : buttonConts)
        if (GameObject* g = b.get()) g->setLocalScale(Vector3::zero());
    if (GameObject* rays = radialRays.get()) {
        // The turn of an earlier showing may still be queued on the rays. The new one takes 15 s
        // for 360 degrees, 24 degrees a second, and ends at the angle where it began.
        qQueue::Stop(rays);
        qQueue* turn = qQueue::AddQueue(rays, true);
        turn->AddTween(rays, qTweenParams::BuildF(0.0f, 360.0f, 15.0f, EaseType::linear, "qtuLocalRotationZ"), 15.0f);
    }
    for (const auto& ps : particleSystems)
        if (ParticleSystem* p = ps.get()) p->Play();

    // One length, depending on the stars, serves both the score and the crackers count.
    const float t = CountUpTime(info.stars);
    if (scoreText) scoreText->setText("0");
    if (crackersText) crackersText->setText("0");
    // Forgets the badge of an earlier showing, so that a later clone cannot come from it.
    // markBandAid fills the handle again when its step runs.
    bandAidObj = nullptr;
    for (const auto& s : bigStars)
        if (BigWindowStar* star = s.get()) star->Deactivate();
    Utils::DebugLog("stars: %d, bandaid %d, bandaidcollected %b", info.stars, info.bandAid, info.bandAidCollected);

    if (info.stars > 1)
        ThreadsafeTimer::Add(gameObject())->Later(1.0f, Callback(this, [] {
                                                      AudioMgr::Instance().PlaySound("fireworks2");
                                                  }));
    buildQueue(t);
}

void EndGameWindow::buildQueue(float t) {
    const LevelDoneInfo& info = *levelDoneInfo;
    // Steps left from an earlier showing would otherwise go on against the new result.
    qQueue::Stop(gameObject());
    qQueue* q = qQueue::AddQueue(gameObject(), false);
    q->AddDelay(0.6f);
    if (GameObject* c = crackersCont.get()) c->SetActive(info.crackers > 0);
    if (info.crackers > 0) {
        // The steps run later, when levelDoneInfo may hold another result, so they capture the
        // handle and plain values and not the reference info.
        Handle<TextMesh> text = crackersText;
        const int32_t crackers = info.crackers;
        q->AddFunction([text, crackers, t] { GUIUtils::AnimateIntText(text.get(), 0, crackers, t, true); });
        // Credited now, not when the count reaches the step: leaving early must not lose them.
        GameManager::Instance()->AddReward(Constants::REWARD_CRACKERS, info.crackers);
    }
    {
        Handle<TextMesh> text = scoreText;
        const int32_t score = info.score;
        q->AddFunction([text, score, t] { GUIUtils::AnimateIntText(text.get(), 0, score, t, true); });
    }
    // Keeps i inside the three stars whatever the record says: 5 stars light three, and a negative
    // number lights none.
    const int32_t earned = std::clamp(info.stars, 0, 3);
    for (int32_t i = 0; i < earned; ++i) {
        // bandAid counts from 1 and the star index from 0. With bandAid 2 the mark is set at i =
        // 1, just before the second star lights up. With 2 stars and bandAid 3 no turn of the loop
        // matches, and the test after the loop marks index 2.
        if (info.bandAid == i + 1) q->AddFunction([this, i] { markBandAid(i); });
        q->AddFunction([i] { AudioMgr::Instance().PlaySound("game_star" + std::to_string(i + 1)); }, 0.01f);
        q->AddFunction(
            [this, i] {
                if (BigWindowStar* star = bigStars[static_cast<size_t>(i)].get()) star->Activate();
            },
            0.4f);
    }
    // A band aid on a star not earned still shows.
    if (info.stars < info.bandAid) q->AddFunction([this, b = info.bandAid] { markBandAid(b - 1); });
    // Placed after the stars and before the buttons. The instance and the record are looked up
    // when the step runs, since either may be absent by then.
    q->AddFunction([this] {
        if (GUITutorialCont* c = GUITutorialCont::Instance(); c && levelDoneInfo) c->OnGameEnded(*levelDoneInfo);
    });
    for (const auto& b : buttonConts)
        if (GameObject* g = b.get())
            q->AddTween(g, qTweenParams::BuildF(0.0f, 1.0f, 0.5f, EaseType::easeOutBack, "qtuLocalScale"), 0.2f);
    // Adds the last step, so the accessory window or the ad comes after the buttons have been
    // queued.
    addNewAccessoryStep(*q);
}

void EndGameWindow::markBandAid(int32_t starIndex) {
    // The board's star index comes from the level's table: one outside the three stars marks nothing.
    if (starIndex < 0 || starIndex >= static_cast<int32_t>(bigStars.size())) return;
    BigWindowStar* star = bigStars[static_cast<size_t>(starIndex)].get();
    if (star == nullptr) return;
    star->ActiveBandAid();
    // Remembered for closeWindow and the "BandAidTutorial" command, which clone this object to
    // hand it to the map.
    if (BaseSprite* badge = star->bandAidSprite.get()) bandAidObj = Handle<GameObject>(badge->gameObject());
}

// Adds exactly one closing step: the new accessory window if there is an accessory for an unlocked
// pet, otherwise the video ad. The choice is made now; only the showing waits for the queue.
void EndGameWindow::addNewAccessoryStep(qQueue& queue) {
    const int32_t levelId = levelDoneInfo->levelId;
    int32_t petId = -1, accessoryId = -1;
    const auto pets = GameUtils::ReadableTable(&Constants::getPETSList);
    if (pets && isFirstUnlock) {
        for (const auto& pet : *pets) {
            if (!pet || !pet->accessories) continue;
            for (const auto& acc : *pet->accessories) {
                // The search does not stop at a match, so the last one wins: if pets 2 and 4 both
                // had an accessory for this level, pet 4 would be chosen.
                if (acc && acc->level == levelId) {
                    petId = pet->id;
                    accessoryId = acc->id;
                }
            }
        }
    }
    // Used when the search found nothing. While the accessories tutorial is active, the first
    // pet's first accessory is offered on its own level or a later one, and also on a replay: with
    // that accessory at level 5, winning level 7 qualifies.
    if (petId < 0 && isAccessoriesTutorialActive && isAccessoriesTutorialActive()) {
        auto first = GameUtils::GetPetAccessory(1, 1);
        if (first && levelId >= first->level) {
            petId = 1;
            accessoryId = 1;
        }
    }
    // The test on petId comes first, so GetPet is not asked for the -1 that means no match. An
    // accessory of a pet still locked is passed over for the ad.
    if (petId > 0 && GameManager::Instance()->GetPet(petId)->isUnlocked) {
        queue.AddFunction([petId, accessoryId] {
            WindowEvent e("NewAccessoryWindow", "Show", true, petId, accessoryId, Callback());
            if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(e);
        });
    } else {
        queue.AddFunction([] { GameFlowServices::Instance().ShowVideoAd(); });
    }
}

void EndGameWindow::updateLevelDone() {
    const LevelDoneInfo& info = *levelDoneInfo;
    GameManager* gm = GameManager::Instance();
    // The maxima are worked out on a copy, which UpdateLevel then hands back to the manager.
    auto best = gm->GetLevel(info.mapId, info.levelId)->Copy(info.mapId);
    // Stars and score improve independently. A stored 3 stars with 5000 points and a new 2 stars
    // with 6000 become 3 stars with 6000, a pair that no single run need have reached.
    best->stars = std::max(best->stars, info.stars);
    best->score = std::max(best->score, info.score);
    gm->UpdateLevel(best);

    auto done = std::make_shared<ActionData>(Constants::ACTION_LEVEL_COMPLETED);
    done->intParam1 = info.mapId;
    done->intParam2 = info.levelId;
    // The action carries the best values so far, whereas the leaderboard and LevelDone below
    // receive the score of this run.
    done->intParam3 = best->stars;
    done->intParam4 = best->score;
    GameFlowServices::Instance().SendAction(done);

    // A win adds one life and never lifts the count above the maximum.
    if (gm->Lives() < Constants::MAX_LIVES) gm->SetLives(gm->Lives() + 1);

    gm->CheckPetUnlocks();
    GameUtils::SetGameActive(false);
    if (EventManager* bus = EventManager::Instance())
        bus->TriggerEvent(ValueUpdateEvent(ValueUpdateEvent::MAP, true, 0, 0));

    AchievementsMgr::Instance().SetLeaderboardScore("leaderboard_level", info.levelId);
    AchievementsMgr::Instance().SetLeaderboardScore("leaderboard_score", info.score);
    AchievementsMgr::Instance().SetAchievementProgress("level_" + std::to_string(info.levelId), 1, 1);

    auto table = GameUtils::GetLevel(info.mapId, info.levelId);
    GameFlowServices::Instance().LevelDone({{"mapId", std::to_string(info.mapId)},
                                            {"levelId", std::to_string(info.levelId)},
                                            {"version", std::to_string(table ? table->version : 0)},
                                            {"try", std::to_string(info.tryNo)},
                                            {"firstUnlock", isFirstUnlock ? "true" : "false"},
                                            {"score", std::to_string(info.score)},
                                            {"stars", std::to_string(info.stars)},
                                            {"powerups", std::to_string(info.powerups)},
                                            {"difficultyHistory", Sprintf::s("%f", gm->DifficultyHistory())}});
    // Only the first clear counts towards the difficulty history; replays leave it as it is. This
    // comes after UpdateLevel, so the tries are read from the updated record.
    if (isFirstUnlock) updateDifficulty();
}

void EndGameWindow::updateDifficulty() {
    const LevelDoneInfo& info = *levelDoneInfo;
    auto level = GameUtils::GetLevel(info.mapId, info.levelId);
    if (!level) {
        LogWarning(Sprintf::s("EndGameWindow: level %d of map %d is not in the tables; difficulty unchanged",
                              info.levelId, info.mapId));
        return;
    }
    GameManager* gm = GameManager::Instance();
    // The B difficulty only where the level has variants, as every other tuning number of the level.
    const int32_t d = std::max(1, GameUtils::GetLevelDifficulty(*level));
    const int32_t tries = gm->GetLevel(info.mapId, info.levelId)->tries;
    // How many more tries the player needed than the level's difficulty number, negative for
    // fewer. The limit keeps one very long struggle from swamping the history.
    const float e = static_cast<float>(
        std::clamp(tries - d, -Constants::DIFFICULTY_HISTORY_MAX_DIFF, Constants::DIFFICULTY_HISTORY_MAX_DIFF));
    const float w = Constants::DIFFICULTY_HISTORY_WEIGHT;
    // A moving average: the newest level gets the weight w and all earlier ones share the rest.
    // With a weight of 0.2, a history of 1.0 and 5 tries against a difficulty of 3, e is 2 and h
    // is 0.4 + 0.8 = 1.2, before the final limit.
    const float h = e * w + gm->DifficultyHistory() * (1.0f - w);
    gm->SetDifficultyHistory(std::clamp(h, -Constants::DIFFICULTY_HISTORY_MAX, Constants::DIFFICULTY_HISTORY_MAX));
}

// =========================================================================================================
// Leaving
// =========================================================================================================

bool EndGameWindow::waitForMap(void (EndGameWindow::*again)()) {
    Handle<EndGameWindow> self(this);
    const bool wait = InitScript::CheckInitMap([self, again] {
        if (EndGameWindow* w = self.get()) (w->*again)();
    });
    if (!wait) return false;
    triggerWindow("LoadingText", "Show");
    hideSelf();
    return true;
}

void EndGameWindow::hideSelf() {
    triggerWindow(kName, "Hide");
}

void EndGameWindow::Next() {
    // The order of the tests matters: an exit already taken, or a window without a result, stops
    // before waitForMap can show the loading text.
    if (left_.Taken() || !levelDoneInfo || waitForMap(&EndGameWindow::Next)) return;
    closeWindow(true);
}

// Leaves without going on to the next level. A first clear still sends its unlock command, with
// the show-next flag at 0.
void EndGameWindow::Close() {
    if (left_.Taken() || !levelDoneInfo || waitForMap(&EndGameWindow::Close)) return;
    closeWindow(false);
}

void EndGameWindow::Replay() {
    if (left_.Taken() || !levelDoneInfo || waitForMap(&EndGameWindow::Replay)) return;
    // Done here because this exit does not pass through closeWindow, which takes the guard for
    // Next, Close and ConnectFacebook.
    left_.Take();
    displaying_ = false;
    GUIUtils::ReturnToMap();
    hideSelf();
    GUIUtils::ShowSelectLevel(levelDoneInfo->mapId, levelDoneInfo->levelId, true);
    deinitCont();
}

void EndGameWindow::ConnectFacebook() {
    if (left_.Taken() || !levelDoneInfo || waitForMap(&EndGameWindow::ConnectFacebook)) return;
    // Closing first puts the map's commands for this win on the queue ahead of the registration
    // request.
    closeWindow(false);
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(FacebookEvent(FacebookEvent::REGISTER));
}

// Expects a stored result and a guard not yet taken, both tested by its callers. It picks at most
// one map command, and the band aid case comes before the plain unlock.
void EndGameWindow::closeWindow(bool showNext) {
    left_.Take();
    displaying_ = false;
    const LevelDoneInfo& info = *levelDoneInfo;
    GUIUtils::ReturnToMap();
    hideSelf();
    auto next = GameUtils::GetNextLevel(info.mapId, info.levelId);
    if (info.bandAidCollected) {
        Utils::DebugLog("bandaid collected %d", info.bandAid);
        auto pet = GameUtils::GetPetFromLevelId(info.levelId);
        const bool unlockNext = next && isFirstUnlock;
        // The numbers are the pet (0 if none), the level, whether that level is newly unlocked,
        // and whether to go on to it. A first clear of level 7 followed by level 8 sends 8 and 1;
        // a replay sends 7 and 0.
        WindowEvent e("", "UnlockPet", pet ? pet->id : 0, unlockNext ? next->id : info.levelId, unlockNext ? 1 : 0,
                      showNext ? 1 : 0);
        // A clone is sent because deinitCont deactivates the stars half a second later, while the
        // map still has to work with the band aid.
        e.gameObj = Handle<GameObject>(GameUtils::Clone(bandAidObj.get()));
        queueMap(std::move(e));
    } else {
        Utils::DebugLog("bandaid not collected");
        // Without a collected band aid three cases remain. A first clear unlocks the next level,
        // and a replay left through Next moves there and opens its selection unless a nag popup
        // was shown instead. Anything else, such as the map's last level, sends no command.
        if (next && isFirstUnlock) {
            Utils::DebugLog("unlock level %d", next->id);
            queueMap(WindowEvent("", "UnlockLevel", next->id, showNext ? 1 : 0, 0, 0));
        } else if (next && showNext) {
            Utils::DebugLog("shownext %d", next->id);
            queueMap(WindowEvent("", "MoveToLevel", next->id, 0, 0, 0));
            if (!GUIUtils::ShowNagPopup()) GUIUtils::ShowSelectLevel(info.mapId, next->id, true);
        }
    }
    deinitCont();
}

void EndGameWindow::bandAidTutorial() {
    // The same guards as the button exits, though this one is started by an event. When the map is
    // not ready the method runs again later, with bandAidObjClone already filled.
    if (left_.Taken() || !levelDoneInfo || waitForMap(&EndGameWindow::bandAidTutorial)) return;
    left_.Take();
    displaying_ = false;
    const LevelDoneInfo& info = *levelDoneInfo;
    auto pet = GameUtils::GetPetFromLevelId(info.levelId);
    auto next = GameUtils::GetNextLevel(info.mapId, info.levelId);
    // On the map's last level there is no next one: the pet is unlocked on this level, as "UnlockPet" does.
    WindowEvent e("", "UnlockPetTutorial", pet ? pet->id : 0, next ? next->id : info.levelId, isFirstUnlock ? 1 : 0, 0);
    e.gameObj = bandAidObjClone;
    queueMap(std::move(e));
    GUIUtils::ReturnToMap();
    hideSelf();
    deinitCont();
}

void EndGameWindow::deinitCont() {
    GUIUtils::ShowMapUI(true);
    // The wait leaves the stars lit while the window goes away. updateContent clears them again on
    // the next show, before any star step is queued.
    ThreadsafeTimer::Add(gameObject())->Later(0.5f, Callback(this, [this] {
                                                  for (const auto& s : bigStars)
                                                      if (BigWindowStar* star = s.get()) star->Deactivate();
                                              }));
}

// =========================================================================================================
// Layout
// =========================================================================================================

EndGameWindow* EndGameWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    return BuildOn(*GameObject::Create(kName, parent), bg);
}

// The dimming object is looked up each time the template builds a window, not at registration, so
// it may be created in between. If there is none, the window is built without it.
void EndGameWindow::RegisterTemplate() {
    Template::Register(kName, [](GameObject& root) {
        GameObject* dim = GameObject::FindGlobal("WindowBg");
        BuildOn(root, dim ? dim->GetComponent<GUIWindowBg>() : nullptr);
    });
}

EndGameWindow* EndGameWindow::BuildOn(GameObject& object, GUIWindowBg* bg) {
    // The accessories tutorial answers for itself; a test may have put its own answer in first.
    if (!isAccessoriesTutorialActive) isAccessoriesTutorialActive = &PetAccTutorial::IsAccessoriesTutorialActive;
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {900, 1200};
    spec.z = -300.0f;
    GUIWindow* w = GUIBuilder::WindowOn(object, spec, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    // Close leaves through the window's own path (the map's commands), not only by hiding.
    if (UIItem* close = w->closeButton.get()) close->SendMessageOnClickMethodName = "Close";

    auto* win = root->AddComponent<EndGameWindow>();
    const Color dark{0.45f, 0.25f, 0.1f, 1.0f};
    GameObject* content = GameObject::Create("Content", cont);
    win->windowCont = Handle<GameObject>(content);
    // The content's place is given on the design screen; here it hangs below the window's centre.
    win->contOrigin = 960.0f;
    win->shakeCont = Handle<GameObject>(content);

    GameObject* rays = GameObject::Create("Rays", content);
    rays->setLocalPosition({0, 150, 5});
    win->radialRays = Handle<GameObject>(rays);
    win->levelCompleteText = Handle<TextMesh>(GUIBuilder::Text("YouWin", "", content, {0, 390, -2}, 72.0f, dark));
    win->levelText = Handle<TextMesh>(GUIBuilder::Text("Level", "", content, {0, 310, -2}, 48.0f, dark));
    // The stars stand at x = -240, 0 and 240, so index 0 is the left one and the queue lights them
    // from left to right.
    for (int32_t i = 0; i < 3; ++i)
        win->bigStars[static_cast<size_t>(i)] = Handle<BigWindowStar>(
            BigWindowStar::Build(content, {-240.0f + 240.0f * static_cast<float>(i), 150, -4}, 180));
    win->scoreLabel = Handle<TextMesh>(GUIBuilder::Text("ScoreLabel", "", content, {-120, -10, -2}, 48.0f, dark));
    win->scoreText = Handle<TextMesh>(GUIBuilder::Text("Score", "0", content, {120, -10, -2}, 56.0f, dark));
    // Label and value hang under one object, so buildQueue can hide the whole row when no crackers
    // were won.
    GameObject* crackers = GameObject::Create("Crackers", content);
    crackers->setLocalPosition({0, -100, -2});
    win->crackersCont = Handle<GameObject>(crackers);
    GUIBuilder::Text("Label", "Crackers", crackers, {-120, 0, 0}, 40.0f, dark);
    win->crackersText = Handle<TextMesh>(GUIBuilder::Text("Value", "0", crackers, {120, 0, 0}, 48.0f, dark));
    GameObject* sparks = GameObject::Create("Fireworks", content);
    sparks->setLocalPosition({0, 150, -6});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->startColor = {1.0f, 0.8f, 0.3f, 1.0f};
    win->particleSystems.emplace_back(ps);

    // The holder, not the button, goes into buttonConts and gets scaled, which leaves the button's
    // own scale alone. The order of the calls is the order of appearing: Next, then Replay. The
    // Facebook panel is not in that list and is only switched on or off.
    auto buttonCont = [&](const char* name, const char* label, Vector3 at, const char* method) {
        GameObject* holder = GameObject::Create(name, content);
        holder->setLocalPosition(at);
        UIItem* b = GUIBuilder::Button("Button", label, holder, {0, 0, -3}, {320, 120}, root, method);
        win->buttonConts.emplace_back(holder);
        return b;
    };
    UIItem* next = buttonCont("NextCont", "", {170, -250, 0}, "Next");
    win->nextText = Handle<TextMesh>(GUIBuilder::LabelOf(next));
    buttonCont("ReplayCont", "Replay", {-170, -250, 0}, "Replay");

    GameObject* fb = GameObject::Create("Facebook", content);
    fb->setLocalPosition({0, -420, 0});
    win->facebookCont = Handle<GameObject>(fb);
    win->facebookText = Handle<TextMesh>(GUIBuilder::Text("Text", "", fb, {0, 50, -2}, 40.0f, dark));
    UIItem* connect = GUIBuilder::Button("Connect", "", fb, {0, -50, -3}, {320, 100}, root, "ConnectFacebook",
                                         {0.25f, 0.4f, 0.8f, 1.0f});
    win->facebookButtonText = Handle<TextMesh>(GUIBuilder::LabelOf(connect));
    // The texts were made after the component woke.
    win->setTexts();
    return win;
}

}  // namespace zb
