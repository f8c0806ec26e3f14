// The tutorial's pointing hands. TutorialBoardHand (template "TutorialBoardHand") shows a move on the board: it fades
// in at the first point, runs along a cubic B-spline through the points in (n - 1) x 0.8 s, fades out and, when
// repeating, starts again. TutorialGUIHand (template "TutorialGUIHand") does the same over the interface in a given
// time. One point: the hand stands there; no point: it stays hidden. The hand's fingertip is at the point.
#pragma once

#include <vector>

#include "board/BoardTutorial.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace zb {

class BaseSprite;
class GameObject;

class TutorialBoardHand : public BoardTutorialHand {
  public:
    // How far in front of its container (world units) the hand is drawn: in front of a highlight's dimming.
    static constexpr float kDepth = -650.0f;
    Handle<BaseSprite> handSprite;
    std::vector<Vector3> points;
    bool isShown = false;

    void Init(const std::vector<Vector3>& path) override { points = path; }
    void Show(bool repeat) override;
    void Remove(bool shouldDestroy) override;
    bool IsShown() const override { return isShown; }

    // The seconds one pass along the path takes.
    virtual float PassTime() const;
    virtual int32_t PointsPerSegment() const { return 5; }

    // The hand's picture: a pointing hand, frame "hand" of the collection "tutorial" (idempotent).
    static constexpr const char* kCollection = "tutorial";
    static constexpr const char* kHandFrame = "hand";
    static void RegisterArt();
    // The template's layout: the hand's sprite on the root.
    static void Build(GameObject& root);

  protected:
    void setAlpha(float a);
    // Sets the sprite's depth for points at local depth `pointZ`.
    void placeSprite(float pointZ);
    // Marks the hand shown and stops what it ran; true when that is all: with one point it stands there, with none
    // it stays hidden.
    bool beginShow();
    // Stops the hand and fades it out from its current alpha.
    void fadeOut(bool shouldDestroy);
};

class TutorialGUIHand : public TutorialBoardHand {
  public:
    float time = 1.0f;

    using TutorialBoardHand::Init;
    void Init(const std::vector<Vector3>& path, float passTime) {
        TutorialBoardHand::Init(path);
        time = passTime;
    }
    float PassTime() const override { return time; }
    int32_t PointsPerSegment() const override { return 10; }
};

}  // namespace zb
