// The interface hit test and the items' events under scripted touches, and the widgets built on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollableArea.h"
#include "engine/ui/UITextInput.h"
#include "engine/ui/UIToggle.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Receives the items' named messages.
class MessageSink : public Component {
  public:
    // Calls in the order they came, so a test checks the number and order of the messages as well
    // as their arguments.
    std::vector<std::string> got;
    // A null sender is written as "?" rather than dereferenced.
    void OnPressed(GameObject* from) { got.push_back("pressed " + (from ? from->name() : std::string("?"))); }
    void OnTapped(GameObject* from) { got.push_back("tapped " + (from ? from->name() : std::string("?"))); }
    void OnSwitched(bool on) { got.push_back(on ? "on" : "off"); }
    // The names listed here are the strings that the tests put into the items' and the toggle's
    // method name fields.
    ZB_MESSAGES(MessageSink, Component, ZB_MESSAGE(MessageSink, OnPressed), ZB_MESSAGE(MessageSink, OnTapped),
                ZB_MESSAGE(MessageSink, OnSwitched))
};

// Sets up one orthographic camera whose units are pixels, so the tests can place items and touches
// with the same numbers. Touches go through press, move and release, and the items made by item()
// write what they hear into `events`.
class UIToolkitTest : public test::EngineTest {
  protected:
    // The base fixture is set up first, since the objects and the camera below are made in the
    // scene it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        Platform::SetScreenSize(720, 1280);
        // The tests put no camera into this list. The hit tests still find the ones they create.
        UIManager::uiCameras().clear();
        GameObject* cam = GameObject::Create("GUICamera");
        // The camera looks along +z, so a smaller z is nearer: an item at z 0 is 100 units away,
        // one at z 10 is 110. The clip planes below take in z from -99 to 900.
        cam->setLocalPosition({0, 0, -100});
        auto* c = cam->AddComponent<Camera>();
        c->orthographicSize = 640;  // one unit per pixel, origin at the screen's centre
        c->nearClipPlane = 1;
        c->farClipPlane = 1000;
    }
    // A 100 × 60 item at world (x, y, z).
    UIItem* item(const char* name, float x, float y, float z = 0) {
        // `name` is captured as a pointer by the handlers below, so it has to outlive the item;
        // the tests pass string literals.
        GameObject* g = GameObject::Create(name);
        g->setLocalPosition({x, y, z});
        // The collider is what a touch hits. It reaches 50 units to either side of the centre and
        // 30 up and down, so screen(200, 0) is well off an item at the origin.
        g->AddComponent<BoxCollider>()->size = {100, 60, 1};
        UIItem* it = g->AddComponent<UIItem>();
        // Only the first pair spells out its type and the others take it over, so the four events
        // must be of one type. These handlers are added before any that a test adds itself.
        for (auto [ev, tag] :
             {std::pair{&it->OnDown, "down"}, {&it->OnUp, "up"}, {&it->OnClick, "click"}, {&it->OnRelease, "release"}})
            ev->Add([this, name, tag = tag] { events.push_back(std::string(name) + " " + tag); });
        return it;
    }
    // Takes an offset from the screen's centre, y upwards: half of 720 × 1280 is (360, 640), so
    // screen(0, 0) is the pixel over the world's origin.
    static Vector2 screen(float x, float y) { return {360 + x, 640 + y}; }
    // The frame after the input is what lets the interface handle it, so the events are already
    // recorded when the helper returns. The same goes for move and release.
    void press(Vector2 p) { Input::PointerDown(0, p), Frames(1); }
    void move(Vector2 p) { Input::PointerMove(0, p), Frames(1); }
    void release(Vector2 p) { Input::PointerUp(0, p), Frames(1); }
    std::vector<std::string> events;
};

