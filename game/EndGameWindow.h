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
    // What the board reports of a won level (the window command's object; the board's own `LevelDoneData` is taken
    // too, field by field).
    struct LevelDoneInfo {
        int32_t mapId = 0;
        int32_t levelId = 0;
        int32_t tryNo = 0;
        int32_t score = 0;
        int32_t stars = 0;     // 0..3
        int32_t crackers = 0;  // won
        int32_t bandAid = 0;   // the star (1..3) at which the level's band aid shows; 0 for none
        bool bandAidCollected = false;
        int32_t powerups = 0;  // used in the level
    };

    static constexpr const char* kName = "EndGameWindow";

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

    // The tutorials' hooks until their container exists: told when the show's queue reaches the end of the game,
    // and asked whether the accessories tutorial is running.
    static inline std::function<void(const LevelDoneInfo&)> onGameEnded;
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
    bool left_ = false;
    // A win is on show (from its "Show" until a leave acts).
    bool displaying_ = false;
};

}  // namespace zb
