// The cafe through the real input path (the scripted pointer, two of them for the pinch) on the map's world as the
// scene builds it: a tap on a pet opens its panel and zooms onto it, a press on the interface neither pans nor taps,
// a drag hides the panel and pans within the bounds, the pinch, which pet a tap between two picks, a press made while
// the cafe is blocked, and the drag actions: fifteen foam blobs make a wash, long brush steps count nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIManager.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIWindow.h"
#include "meta/MapCamera.h"
#include "tests/meta/CafeFixture.h"

namespace zb::test {
namespace {

class CafeControllerTest : public CafeTest {
  protected:
    float Width() const { return static_cast<float>(Platform::ScreenWidth()); }
    float Height() const { return static_cast<float>(Platform::ScreenHeight()); }
    MapCamera* Cam() const { return controller->mapCamera.get(); }
    // The panel commands heard since the last clear, without the name.
    std::vector<std::string> Panel() const { return bus->To(PetUI::kName); }
};

// ------------------------------------------------------------------------------------------------ taps

TEST_F(CafeControllerTest, ATapOnAPetOpensItsPanelAndZoomsOntoIt) {
    EnterCafe();
    const float before = Cam()->ZoomLevel();
    TapAt(ScreenOfPet(2));
    EXPECT_TRUE(panel->isShown);
    EXPECT_EQ(panel->petId, 2);
    EXPECT_EQ(cafe->zoomedPetId, 2);
    EXPECT_FLOAT_EQ(cafe->GetCafeZoomLevel(), before);  // the zoom from before the zoom-in
    Seconds(0.6f);
    EXPECT_NEAR(Cam()->ZoomLevel(), 0.0f, 1e-4f);
    const Vector3 at = Cam()->Position();
    const Vector3 pet = cafe->GetPetLocalPos(2);
    EXPECT_NEAR((at - pet).magnitude(), 0.0f, 1e-3f);
    // The panel stands beside the pet, which is now in the middle of the screen.
    const Vector2 petOnScreen = ScreenOfPet(2);
    EXPECT_NEAR(petOnScreen.x, Width() / 2, Width() * 0.05f);
    // The panel's close button zooms back.
    Tap(panel->gameObject()->Find("CloseButton"));
    Seconds(0.6f);
    EXPECT_FALSE(panel->isShown);
    EXPECT_EQ(cafe->zoomedPetId, -1);
    EXPECT_NEAR(Cam()->ZoomLevel(), before, 1e-4f);
    EXPECT_TRUE(cafe->IsEnabled());
    EXPECT_FALSE(cafe->IsPreventMovement());
}

TEST_F(CafeControllerTest, ATapBetweenTwoPetsPicksTheFirstRegisteredAndSkipsALockedOne) {
    EnterCafe();
    cafe->maxDistancePet = 16.0f;  // both pets within reach of a tap half way
    const Vector2 between = (ScreenOfPet(1) + ScreenOfPet(2)) * 0.5f;
    TapAt(between);
    EXPECT_EQ(panel->petId, 1);
    panel->Close();
    Seconds(0.7f);

    SetPet(1, C::PET_STATE_NONE, false);
    TapAt((ScreenOfPet(1) + ScreenOfPet(2)) * 0.5f);
    EXPECT_TRUE(panel->isShown);
    EXPECT_EQ(panel->petId, 2);
    panel->Close();
    Seconds(0.7f);

    // Pet 3 is locked and alone in reach: nothing.
    bus->Clear();
    TapAt(ScreenOfPet(3));
    EXPECT_FALSE(panel->isShown);
    EXPECT_TRUE(Panel().empty());
}

TEST_F(CafeControllerTest, APressOnTheInterfaceNeitherPansNorTaps) {
    EnterCafe();
    const Vector2 pet = ScreenOfPet(1);
    // A button of the interface over the pet.
    Camera* guiCam = GUIManager::Instance()->GUICamera();
    const Vector3 world = guiCam->ScreenToWorldPoint({pet.x, pet.y, 1000});
    GUIBuilder::Button("Over", "", gui, {}, {200, 200}, nullptr, nullptr)
        ->gameObject()
        ->setPosition({world.x, world.y, 0});
    Frames(1);
    const Vector3 at = Cam()->Position();
    ASSERT_NE(UIManager::RaycastForUIItem(pet), nullptr);
    TapAt(pet);
    EXPECT_FALSE(panel->isShown);
    Drag(pet, pet + Vector2{200, 300}, 10);
    EXPECT_EQ(Cam()->Position(), at);
}

TEST_F(CafeControllerTest, APressMadeWhileTheCafeIsBlockedNeverBecomesATap) {
    EnterCafe();
    const Vector2 pet = ScreenOfPet(1);
    GUIWindow::WINDOWS_OPEN = 1;
    Press(pet);
    GUIWindow::WINDOWS_OPEN = 0;
    Frames(2);
    Lift(pet);
    EXPECT_FALSE(panel->isShown);
    // Pressed anew once unblocked, it is a tap.
    TapAt(pet);
    EXPECT_TRUE(panel->isShown);
}

// ------------------------------------------------------------------------------------------------ pan and pinch

TEST_F(CafeControllerTest, AMoveBeyondTheDragThresholdHidesThePanelAndPansWithinTheBounds) {
    EnterCafe();
    const float vh = GUIManager::Instance()->VirtualHeight();
    const Vector2 from = ScreenOfPet(1) + Vector2{0, -Height() * 0.1f};
    const Vector3 start = Cam()->Position();

    // Within the threshold: no hide (the camera may creep with the finger, the panel stays).
    bus->Clear();
    Press(from);
    MoveTo(from + Vector2{vh / 250.0f * 0.5f, 0}, 2);
    Frames(1);
    EXPECT_FALSE(bus->Has("PetUI:Hide(0,0,0,0)"));
    // Beyond it: the panel is told to hide, once, and the camera pans against the finger.
    MoveTo(from + Vector2{Width() * 0.05f, 0}, 2);
    MoveTo(from + Vector2{Width() * 0.1f, 0}, 2);
    Frames(1);
    EXPECT_EQ(bus->Count("PetUI:Hide"), 1);
    Lift(from + Vector2{Width() * 0.1f, 0});
    const Vector3 moved = Cam()->Position();
    // One tenth of the screen to the right, turned by -25 degrees about the vertical, times the pan speed.
    const Vector3 expected = start - CafeController::PanOffset({0, 0}, {Width() * 0.1f, 0}) * cafe->SCROLL_COEF;
    EXPECT_NEAR(moved.x, expected.x, 1e-3f);
    EXPECT_NEAR(moved.z, expected.z, 1e-3f);
    // A drag released after moving further than the tap tolerance tapped nothing.
    EXPECT_FALSE(panel->isShown);

    // A long drag stops at the bounds.
    Drag(from, from + Vector2{-Width() * 3, Height() * 3}, 30);
    const Vector3 far = Cam()->Position();
    EXPECT_GE(far.x, cafe->boundsMin.x - 1e-3f);
    EXPECT_LE(far.x, cafe->boundsMax.x + 1e-3f);
    EXPECT_GE(far.z, cafe->boundsMin.y - 1e-3f);
    EXPECT_LE(far.z, cafe->boundsMax.y + 1e-3f);
    EXPECT_TRUE(std::fabs(far.x - cafe->boundsMax.x) < 1e-3f || std::fabs(far.x - cafe->boundsMin.x) < 1e-3f ||
                std::fabs(far.z - cafe->boundsMax.y) < 1e-3f || std::fabs(far.z - cafe->boundsMin.y) < 1e-3f);
}

TEST_F(CafeControllerTest, ThePinchZoomsByTwiceTheSpreadOverTheScreenWidthAndClamps) {
    EnterCafe();
    Cam()->SetZoomLevel(1.0f);
    // High on the screen, clear of the pets: a pinch that became a tap would show.
    const Vector2 mid{Width() / 2, Height() * 0.9f};
    const int32_t f = runner->frame();
    const float quarter = Width() / 4;
    runner->Script({{ScriptedInput::Press, f, 0, mid - Vector2{50, 0}},
                    {ScriptedInput::Press, f, 1, mid + Vector2{50, 0}},
                    // The first frame only records the distance; then a quarter screen wider.
                    {ScriptedInput::Move, f + 2, 1, mid + Vector2{50 + quarter, 0}}});
    Frames(1);
    EXPECT_TRUE(cafe->isZooming);
    EXPECT_FLOAT_EQ(Cam()->ZoomLevel(), 1.0f);
    Frames(2);
    EXPECT_NEAR(Cam()->ZoomLevel(), 0.5f, 1e-4f);
    // A whole screen more: clamped at 0.
    runner->Script({{ScriptedInput::Move, runner->frame(), 1, mid + Vector2{50 + quarter + Width(), 0}}});
    Frames(1);
    EXPECT_FLOAT_EQ(Cam()->ZoomLevel(), 0.0f);
    // Both fingers up: the pinch ends and taps nothing.
    runner->Script(
        {{ScriptedInput::Release, runner->frame(), 0, mid}, {ScriptedInput::Release, runner->frame(), 1, mid}});
    Frames(3);
    EXPECT_FALSE(cafe->isZooming);
    EXPECT_FALSE(panel->isShown);

    // Locked movement: no pinch.
    Command("LockCafe");
    Cam()->SetZoomLevel(1.0f);
    const int32_t g = runner->frame();
    runner->Script({{ScriptedInput::Press, g, 0, mid - Vector2{50, 0}},
                    {ScriptedInput::Press, g, 1, mid + Vector2{50, 0}},
                    {ScriptedInput::Move, g + 2, 1, mid + Vector2{50 + quarter, 0}},
                    {ScriptedInput::Release, g + 4, 0, mid},
                    {ScriptedInput::Release, g + 4, 1, mid}});
    Frames(6);
    EXPECT_FLOAT_EQ(Cam()->ZoomLevel(), 1.0f);
    EXPECT_FALSE(cafe->isZooming);
}

// ------------------------------------------------------------------------------------------------ drag actions

TEST_F(CafeControllerTest, AWashNeedsExactlyFifteenFoamBlobsAndLiftingCancelsIt) {
    EnterCafe();
    Command("EnablePetDragging", 1, C::PET_CRACKERS_ACTION_WASH);
    // Twenty spots over the pet's back, 0.32 apart; each held for a few frames (blobs come 0.1 s apart at most).
    std::vector<Vector2> spots;
    for (float dz : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
        for (float dx : {-0.48f, -0.16f, 0.16f, 0.48f}) spots.push_back(ScreenOnPet(1, dx, dz));
    bus->Clear();
    Press(spots[0]);
    int blobs = 0;
    size_t next = 1;
    Frames(8);
    while (cafe->PetDraggingEnabled() && next < spots.size()) {
        blobs = static_cast<int>(std::lround(cafe->petDraggingProgress * 15.0f));
        if (blobs == 14) {
            EXPECT_FALSE(bus->Heard("PetUI:ProgressDone"));
        }
        MoveTo(spots[next++], 8);
    }
    EXPECT_FALSE(cafe->PetDraggingEnabled());
    EXPECT_EQ(Pet(1)->foams.size(), 15u);
    EXPECT_TRUE(bus->Has("PetUI:ProgressDone(101,103,0,0)"));
    EXPECT_EQ(bus->Count("PetUI:ProgressDone"), 1);
    Lift(spots[next - 1]);

    // Again, lifted after a few blobs: cancelled.
    Command("EnablePetDragging", 2, C::PET_CRACKERS_ACTION_WASH);
    bus->Clear();
    Press(ScreenOnPet(2, 0, 0));
    MoveTo(ScreenOnPet(2, 0.4f, 0.4f), 8);
    Lift(ScreenOnPet(2, 0.4f, 0.4f));
    EXPECT_FALSE(cafe->PetDraggingEnabled());
    EXPECT_TRUE(bus->Has("PetUI:CancelProgress(103,0,0,0)"));
    EXPECT_FALSE(bus->Heard("PetUI:ProgressDone"));
}

TEST_F(CafeControllerTest, BrushStepsOfATenthOfTheScreenOrMoreCountNothing) {
    EnterCafe();
    Cam()->SetZoomLevel(0.0f);  // close, as when the panel is open
    Command("EnablePetDragging", 1, C::PET_FREE_ACTION_BRUSH);
    const Vector2 a = ScreenOnPet(1, -0.5f, 0.0f);
    const Vector2 b = ScreenOnPet(1, 0.5f, 0.0f);
    Press(a);
    Frames(1);
    cafe->petDraggingProgress = 0.0f;  // whatever the press's own first step gave
    // Long jumps between two far points of the pet.
    const float jump = (b - a).magnitude();
    ASSERT_GE(jump, Width() * 0.1f) << "the pet is too small on screen for this test";
    for (int i = 0; i < 6; ++i) MoveTo(i % 2 ? a : b, 1);
    EXPECT_FLOAT_EQ(cafe->petDraggingProgress, 0.0f);
    // Short strokes count d x 0.4 / width each.
    const Vector2 step = (b - a) * (Width() * 0.05f / jump);
    MoveTo(a + step, 1);
    MoveTo(a, 1);
    EXPECT_NEAR(cafe->petDraggingProgress, 2 * 0.05f * 0.4f, 1e-4f);
    Lift(a);
    EXPECT_TRUE(bus->Has("PetUI:CancelProgress(104,0,0,0)"));
}

TEST_F(CafeControllerTest, ADragWhosePetTheCafeNoLongerHoldsIsCancelled) {
    EnterCafe();
    Command("EnablePetDragging", 2, C::PET_CRACKERS_ACTION_WASH);
    Press(ScreenOnPet(2, 0, 0));
    DestroyImmediate(Pet(2)->gameObject());
    bus->Clear();
    Frames(1);
    EXPECT_FALSE(cafe->PetDraggingEnabled());
    EXPECT_TRUE(bus->Has("PetUI:CancelProgress(103,0,0,0)"));
    // An unknown pet starts no drag at all.
    Command("EnablePetDragging", 99, C::PET_CRACKERS_ACTION_WASH);
    EXPECT_FALSE(cafe->PetDraggingEnabled());
    EXPECT_EQ(cafe->GetPetLocalPos(99), (Vector3{-1000, -1000, -1000}));
    EXPECT_EQ(cafe->GetPetScreenPos(99), (Vector3{-1000, -1000, -1000}));
}

}  // namespace
}  // namespace zb::test
