// The pet action panel through the scripted pointer: which action it offers, the drag of an icon onto the pet, the
// crackers it takes (and the shop when they are too few), the drag actions' progress, finish and abort, the
// tutorials' hold on closing, and the pet record it leaves beside the hub's.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/PetsProgInfo.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIProgressBar.h"
#include "level/TutorialHooks.h"
#include "meta/PetUI.h"
#include "tests/gui/FlowFixture.h"

namespace zb::test {
namespace {

using C = Constants;

// The hub's side of the paid action as far as the panel sees it: the pet stored with its next feeding time and its
// need cleared, and the completion kept for the test to run (the cutscene's end).
class HubDouble : public SafeEventListener {
  public:
    // The callbacks the panel handed over with its events, in order of arrival. They stay here
    // until Finish() runs them, so a test can look at the state while the cutscene is still
    // "playing".
    std::vector<Callback> pending;
    int32_t storedTime = 777;
    void Awake() override { EventManager::Instance()->AddListener(this, "WindowEvent"); }
    // Only events addressed to "MapManager" count. For the paid action, param is the pet's id and
    // param3 a mask of the needs to clear; with needs 1 and 2 set, a mask of 1 leaves only 2. The
    // record is stored before the callback is queued, so the panel's completion already finds the
    // new record.
    void HandleEvent(const IEvent& evt) override {
        const auto* e = dynamic_cast<const WindowEvent*>(&evt);
        if (!e || e->name != "MapManager") return;
        if (e->action == "PetCrackersAction") {
            GameManager* gm = GameManager::Instance();
            auto pet = gm->GetPet(e->param);
            pet->nextCollectTime = storedTime;
            pet->state &= ~e->param3;
            gm->UpdatePet(pet);
            pending.push_back(e->callback);
        } else if (e->action == "PlayPetCutscene" && e->callback) {
            pending.push_back(e->callback);
        }
    }
    // Runs what the hub would run at a cutscene's end. The list is emptied first, so a callback
    // that triggers another hub event adds to a fresh list instead of growing the one being
    // walked; that new callback waits for the next Finish(). Empty callbacks are skipped, because
    // the paid action queues its callback without checking it.
    void Finish() {
        auto run = std::exchange(pending, {});
        for (auto& cb : run)
            if (cb) cb(std::any());
    }
};

// Each test starts with pet 1 unlocked and hungry, 100 crackers and a closed panel. A test that
// needs another state calls SetPet before Show, as the panel picks its action when it is shown.
class PetUITest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        ForScreen(1080, 1920);
        WritePets({{1, {{2, 1}}}, {2, {{3, 1}}}});
        auto list = std::make_shared<std::vector<std::shared_ptr<C::PetsProgInfo>>>();
        list->push_back(std::make_shared<C::PetsProgInfo>(100, 1, 30, 100, 250));
        BJSerializer ser;
        C::PetsProgInfo::BinarySerializeList(ser, list);
        WriteResource("Constants_PET_PROGRESSION", ser.Bytes());
        // The table may still be cached from an earlier test in the same process, so the cache is
        // dropped after the new resource is written and before the panel is built.
        C::clearPET_PROGRESSIONCache();
        // The hooks and their notices are static and outlive a test, so they are cleared here and
        // again in TearDown.
        TutorialHooks::Clear();

        // A camera named as the map's looks at the pet from straight in front: the pet is in the screen's middle.
        GameObject* mapCam = GameObject::Create("MapController");
        mapCam->setLocalPosition({0, 0, -10});
        mapCam->AddComponent<Camera>()->orthographic = false;
        pet = GameObject::Create("Pet1Model");
        hubDouble = GameObject::Create("MapManager")->AddComponent<HubDouble>();
        ui = PetUI::Build(gui);
        SetPet(1, C::PET_STATE_HUNGRY);
        // Enough for the paid actions below, which take 30 each: 100 becomes 70. Tests about a
        // short balance set their own amount.
        gm->data.crackers = 100;
        Frames(1);
    }
    void TearDown() override {
        TutorialHooks::Clear();
        FlowTest::TearDown();
    }

