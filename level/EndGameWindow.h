// The "You Win!" window the board opens when a level is won. Its show runs in one frame: the crackers are credited,
// the level's best result is stored and sent to the server, the life spent at the start comes back (below the
// maximum), leaderboards, achievements and analytics are told and, on a first unlock, the difficulty history moves.
// The counting up, the stars and the buttons then follow in a timed queue. Next, Replay and Close go back to the map
// and tell the map manager what to unlock or where to scroll; when the level was played straight from start-up the
// map scene is loaded first.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"
#include "gui/LevelDoneInfo.h"
#include "level/OncePerShow.h"

namespace zb {

class BigWindowStar;
class GameObject;
class GUIWindow;
class GUIWindowBg;
class ParticleSystem;
class TextMesh;
class qQueue;

class EndGameWindow : public SafeEventListener {
  public:
    // What the board reports of a won level (its `LevelDoneData`, which the tutorials see when the level ends).
    using LevelDoneInfo = zb::LevelDoneInfo;

    static constexpr const char* kName = kEndGameWindowName;

    std::array<Handle<BigWindowStar>, 3> bigStars;
    Handle<TextMesh> levelText, levelCompleteText, scoreLabel, scoreText;
    std::vector<Handle<GameObject>> buttonConts;
    Handle<TextMesh> nextText;
    Handle<GameObject> shakeCont, crackersCont;
    Handle<TextMesh> crackersText;
    Handle<GameObject> radialRays;
    std::vector<Handle<ParticleSystem>> particleSystems;
    Handle<GameObject> facebookCont;
    Handle<TextMesh> facebookText, facebookButtonText;
    Handle<GameObject> windowCont;
    static constexpr float windowContMain = -960.0f;
    static constexpr float windowContFbCont = -850.0f;
    std::optional<LevelDoneInfo> levelDoneInfo;
    bool isFirstUnlock = false;
    Handle<GameObject> bandAidObj, bandAidObjClone;
    // Added to windowContMain / windowContFbCont: where the design screen's origin lies in the content's parent.
    float contOrigin = 0.0f;

    // Asked whether the accessories tutorial is to run (the first pet's hat is announced only then); the window
    // installs PetAccTutorial's answer when it is built and none is set.
    static inline std::function<bool()> isAccessoriesTutorialActive;

    // 110 with the social login on, else 0; the window's content height for the map.
    static int32_t GetContOffset();
    static float GetContPos();
    // The count-up time of a win with `stars` stars.
    static float CountUpTime(int32_t stars) { return static_cast<float>(stars) * 0.4f + 0.3f; }

    void Awake() override;
    // The fixed texts in the player's language.
    void setTexts();
    void HandleEvent(const IEvent& evt) override;

    // ---- buttons
    void Next();
    void Replay();
    void Close();
    void ConnectFacebook();

    ZB_MESSAGES(EndGameWindow, Component, ZB_MESSAGE(EndGameWindow, Next), ZB_MESSAGE(EndGameWindow, Replay),
                ZB_MESSAGE(EndGameWindow, Close), ZB_MESSAGE(EndGameWindow, ConnectFacebook))

    // The window as the level scene holds it: a popup named "EndGameWindow" under `parent`, dimmed by `bg`.
    static EndGameWindow* Build(GameObject* parent, GUIWindowBg* bg);
    // The same on an object that exists (a template's root).
    static EndGameWindow* BuildOn(GameObject& root, GUIWindowBg* bg);
    // The template of the same name, dimmed by the scene's "WindowBg" when there is one.
    static void RegisterTemplate();

  private:
    void show(const LevelDoneInfo& info);
    void updateContent();
    void buildQueue(float t);
    void addNewAccessoryStep(qQueue& queue);
    void updateLevelDone();
    void updateDifficulty();
    void markBandAid(int32_t starIndex);
    // True when the map must load first: the loading text and the hide are sent, and `again` runs once it is up.
    bool waitForMap(void (EndGameWindow::*again)());
    void closeWindow(bool showNext);
    void bandAidTutorial();
    void deinitCont();
    void hideSelf();

    // Set once a leave has acted, until the next show: a second press cannot send the map commands twice.
    OncePerShow left_;
    // A win is on show (from its "Show" until a leave acts).
    bool displaying_ = false;
};

}  // namespace zb