TEST_F(UIToolkitTest, HitTestFindsTheNearestItemAndABlockerHidesWhatIsBehind) {
    UIItem* back = item("Back", 0, 0, 10);
    UIItem* front = item("Front", 30, 0, 0);
    // Back covers x from -50 to 50 and Front from -20 to 80, so -40 meets Back alone, while 20
    // lies on both and depth decides.
    EXPECT_EQ(UIManager::RaycastForUIItem(screen(-40, 0)), back);
    EXPECT_EQ(UIManager::RaycastForUIItem(screen(20, 0)), front) << "nearer to the camera wins";
    EXPECT_EQ(UIManager::RaycastForUIItem(screen(300, 300)), nullptr);
    front->gameObject()->SetActive(false);
    EXPECT_EQ(UIManager::RaycastForUIItem(screen(20, 0)), back);

    GameObject* blocker = GameObject::Create("Blocker");
    blocker->setLocalPosition({0, 0, -5});
    // A collider without a UIItem, nearer than Back and covering 20 units around the centre. It
    // takes the hit, so the item test finds nothing there, while the object test names the blocker
    // itself.
    blocker->AddComponent<BoxCollider>()->size = {40, 40, 1};
    EXPECT_EQ(UIManager::RaycastForUIItem(screen(0, 0)), nullptr);
    EXPECT_EQ(UIManager::RaycastForObject(screen(0, 0)), blocker);
    EXPECT_EQ(UIManager::RaycastForUIItem(screen(-40, 0)), back) << "beside the blocker";

    // A disabled item still blocks, but is no item to press.
    back->setEnabled(false);
    EXPECT_EQ(UIManager::RaycastForObject(screen(-40, 0)), back->gameObject());
    EXPECT_EQ(UIManager::RaycastForUIItem(screen(-40, 0)), nullptr);
    back->setEnabled(true);
    // Layers left out of the interface mask are not hit.
    back->gameObject()->setLayer(5);
    // Bit n of the mask stands for layer n, so this leaves out layer 5 and nothing else.
    UIManager::raycastLayerMask() = ~(1u << 5);
    EXPECT_EQ(UIManager::RaycastForObject(screen(-40, 0)), nullptr);
    // The mask is shared by everything that asks for a hit, so it is put back before the last
    // check.
    UIManager::raycastLayerMask() = ~0u;
    EXPECT_EQ(UIManager::RaycastForUIItem(screen(-40, 0)), back);
}

TEST_F(UIToolkitTest, TheDeepestCameraWhoseViewportHoldsThePointIsAskedFirst) {
    UIItem* main = item("Main", 0, 0);
    // Fills the whole view of the first camera, so both points tested below lie on Main, and only
    // the order of the cameras can let Overlay win.
    main->gameObject()->GetComponent<BoxCollider>()->size = {2000, 2000, 1};
    // A second camera far to the side, drawn over the first on the left half of the screen only.
    GameObject* cam = GameObject::Create("OverlayCamera");
    // Far enough away that neither camera sees the other's item.
    cam->setLocalPosition({5000, 0, -100});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 640;
    c->nearClipPlane = 1;
    c->farClipPlane = 1000;
    c->depth = 5;
    // In fractions of the screen: the left half is x from 0 to 360 pixels. So the point at x 100
    // falls in this viewport and the one at 540 does not.
    c->rect = {0, 0, 0.5f, 1};
    UIItem* overlay = item("Overlay", 5000, 0);
    overlay->gameObject()->GetComponent<BoxCollider>()->size = {3000, 3000, 1};
    EXPECT_EQ(UIManager::RaycastForUIItem({100, 640}), overlay);
    EXPECT_EQ(UIManager::RaycastForUIItem({540, 640}), main) << "outside the overlay camera's viewport";
}