    // The state is assigned, not merged with the old one, so a pet with several needs must get all
    // its bits in one call.
    void SetPet(int32_t id, int32_t state, bool unlocked = true) {
        auto p = gm->GetPet(id);
        p->isUnlocked = unlocked;
        p->state = state;
        gm->UpdatePet(p);
    }
    // The target name is overwritten, so whatever name the event was made with, it goes to the
    // panel.
    static void Send(WindowEvent e) {
        e.name = PetUI::kName;
        EventManager::Instance()->TriggerEvent(std::move(e));
    }
    static void Send(const char* action, int32_t param = 0, int32_t param2 = 0) {
        Send(WindowEvent(PetUI::kName, action, param, param2, 0, 0));
    }
    // Opens the panel and then forgets the messages and notices of the opening, so Hub() and
    // Noticed() report only what the test does afterwards. A test about the opening itself has to
    // send "Show" directly.
    void Show(int32_t id = 1) {
        Send(WindowEvent(PetUI::kName, "Show", id, pet, true));
        Frames(30);  // the icons pop in
        bus->Clear();
        TutorialHooks::notices.clear();
    }
    GameObject* Icon(const char* name) const {
        GameObject* g = ui->gameObject()->FindDeep(name);
        EXPECT_NE(g, nullptr) << name;
        return g;
    }
    // The screen point of the panel's middle collider, used as the place to drop an icon on the
    // pet.
    Vector2 Middle() const { return ScreenOf(ui->midCollider->gameObject()); }
    // A press on `from`, even moves to `to` over `steps` frames, then (when `release`) the finger lifted there.
    void Drag(Vector2 from, Vector2 to, int32_t steps, bool release = true) {
        // The script starts at the current frame f. With 12 steps the press is at f, the moves at
        // f+1 to f+12 and the release at f+13, so steps + 2 = 14 frames play all of it. Without a
        // release the finger stays down after the call, and the test must end the touch with
        // Release().
        const int32_t f = runner->frame();
        std::vector<ScriptedInput> script{{ScriptedInput::Press, f, 0, from}};
        // The last move has i == steps and lands exactly on the target; with 12 steps the third
        // one is a quarter of the way. The cast keeps the division from being done in integers,
        // which would give 0 until the last step.
        for (int32_t i = 1; i <= steps; ++i)
            script.push_back({ScriptedInput::Move, f + i, 0, from + (to - from) * (static_cast<float>(i) / steps)});
        if (release) script.push_back({ScriptedInput::Release, f + steps + 1, 0, to});
        runner->Script(std::move(script));
        Frames(steps + 2);
    }
    void Release(Vector2 at) {
        runner->Script({{ScriptedInput::Release, runner->frame(), 0, at}});
        Frames(2);
    }
    // The messages sent to the hub, in order and without the "MapManager:" prefix. Comparing the
    // whole list therefore also proves that nothing else was sent.
    std::vector<std::string> Hub() const { return bus->To("MapManager"); }
    // Notices are kept as text with their argument, such as "PetSelected(0)", so only those with
    // argument 0 are found.
    bool Noticed(const std::string& moment) const {
        const auto& n = TutorialHooks::notices;
        return std::find(n.begin(), n.end(), moment + "(0)") != n.end();
    }
    bool Shown() const { return ui->isShown; }

    PetUI* ui = nullptr;
    GameObject* pet = nullptr;
    HubDouble* hubDouble = nullptr;
};

// ------------------------------------------------------------------------------------------------ opening

