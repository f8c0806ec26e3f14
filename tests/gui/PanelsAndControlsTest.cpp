// Side panels, the input-blocking overlay, the loading text, both blurred backdrops and the small controls.
#include <gtest/gtest.h>

#include <string>

#include "core/qQueue.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "gui/BlurCamera2Script.h"
#include "gui/BlurCameraScript.h"
#include "gui/ChangeButtonText.h"
#include "gui/GUIUnclickableOverlay.h"
#include "gui/GiftIconAnimator.h"
#include "gui/LevelBgCont.h"
#include "gui/LoadingTextScript.h"
#include "gui/RaysRotationScript.h"
#include "gui/SidePanelScript.h"
#include "gui/SpecialAppearScript.h"
#include "gui/UIButtonTween.h"
#include "tests/gui/WindowFixture.h"

namespace zb {
namespace {

class PanelsAndControlsTest : public test::WindowTest {
  protected:
    // Position and height are filled in after the component is added, and the frame that follows
    // lets the panel place itself with them. Tests can therefore check the resting position
    // straight away.
    SidePanelScript* Panel(const char* name, ScreenPosition pos, float height) {
        GameObject* g = GameObject::Create(name, gui);
        auto* p = g->AddComponent<SidePanelScript>();
        p->position = pos;
        p->height = height;
        Frames(1);
        return p;
    }
};

TEST_F(PanelsAndControlsTest, ABottomPanelSlidesFromBelowTheScreenToItsEdge) {
    SidePanelScript* p = Panel("BotBoardUI", ScreenPosition::BottomHalf, 200);
    GameObject* g = p->gameObject();
    EXPECT_TRUE(p->isShown);
    // The interface has its origin at the top left with y growing upwards, so the middle of the
    // bottom edge on a 1080 by 1920 screen is (540, -1920). Hidden means one panel height further
    // down: -1920 minus 200 is -2120.
    EXPECT_EQ(g->localPosition(), Vector3(540, -1920, 0));  // shown from the start, without animation
    Send("BotBoardUI", "Hide", false);
    EXPECT_EQ(g->localPosition(), Vector3(540, -2120, 0));
    Send("BotBoardUI", "Show");
    // An animated Show begins at the hidden point and has not moved before the first frame. It is
    // still on its way after 0.25 s and exactly at the edge after 0.55 s.
    EXPECT_FLOAT_EQ(g->localPosition().y, -2120.0f);
    Seconds(0.25f);
    EXPECT_GT(g->localPosition().y, -2120.0f);
    EXPECT_LT(g->localPosition().y, -1920.0f);
    Seconds(0.3f);
    EXPECT_EQ(g->localPosition(), Vector3(540, -1920, 0));
    // Not counted as a window and no dimming.
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
    EXPECT_TRUE(bg->windowZs.empty());
    Send("BotBoardUI", "Hide");
    Seconds(0.6f);
    EXPECT_EQ(g->localPosition(), Vector3(540, -2120, 0));
    // The variable starts as true, so the false expected below can only have come from the
    // callback.
    bool answer = true;
    Send("BotBoardUI", "IsShown", true, Callback([&](const std::any& v) { answer = std::any_cast<bool>(v); }));
    EXPECT_FALSE(answer);
}

TEST_F(PanelsAndControlsTest, TheOverlayBlocksTouchesOnlyWhileShown) {
    UIItem* button = GUIBuilder::Button("Behind", "B", gui, {540, -960, -10}, {300, 120}, nullptr, nullptr);
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    GameObject* o = GameObject::Create("UnclickableOverlay", gui);
    // The overlay is centred on the design screen at depth -500, in front of the button at -10.
    // Its 1080 by 1920 collider covers the whole area, so a tap meant for the button meets the
    // overlay first.
    o->setLocalPosition({540, -960, -500});
    o->AddComponent<BoxCollider>()->size = {1080, 1920, 1};
    o->AddComponent<GUIUnclickableOverlay>();
    Frames(1);
    // This tap comes before any Show and has to reach the button, which proves that the overlay
    // starts out of the way.
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    Send("UnclickableOverlay", "Show");
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    Send("UnclickableOverlay", "Hide");
    // Hiding moves the overlay far off the screen and keeps its depth, so that a later Show only
    // has to bring it back into place.
    EXPECT_EQ(o->localPosition(), Vector3(-10000, -10000, -500));
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 2);
}

TEST_F(PanelsAndControlsTest, TheLoadingTextIsTranslatedAndHiddenUntilShown) {
    GameObject* g = GameObject::Create("LoadingText", gui);
    auto* text = g->AddComponent<TextMesh>();
    g->AddComponent<LoadingTextScript>()->loadingText = Handle<TextMesh>(text);
    Frames(1);
    // The test never sets a text, so these words come from the script itself. They are in place
    // while the text is still hidden, and Show and Hide then only switch the component on and off.
    EXPECT_EQ(text->text(), "Loading...");
    EXPECT_FALSE(text->enabled());
    Send("LoadingText", "Show");
    EXPECT_TRUE(text->enabled());
    Send("LoadingText", "Hide");
    EXPECT_FALSE(text->enabled());
}

TEST_F(PanelsAndControlsTest, TheBackdropDrawsItsSceneOnceIntoATextureAndFades) {
    // Scene builders outlive the test: the count is not a local.
    static int built;
    built = 0;
    SceneManager::Register("levelbg_test", [] {
        ++built;
        GameObject* root = GameObject::Create("LevelBgCont");
        // The root lies far from the interface, which keeps the level scene out of the interface's
        // view during the short time it is loaded.
        root->setLocalPosition({50000, 0, 0});
        GameObject* camObj = GameObject::Create("Cam", root);
        camObj->setLocalPosition({0, 0, -100});
        auto* c = camObj->AddComponent<Camera>();
        // The camera is disabled so that it does not draw frames on its own. The backdrop asks it
        // for one picture, which is what the render count of 1 below confirms.
        c->setEnabled(false);
        root->AddComponent<LevelBgCont>()->cam = Handle<Camera>(c);
    });
    GameObject* g = GameObject::Create("BlurCamera", gui);
    auto* blur = g->AddComponent<BlurCameraScript>();
    blur->sceneName = "levelbg_test";
    Frames(1);
    ASSERT_TRUE(blur->renderTexture);
    EXPECT_FALSE(blur->meshRenderer->enabled());
    WindowEvent show("BlurCamera", "Show", 0.0f);
    // For this target param carries the level id. The event is built by hand so that param can be
    // set before it is triggered.
    show.param = 42;
    EventManager::Instance()->TriggerEvent(show);
    EXPECT_EQ(blur->levelId, 42);
    EXPECT_TRUE(blur->meshRenderer->enabled());
    // The transparent material is needed while the alpha is below 1. When the fade has finished
    // the backdrop changes to the opaque one, which is checked further down.
    EXPECT_EQ(blur->mat, blur->materialTransparent.get());
    Frames(10);
    // Ten frames are more than the picture needs, so a backdrop that loaded or drew the scene
    // again in each frame would show up as a count above 1.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(blur->rendersDone(), 1);
    EXPECT_EQ(blur->renderTexture->renderCount, 1);
    EXPECT_EQ(SceneManager::GetSceneByName("levelbg_test"), nullptr);  // unloaded again
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(blur->_alpha, 1.0f);
    EXPECT_EQ(blur->mat, blur->materialOpaque.get());
    Send("BlurCamera", "Show");  // already shown: nothing
    Frames(10);
    EXPECT_EQ(built, 1);
    Send("BlurCamera", "Hide");
    Seconds(0.8f);
    EXPECT_FALSE(blur->meshRenderer->enabled());
    EXPECT_FLOAT_EQ(blur->_alpha, 0.0f);
}

TEST_F(PanelsAndControlsTest, TheBackdropWithoutItsSceneIsLoggedAndStillFades) {
    GameObject* g = GameObject::Create("BlurCamera", gui);
    auto* blur = g->AddComponent<BlurCameraScript>();
    blur->sceneName = "no_such_scene";
    Frames(1);
    // Without animation the fade ends within the command, so the alpha is 1 at once. A missing
    // scene costs the picture but not the fade, and the renderer is still switched on.
    Send("BlurCamera", "Show", false);
    EXPECT_TRUE(Logged("no scene \"no_such_scene\""));
    EXPECT_FLOAT_EQ(blur->_alpha, 1.0f);
    EXPECT_TRUE(blur->meshRenderer->enabled());
}

TEST_F(PanelsAndControlsTest, TheSpriteBackdropPicksOneOfTwoPicturesAndFades) {
    GUIBuilder::RegisterArt();
    GameObject* g = GameObject::Create("BlurCamera", gui);
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite(GUIBuilder::kCollection, "background1");
    auto* blur = g->AddComponent<BlurCamera2Script>();
    blur->sprite = Handle<Sprite>(s);
    Frames(1);
    EXPECT_FALSE(s->enabled());
    Send("BlurCamera", "Show");
    EXPECT_TRUE(s->enabled());
    const std::string frame = s->spriteName();
    // The choice between the two pictures is not fixed, so either name is accepted. The sprite
    // starts with background1, which means that keeping it is a valid outcome too.
    EXPECT_TRUE(frame == "background1" || frame == "background2") << frame;
    // The transparent shader is used while the alpha climbs from 0, and the opaque one takes over
    // when it reaches 1.
    EXPECT_EQ(blur->shader, blur->shaderTransparent);
    EXPECT_FLOAT_EQ(s->alpha(), 0.0f);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(s->alpha(), 1.0f);
    EXPECT_EQ(blur->shader, blur->shaderOpaque);
    Send("BlurCamera", "Hide");
    Seconds(0.75f);
    EXPECT_FALSE(s->enabled());
}

TEST_F(PanelsAndControlsTest, TheSpriteBackdropWidensOnScreensWiderThanSixteenByNine) {
    ForScreen(1536, 2048);
    GUIBuilder::RegisterArt();
    GameObject* g = GameObject::Create("BlurCamera", gui);
    auto* s = g->AddComponent<Sprite>();
    g->AddComponent<BlurCamera2Script>()->sprite = Handle<Sprite>(s);
    Frames(1);
    // A 1536 by 2048 screen is 1440 wide at the design height of 1920. A 16:9 picture of that
    // height is 1920 / 1.7777778 = 1080 wide, so it has to be stretched by 1440 / 1080, about
    // 1.333, to reach both sides.
    EXPECT_NEAR(s->scale().x, 1440.0f / (1920.0f / 1.7777778f), 1e-4f);
}

TEST_F(PanelsAndControlsTest, TheIdlePulseWidensWhileFlatteningOncePerSecond) {
    UIItem* button = GUIBuilder::Button("B", "B", gui, {540, -960, -50}, {300, 120}, nullptr, nullptr);
    auto* tween = button->gameObject()->GetComponent<UIButtonTween>();
    struct Case {
        float t;
        Vector3 scale;
    };
    // The width goes from 0.95 at the start to 1.05 at half a second and is back after one second,
    // while the height does the opposite. At 1.25 s, and at 2.75 s on the way back, both pass
    // through 1.
    const Case cases[] = {{0.0f, {0.95f, 1.05f, 1}},
                          {0.5f, {1.05f, 0.95f, 1}},
                          {1.0f, {0.95f, 1.05f, 1}},
                          {1.25f, {1.0f, 1.0f, 1}},
                          {2.75f, {1.0f, 1.0f, 1}}};
    for (const Case& c : cases) {
        const Vector3 s = tween->IdleScale(c.t);
        EXPECT_NEAR(s.x, c.scale.x, 1e-4f) << c.t;
        EXPECT_NEAR(s.y, c.scale.y, 1e-4f) << c.t;
        EXPECT_FLOAT_EQ(s.z, 1.0f);
    }
    tween->SetIdleEffect(true);
    Frames(1);
    const Vector3 s = button->gameObject()->localScale();
    EXPECT_NEAR(s.x + s.y, 2.0f, 1e-4f);  // on the pulse: as much wider as it is flatter
}

TEST_F(PanelsAndControlsTest, ChangeTextCyclesThroughItsNames) {
    GameObject* g = GameObject::Create("Cycler", gui);
    // The label is a child of the object that holds the script, so the script has to find the text
    // below itself and not on its own object.
    GameObject* label = GameObject::Create("Label", g);
    auto* text = label->AddComponent<TextMesh>();
    auto* c = g->AddComponent<ChangeButtonText>();
    c->AnimationNames = {"a", "b", "c"};
    Frames(1);
    EXPECT_EQ(c->AnimationSelected, "a");
    std::string shown;
    for (int i = 0; i < 4; ++i) {
        // Each call shows the present name first and then moves on, so the first call gives "a"
        // and not "b". The fourth call wraps round after the three names.
        c->ChangeText();
        shown += text->text();
    }
    EXPECT_EQ(shown, "abca");
    c->ValuetoGet = 7;  // out of range: starts over
    c->ChangeText();
    EXPECT_EQ(text->text(), "a");
}

TEST_F(PanelsAndControlsTest, TheGiftIconBreathesAndWobblesAndStopsAtRest) {
    GameObject* icon = GameObject::Create("Gift", gui);
    GiftIconAnimator::Animate(icon);
    Seconds(0.5f);
    EXPECT_GT(icon->localScale().x, 0.97f);
    EXPECT_LT(icon->localScale().x, 1.03f);
    EXPECT_EQ(icon->localEulerAngles().z, 0.0f);  // no wobble in the first 3 s
    // Together with the first half second this is 3.65 s, past the quiet 3 s and inside the
    // wobble, where the rotation differs from the identity.
    Seconds(3.15f);
    EXPECT_NE(icon->localRotation(), Quaternion::identity());
    // The icon is stopped in the middle of a movement, so Stop has to restore scale and rotation
    // itself. It also has to remove the qQueue component, or the animation could go on changing
    // the icon.
    GiftIconAnimator::Stop(icon);
    Frames(2);
    EXPECT_EQ(icon->localScale(), Vector3::one());
    EXPECT_EQ(icon->localRotation(), Quaternion::identity());
    EXPECT_EQ(icon->GetComponent<qQueue>(), nullptr);
}

TEST_F(PanelsAndControlsTest, RaysTurnAndTheAppearEffectGoesAfterItsLifetime) {
    GameObject* rays = GameObject::Create("Rays", gui);
    rays->AddComponent<RaysRotationScript>();
    // The method is reached by its name as a string, so renaming it in the script would break this
    // call without a compile error.
    rays->SendMessage("raysRotationZ", 30.0f);
    EXPECT_NEAR(rays->localEulerAngles().z, 30.0f, 1e-3f);
    GameObject* fx = GameObject::Create("Appear", gui);
    auto* ps = fx->AddComponent<ParticleSystem>();
    fx->AddComponent<SpecialAppearScript>()->particleSystems = {Handle<ParticleSystem>(ps)};
    Frames(1);
    EXPECT_FALSE(ps->isStopped());
    // The handle becomes empty when the object is destroyed, which a plain pointer could not show.
    // After 1.4 s the effect still exists and after 1.6 s it is gone, so its lifetime ends between
    // the two.
    Handle<GameObject> h(fx);
    Seconds(1.4f);
    EXPECT_TRUE(h);
    Seconds(0.2f);
    EXPECT_FALSE(h);
}

}  // namespace
}  // namespace zb