TEST_F(UIToolkitTest, ItemEventsFollowThePress) {
    item("A", 0, 0);
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // press at the first point, move through the middle ones, release at the last
        std::vector<std::string> expected;
    };
    // An item gets "up" as soon as the finger slides off, and "down" again when it comes back.
    // "click" comes only when the finger is let go over the item, and "release" once at the end
    // wherever that happens. Most paths repeat their last point so that a frame sees the finger
    // there before it lifts; the last case leaves that out, so the release alone has to notice
    // that the finger is off.
    const Case cases[] = {
        {"tap", {screen(0, 0), screen(0, 0)}, {"A down", "A up", "A click", "A release"}},
        {"slide off and let go", {screen(0, 0), screen(200, 0), screen(200, 0)}, {"A down", "A up", "A release"}},
        {"slide off and back",
         {screen(0, 0), screen(200, 0), screen(10, 0), screen(10, 0)},
         {"A down", "A up", "A down", "A up", "A click", "A release"}},
        {"press elsewhere, release on it", {screen(200, 0), screen(0, 0), screen(0, 0)}, {}},
        {"let go off it at once", {screen(0, 0), screen(200, 0)}, {"A down", "A up", "A release"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        events.clear();
        press(k.path.front());
        // Stops before the last point, which belongs to the release. A path of two points makes no
        // move at all.
        for (size_t i = 1; i + 1 < k.path.size(); ++i) move(k.path[i]);
        release(k.path.back());
        // One more frame, so that an event sent late or twice would show up in the comparison.
        Frames(1);
        EXPECT_EQ(events, k.expected);
    }

    // A cancelled touch never clicks, even over the item.
    events.clear();
    press(screen(0, 0));
    Input::PointerCancel(0);
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up", "A release"}));
    // Touches that vanish without an end (the input was reset) release what they held.
    events.clear();
    press(screen(0, 0));
    Input::Reset();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up", "A release"}));
}

TEST_F(UIToolkitTest, AnItemDisabledWhileHeldDropsThePressForGood) {
    UIItem* a = item("A", 0, 0);
    press(screen(0, 0));
    // No frame runs between the two calls, so a check made once per frame would find the item
    // enabled and miss this. The press has to be dropped at the moment of disabling, and then
    // neither "up" nor "release" follows.
    a->setEnabled(false);
    a->setEnabled(true);
    move(screen(5, 0));
    release(screen(5, 0));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A down"}));
}

TEST_F(UIToolkitTest, ItemsSendTheirNamedMessagesToTheTarget) {
    UIItem* a = item("A", 0, 0);
    GameObject* target = GameObject::Create("Target");
    auto* sink = target->AddComponent<MessageSink>();
    a->sendMessageTarget = Handle<GameObject>(target);
    a->SendMessageOnDownMethodName = "OnPressed";
    a->SendMessageOnClickMethodName = "OnTapped";
    // A name without a handler must neither fail nor keep the other messages from arriving.
    a->SendMessageOnReleaseMethodName = "NoSuchHandler";  // silently nobody
    press(screen(0, 0));
    release(screen(0, 0));
    // The argument is the object that holds the item, which is why "A" appears and not "Target".
    EXPECT_EQ(sink->got, (std::vector<std::string>{"pressed A", "tapped A"}));
}

TEST_F(UIToolkitTest, AnItemDestroyedByItsOwnClickHandlerIsSafe) {
    UIItem* a = item("A", 0, 0);
    // The object goes away in the middle of its own event, while the manager is still working
    // through the release. The recorder from item() has noted the click by then; "A release" is
    // missing because the item no longer exists to send it.
    a->OnClick.Add([a] { DestroyImmediate(a->gameObject()); });
    press(screen(0, 0));
    release(screen(0, 0));
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up", "A click"}));
}

TEST_F(UIToolkitTest, ToggleFlipsOnClickShowsItsStateAndTellsTheTarget) {
    UIItem* a = item("Switch", 0, 0);
    GameObject* on = GameObject::Create("OnState", a->gameObject());
    GameObject* off = GameObject::Create("OffState", a->gameObject());
    GameObject* target = GameObject::Create("Target");
    auto* sink = target->AddComponent<MessageSink>();
    auto* t = a->gameObject()->AddComponent<UIToggle>();
    t->onStateGO = Handle<GameObject>(on);
    t->offStateGO = Handle<GameObject>(off);
    t->sendMessageTarget = Handle<GameObject>(target);
    t->SendMessageOnToggleMethodName = "OnSwitched";
    int toggles = 0;
    t->OnToggle.Add([&] { ++toggles; });
    // The toggle starts switched on, and the two state objects are checked after its first frame.
    Frames(1);
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    press(screen(0, 0));
    release(screen(0, 0));
    EXPECT_FALSE(t->IsOn());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    t->setIsOn(false);  // no change, no event
    t->setIsOn(true);
    // The click and setIsOn(true) count one each. So a change made by code raises the event and
    // sends the message just as a click does.
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(sink->got, (std::vector<std::string>{"off", "on"}));
}

TEST_F(UIToolkitTest, ProgressBarClampsDrivesItsBarAndCompletesOncePerFill) {
    GameObject* g = GameObject::Create("Bar");
    auto* clip = g->AddComponent<ClippedSprite>();
    GameObject* scaled = GameObject::Create("Scaled", g);
    auto* bar = g->AddComponent<UIProgressBar>();
    bar->clippedSpriteBar = Handle<ClippedSprite>(clip);
    bar->scalableBar = Handle<GameObject>(scaled);
    int completes = 0, changes = 0;
    bar->OnProgressComplete.Add([&] { ++completes; });
    bar->OnProgressChanged.Add([&] { ++changes; });
    bar->setValue(0.25f);
    EXPECT_FLOAT_EQ(clip->ClipRect().width, 0.25f);
    EXPECT_FLOAT_EQ(scaled->localScale().x, 0.25f);
    // The whole run: 0.25 is a change; 7 is clamped to 1, a change and the first completion; 1
    // again is neither; -3 becomes 0, a change; and 1 is the fourth change and the second
    // completion.
    bar->setValue(7.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    bar->setValue(1.0f);
    bar->setValue(-3.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    bar->setValue(1.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(changes, 4);

    // A sliced bar grows from its empty width to its full one.
    auto* sliced = GameObject::Create("Sliced", g)->AddComponent<SlicedSprite>();
    bar->slicedSpriteBar = Handle<SlicedSprite>(sliced);
    bar->emptySlicedWidth = 20;
    bar->fullSlicedWidth = 220;
    bar->setValue(0.5f);
    // Halfway between the two widths: 20 + 0.5 × (220 - 20) = 120.
    EXPECT_FLOAT_EQ(sliced->dimensions().x, 120.0f);
}

TEST_F(UIToolkitTest, ScrollableAreaFollowsTheDragWithinItsRange) {
    UIItem* bg = item("ScrollBg", 0, 0);
    GameObject* content = GameObject::Create("Content", bg->gameObject());
    auto* area = bg->gameObject()->AddComponent<UIScrollableArea>();
    area->contentContainer = Handle<GameObject>(content);
    area->setVisibleAreaLength(100);
    area->setContentLength(300);
    // The range is the content that does not fit: 300 - 100 = 200. A value of 0.5 therefore moves
    // the content by 100.
    EXPECT_FLOAT_EQ(area->ScrollRange(), 200.0f);
    area->setValue(0.5f);
    EXPECT_FLOAT_EQ(content->localPosition().y, 100.0f);
    // Back to the start, so that the drag below is measured from 0.
    area->setValue(0.0f);
    Frames(1);
    // Dragging up by 50 pixels (50 units here) shows later content: a quarter of the range.
    press(screen(0, -20));
    move(screen(0, 30));
    // The finger went from -20 to 30, which is 50 of the 200 units of range: a value of 0.25.
    EXPECT_NEAR(area->Value(), 0.25f, 1e-4f);
    EXPECT_NEAR(content->localPosition().y, 50.0f, 1e-3f);
    move(screen(0, 1000));
    EXPECT_FLOAT_EQ(area->Value(), 1.0f) << "clamped at the end";
    release(screen(0, 1000));
    EXPECT_FALSE(area->isDragging());
    area->setContentLength(50);
    EXPECT_FLOAT_EQ(area->ScrollRange(), 0.0f) << "content shorter than the view does not scroll";
    // Sideways, later content comes in from the right: the content moves left.
    area->scrollAxes = UIScrollableArea::Axes::XAxis;
    // The length goes back to 300 before the value is set, because the 50 above left no range to
    // scroll in. With 200 again, half of it is 100, with the sign turned round for this axis.
    area->setContentLength(300);
    area->setValue(0.5f);
    EXPECT_FLOAT_EQ(content->localPosition().x, -100.0f);
}

TEST_F(UIToolkitTest, TextInputTakesTypedTextWhileFocused) {
    UIItem* field = item("Field", 0, 0);
    GameObject* labelObj = GameObject::Create("Label", field->gameObject());
    auto* label = labelObj->AddComponent<TextMesh>();
    auto* input = field->gameObject()->AddComponent<UITextInput>();
    input->inputLabel = Handle<TextMesh>(label);
    input->emptyDisplayText = "Your name";
    input->maxCharacterLength = 5;
    // Lets the field put its placeholder into the label. The placeholder is display only: Text()
    // stays empty.
    Frames(1);
    EXPECT_EQ(label->text(), "Your name");
    Input::TextTyped("ignored");
    Frames(1);
    EXPECT_EQ(input->Text(), "") << "not focused yet";
    press(screen(0, 0));
    release(screen(0, 0));
    // It takes a tap on the item to give the field the focus; the text typed before it was
    // dropped, not kept for later.
    EXPECT_TRUE(input->IsFocus());
    Input::TextTyped("Zoë");
    Frames(1);
    EXPECT_EQ(input->Text(), "Zoë");
    // The bar at the end marks the cursor. It is part of the label while the field has the focus,
    // never of Text().
    EXPECT_EQ(label->text(), "Zoë|");
    // Down and up both arrive before the next frame, so a key struck that quickly must still
    // count.
    Input::KeyDown(KeyCode::Backspace);
    Input::KeyUp(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(input->Text(), "Zo") << "Backspace takes out a whole character";
    Input::TextTyped("r\t\nr");
    Frames(1);
    EXPECT_EQ(input->Text(), "Zorr") << "control characters are not text";
    Input::KeyDown(KeyCode::Backspace);
    Input::KeyUp(KeyCode::Backspace);
    Frames(1);
    // The Backspace left "Zor", so this would make "Zorro!!"; the limit keeps the first five
    // characters.
    Input::TextTyped("ro!!");
    Frames(1);
    EXPECT_EQ(input->Text(), "Zorro") << "cut to five characters";
    // No item lies at this point, so the press reaches nothing and still takes the focus away.
    press(screen(300, 300));  // a press elsewhere ends the input
    EXPECT_FALSE(input->IsFocus());
    release(screen(300, 300));
    // The cursor goes with the focus, so the label now shows the plain text.
    EXPECT_EQ(label->text(), "Zorro");
    input->maxCharacterLength = 0;  // no limit
    input->setText("Zorro the Fox");
    EXPECT_EQ(input->Text(), "Zorro the Fox");
}

}  // namespace
}  // namespace zb