TEST_F(PetUITest, OffersOnlyTheFirstNeedOrTheFreeActions) {
    // The state is a set of bits and the rows add needs one at a time to show their rank: unhappy
    // alone offers play, dirty outranks unhappy, and hungry outranks both. With no need at all the
    // free actions are offered.
    struct Case {
        int32_t state;
        int32_t action;
        bool paid;
    } cases[] = {
        {C::PET_STATE_NONE, 0, false},
        {C::PET_STATE_UNHAPPY, C::PET_CRACKERS_ACTION_PLAY, true},
        {C::PET_STATE_DIRTY | C::PET_STATE_UNHAPPY, C::PET_CRACKERS_ACTION_WASH, true},
        {C::PET_STATE_HUNGRY | C::PET_STATE_DIRTY | C::PET_STATE_UNHAPPY, C::PET_CRACKERS_ACTION_FEED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetPet(1, c.state);
        // Sent directly and not through Show(), which would clear the HardLockCafe message and the
        // PetSelected notice checked below.
        Send(WindowEvent(PetUI::kName, "Show", 1, pet, true));
        EXPECT_TRUE(Shown());
        EXPECT_EQ(ui->isPaidAction, c.paid);
        // Without a need there is no single offered action, so actionId is compared only for the
        // paid rows and the 0 in the first row is not used.
        if (c.paid) {
            EXPECT_EQ(ui->actionId, c.action);
        }
        EXPECT_EQ(ui->freeActionsCont->activeSelf(), !c.paid);
        EXPECT_EQ(ui->paidAction->gameObject()->activeSelf(), c.paid);
        EXPECT_FALSE(ui->progressCont->activeSelf());
        Frames(30);
        // The panel stands at the pet (the middle of the screen) and its icons have popped in.
        EXPECT_NEAR(ui->gameObject()->position().x, 0.0f, 1.0f);
        EXPECT_NEAR(ui->gameObject()->position().y, 0.0f, 1.0f);
        GameObject* icon = c.paid ? ui->paidAction->gameObject() : ui->freeActions[0]->gameObject();
        EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
        EXPECT_TRUE(bus->Has("MapManager:HardLockCafe(0,0,0,0)"));
        Send("Hide");
        EXPECT_FALSE(Shown());
        // The panel counts as closed at once, but its leaving the screen is checked only after
        // these frames.
        Frames(20);
        EXPECT_LT(ui->gameObject()->position().x, -9000.0f);  // off screen
        // Makes the next round hear its own HardLockCafe. The notices are not cleared, so the
        // check after the loop looks at all four rounds together.
        bus->Clear();
    }
    EXPECT_TRUE(Noticed("PetSelected"));
}

TEST_F(PetUITest, ASecondShowAndTheCommandsOfAClosedPanelAreIgnored) {
    for (const char* a : {"Hide", "Progress", "CancelProgress", "ProgressDone"}) Send(a, 103, 104);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Hub().empty());
    Show(1);
    // Pet 2 is given a different need on purpose: had the second "Show" been obeyed, the action
    // would have changed to washing as well as the pet's id.
    SetPet(2, C::PET_STATE_DIRTY);
    Send(WindowEvent(PetUI::kName, "Show", 2, pet, true));
    EXPECT_EQ(ui->petId, 1);
    EXPECT_EQ(ui->actionId, C::PET_CRACKERS_ACTION_FEED);
    // The queries answer.
    std::optional<bool> shown;
    std::optional<int32_t> id;
    // The queries answer through the callback before TriggerEvent returns. The any_cast types must
    // match exactly, bool here and int32_t for the id, or it throws. The optionals tell a missing
    // answer from false or 0.
    Send(WindowEvent(PetUI::kName, "IsShown", Callback([&](const std::any& v) { shown = std::any_cast<bool>(v); })));
    Send(WindowEvent(PetUI::kName, "GetPetId", Callback([&](const std::any& v) { id = std::any_cast<int32_t>(v); })));
    EXPECT_EQ(shown, true);
    EXPECT_EQ(id, 1);
}

// ------------------------------------------------------------------------------------------------ paid actions

