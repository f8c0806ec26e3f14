// The interface component that runs the active tutorials (scene object "GUITutorialCont"): the game, the board and
// the windows report their moments here, each moment goes to every tutorial active at that instant, and the
// tutorials' visible parts live here: one speech bubble, one highlight and one interface hand at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "gui/TutorialBase.h"
#include "gui/TutorialBubbleData.h"
#include "gui/TutorialHighlightData.h"

namespace zb {

class GameObject;
class PetBoard;
class TutorialBubble;
class TutorialGUIHand;
class TutorialHighlight;

class GUITutorialCont : public Component {
  public:
    static constexpr const char* kName = "GUITutorialCont";
    using LevelDoneInfo = TutorialBase::LevelDoneInfo;

    // The live container, found by its object's name when none is cached; null when the scene has none.
    static GUITutorialCont* Instance();
    // The cached one only, without a search (safe while the scenes are being torn down).
    static GUITutorialCont* Cached() { return s_Instance.get(); }

    // Where bubbles, screen highlights and the interface hand are made.
    Handle<GameObject> guiTutorialCont;
    Handle<TutorialBubble> tutorialBubble;
    Handle<TutorialHighlight> tutorialHighlight;
    Handle<TutorialGUIHand> hand;

    void Awake() override;
    void OnDestroy() override;

    // ---- moments: each takes the active list once and calls every tutorial's gate
    void OnGameInit(int32_t mapId, int32_t levelId);
    void OnGameMatchStart(PetBoard* board);
    void OnGameMatchEnd(PetBoard* board);
    void OnGameEnded(const LevelDoneInfo& res);
    void OnWindowOpen(const std::string& name, int32_t param);
    void OnWindowClose(const std::string& name, int32_t param);
    void OnButtonClick(const std::string& name, int32_t param);

    // ---- what the tutorials show
    void InitWindowHighlight(const TutorialHighlightData& highlight, const TutorialBubbleData& bubble,
                             std::function<void()> callback, float delay);
    // The board answers where its point lies and how large the area is; the highlight goes under the board's
    // tutorial container.
    void InitGameContHighlight(const TutorialHighlightData& highlight, const TutorialBubbleData& bubble,
                               std::function<void()> callback, float delay);
    void InitBubble(const TutorialBubbleData& bubble, std::function<void()> callback, float delay);
    void CloseHighlight();
    // No pop-up may cover a tutorial.
    static void CloseWindows();
    void InitTutorialHand(const std::vector<Vector3>& points, float time);
    void HideTutorialHand();

    // Templates "TutorialBubble", "TutorialHighlightRectangle", "TutorialHighlightCircle", "TutorialBoardHand",
    // "TutorialGUIHand" and "VideoBoardHand"; also connects the board's and the end window's moments (idempotent).
    static void RegisterTemplates();
    // The container object under the interface root.
    static GUITutorialCont* Build(GameObject* gui);

  private:
    void initHighlight(const TutorialHighlightData& highlight, GameObject* parent);
    void showBubble(const TutorialBubbleData& bubble, std::function<void()> callback);
    static inline Handle<GUITutorialCont> s_Instance;
};

}  // namespace zb