TEST_F(PetUITest, DraggingTheFeedIconOntoThePetPaysAndStartsTheHubsAction) {
    Show(1);
    GameObject* icon = ui->paidAction->gameObject();
    // Taken before the drag, because the icon follows the finger and must be back at this exact
    // place afterwards.
    const Vector3 origin = icon->localPosition();
    Drag(ScreenOf(icon), Middle(), 12);
    EXPECT_EQ(gm->Crackers(), 70);
    // Feeding happens on the drop, so this is the only message: pet 1, action 11 and the need to
    // clear, 1. The drag actions further down send EnablePetDragging and PlayPetCutscene first.
    EXPECT_EQ(Hub(), (std::vector<std::string>{"PetCrackersAction(1,11,1,0)"}));
    EXPECT_TRUE(Noticed("PetActionStarted"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(icon->localPosition(), origin);
    EXPECT_FLOAT_EQ(icon->localScale().x, 0.0f);
    // The cutscene's end brings the cafe back with the panel for the pet.
    bus->Clear();
    // The cafe is unlocked and the panel restored by the callback that went with the action, so
    // neither message may come before this call.
    hubDouble->Finish();
    Frames(1);
    EXPECT_EQ(Hub(), (std::vector<std::string>{"HardUnlockCafe(0,0,0,0)", "RestorePetUI(1,0,0,0)"}));
    EXPECT_TRUE(Noticed("PetActionFinished"));
}

TEST_F(PetUITest, LettingGoBeforeThePetReturnsTheIconAndPaysNothing) {
    Show(1);
    GameObject* icon = ui->paidAction->gameObject();
    const Vector3 origin = icon->localPosition();
    const Vector2 from = ScreenOf(icon);
    // Goes 30% of the way to the pet and lets go there, short of the drop target.
    Drag(from, from + (Middle() - from) * 0.3f, 6);
    Frames(1);
    EXPECT_FALSE(ui->isMoving);
    Frames(15);  // 0.2 s back
    EXPECT_NEAR((icon->localPosition() - origin).magnitude(), 0.0f, 0.01f);
    EXPECT_EQ(gm->Crackers(), 100);
    EXPECT_TRUE(Hub().empty());
    EXPECT_TRUE(Shown());
}

TEST_F(PetUITest, TooFewCrackersOpenTheShopAndTheShopsAnswerPaysWhenItCan) {
    // Below the price of 30, so the drop cannot be paid. It is set before the panel opens.
    gm->data.crackers = 10;
    Show(1);
    Callback shop;
    // The shop is a window of its own; the test holds its answer.
    struct ShopDouble : SafeEventListener {
        Callback* got = nullptr;
        std::string category;
        void HandleEvent(const IEvent& evt) override {
            const auto* e = dynamic_cast<const WindowEvent*>(&evt);
            if (e && e->name == "BuyCrackersWindow" && e->action == "Show") {
                *got = e->callback;
                category = e->category;
            }
        }
    };
    auto* shopDouble = GameObject::Create("Shop")->AddComponent<ShopDouble>();
    // HandleEvent writes through this pointer without checking it, so it must be set before the
    // listener is registered on the next line.
    shopDouble->got = &shop;
    EventManager::Instance()->AddListener(shopDouble, "WindowEvent");

    Drag(ScreenOf(ui->paidAction->gameObject()), Middle(), 12);
    // An ASSERT, because the lines below call the callback and cannot go on without one.
    ASSERT_TRUE(static_cast<bool>(shop));
    EXPECT_EQ(shopDouble->category, "pet");
    EXPECT_EQ(gm->Crackers(), 10);
    EXPECT_TRUE(Hub().empty());
    EXPECT_TRUE(Shown());
    // Closed without buying: nothing.
    shop(std::any());
    EXPECT_TRUE(Hub().empty());
    // Bought enough this time: the action is paid now.
    gm->data.crackers = 40;
    // The same answer is called a second time. It looks at the balance at the moment of the call,
    // so 10 crackers did nothing before, while 40 pay the action and leave 10.
    shop(std::any());
    EXPECT_EQ(gm->Crackers(), 10);
    EXPECT_EQ(Hub(), (std::vector<std::string>{"PetCrackersAction(1,11,1,0)"}));
}

TEST_F(PetUITest, TheWashIsPaidOnlyWhenItsProgressCompletesAndACancelledOneIsFree) {
    SetPet(1, C::PET_STATE_DIRTY);
    Show(1);
    // The finger stays down: washing is done while dragging, and reaching the pet only starts it.
    // Nothing is paid at this point.
    Drag(ScreenOf(ui->paidAction->gameObject()), Middle(), 12, false);
    EXPECT_TRUE(ui->isAction);
    EXPECT_TRUE(ui->progressCont->activeSelf());
    EXPECT_EQ(Hub(), (std::vector<std::string>{"EnablePetDragging(1,12,0,0)", "PlayPetCutscene(1,12,0,0)"}));
    EXPECT_TRUE(Noticed("PetActionDragStarted"));
    EXPECT_EQ(gm->Crackers(), 100);
    // The progress bar runs to the value reported.
    Send(WindowEvent(PetUI::kName, "Progress", 0.4f));
    Frames(20);
    EXPECT_NEAR(ui->progressBar->Value(), 0.4f, 1e-4f);

    // Lifted too early: the cancel cutscene, free, and the panel waits for another try.
    bus->Clear();
    // The parameter is the cutscene to play for the cancel; it reaches the hub as 103. It is sent
    // while the finger is still down, and the release that follows must add no message of its own.
    Send("CancelProgress", C::PET_ACTION_VIRTUAL_WASH_CANCEL);
    Release(Middle());
    EXPECT_EQ(Hub(), (std::vector<std::string>{"PlayPetCutscene(1,103,0,0)"}));
    EXPECT_TRUE(Noticed("PetActionCancelProgress"));
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(ui->progressCont->activeSelf());
    EXPECT_EQ(gm->Crackers(), 100);

    // Again, to the end: paid with the final cutscene's id passed on unchanged.
    bus->Clear();
    // Dragging the same icon again without a new "Show" proves that the cancelled try left the
    // panel usable.
    Drag(ScreenOf(ui->paidAction->gameObject()), Middle(), 12, false);
    // Two cutscene ids travel with the completion: the first is used when the wash is paid, the
    // second when it cannot be, as the next test shows.
    Send("ProgressDone", C::PET_ACTION_VIRTUAL_WASH_FINAL, C::PET_ACTION_VIRTUAL_WASH_CANCEL);
    Release(Middle());
    EXPECT_EQ(gm->Crackers(), 70);
    EXPECT_FALSE(Shown());
    const auto hub = Hub();
    ASSERT_FALSE(hub.empty());
    // Only the last message is compared, since the drag has already sent its own. The action is
    // now 101, the final cutscene, instead of the 12 that started the wash.
    EXPECT_EQ(hub.back(), "PetCrackersAction(1,101,2,0)");
}

TEST_F(PetUITest, AWashFinishedWithoutCrackersEndsAsACancelWhenTheShopSellsNothing) {
    SetPet(1, C::PET_STATE_DIRTY);
    gm->data.crackers = 5;
    Show(1);
    Callback shop;
    struct ShopDouble : SafeEventListener {
        Callback* got = nullptr;
        void HandleEvent(const IEvent& evt) override {
            const auto* e = dynamic_cast<const WindowEvent*>(&evt);
            if (e && e->name == "BuyCrackersWindow") *got = e->callback;
        }
    };
    auto* shopDouble = GameObject::Create("Shop")->AddComponent<ShopDouble>();
    shopDouble->got = &shop;
    EventManager::Instance()->AddListener(shopDouble, "WindowEvent");
    // The balance is already too low here, yet the wash may start and run to its end; the missing
    // crackers matter when it is to be paid.
    Drag(ScreenOf(ui->paidAction->gameObject()), Middle(), 12, false);
    Send("ProgressDone", C::PET_ACTION_VIRTUAL_WASH_FINAL, C::PET_ACTION_VIRTUAL_WASH_CANCEL);
    Release(Middle());
    ASSERT_TRUE(static_cast<bool>(shop));
    bus->Clear();
    // The shop answers with the balance still at 5, which counts as a refusal.
    shop(std::any());
    Frames(1);
    // The cancel cutscene is the second id given to ProgressDone. The unlock and restore follow
    // within a frame although Finish() was never called, so they do not wait for the cutscene's
    // callback.
    EXPECT_EQ(Hub(), (std::vector<std::string>{"PlayPetCutscene(1,103,0,0)", "HardUnlockCafe(0,0,0,0)",
                                               "RestorePetUI(1,0,0,0)"}));
    EXPECT_TRUE(Noticed("PetActionCancelProgress"));
    EXPECT_EQ(gm->Crackers(), 5);
}

TEST_F(PetUITest, ThePetRecordTheHubStoredIsNeverOverwrittenByAnOlderCopy) {
    SetPet(1, C::PET_STATE_HUNGRY | C::PET_STATE_DIRTY);
    Show(1);
    Drag(ScreenOf(ui->paidAction->gameObject()), Middle(), 12);
    // Read back after the panel has closed. A panel that stored its own copy, taken before the
    // action, would lose the hub's time of 777 and bring the hungry bit back.
    auto stored = gm->GetPet(1);
    EXPECT_EQ(stored->nextCollectTime, hubDouble->storedTime);
    EXPECT_EQ(stored->state, C::PET_STATE_DIRTY);
}

// ------------------------------------------------------------------------------------------------ free actions

TEST_F(PetUITest, AFreeActionPlaysItsCutsceneAndBrushingIsADragAction) {
    SetPet(1, C::PET_STATE_NONE);
    Show(1);
    Drag(ScreenOf(Icon("1")), Middle(), 12);
    // A plain free action goes straight to its cutscene: no PetCrackersAction, so no payment, and
    // no EnablePetDragging, as it ends with the drop.
    EXPECT_EQ(Hub(), (std::vector<std::string>{"PlayPetCutscene(1,1,0,0)"}));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(gm->Crackers(), 100);
    bus->Clear();
    hubDouble->Finish();
    Frames(1);
    EXPECT_EQ(Hub(), (std::vector<std::string>{"HardUnlockCafe(0,0,0,0)", "RestorePetUI(1,0,0,0)"}));

    Show(1);
    // Brushing costs nothing but works like the wash: the finger stays down and the stroke is
    // reported through progress commands.
    Drag(ScreenOf(Icon("2")), Middle(), 12, false);
    EXPECT_TRUE(ui->isAction);
    EXPECT_EQ(Hub(), (std::vector<std::string>{"EnablePetDragging(1,2,0,0)", "PlayPetCutscene(1,2,0,0)"}));
    Frames(15);
    // The other icons shrank away; the brush and the bar stay with the pet.
    EXPECT_FLOAT_EQ(Icon("1")->localScale().x, 0.0f);
    EXPECT_TRUE(Shown());
    EXPECT_GT(ui->gameObject()->position().x, -9000.0f);
    bus->Clear();
    Send("ProgressDone", C::PET_ACTION_VIRTUAL_BRUSH_FINAL, C::PET_ACTION_VIRTUAL_BRUSH_CANCEL);
    Release(Middle());
    // The final brush cutscene goes out as PlayPetCutscene, where a finished wash sends
    // PetCrackersAction. That difference is what keeps brushing free.
    EXPECT_EQ(Hub(), (std::vector<std::string>{"PlayPetCutscene(1,102,0,0)"}));
    EXPECT_EQ(gm->Crackers(), 100);
    EXPECT_FALSE(Shown());
}

// ------------------------------------------------------------------------------------------------ closing

TEST_F(PetUITest, CloseIsHeldByATutorialForOneActionOnly) {
    Show(1);
    Send("PreventClose");
    // The refused close must not use up the hold; it still has to be in force when the action
    // below ends.
    ui->Close();
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Hub().empty());

    Drag(ScreenOf(ui->paidAction->gameObject()), Middle(), 12);
    bus->Clear();
    hubDouble->Finish();
    Frames(1);
    // Held: the panel just closes, the cafe stays locked for the tutorial, and the hold is spent.
    EXPECT_TRUE(Hub().empty());
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(ui->preventClose);

    SetPet(1, C::PET_STATE_NONE);
    Show(1);
    // The close button, through the pointer.
    Tap(ui->gameObject()->Find("CloseButton"));
    Frames(1);
    // Closing by hand zooms the camera back before unlocking the cafe. The end of an action sends
    // RestorePetUI after the unlock instead, and no ZoomBack.
    EXPECT_EQ(Hub(), (std::vector<std::string>{"ZoomBack(0,0,0,0)", "HardUnlockCafe(0,0,0,0)"}));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Noticed("PetDeselected"));
}

}  // namespace
}  // namespace zb::test
