// The ordinary coloured piece: a special piece's overlay at set-up, the selection, hint and tutorial highlights on
// its overlay (extra object 0) and the shadow's fade (extra object 1), and what a matched or hit piece leaves: a
// pearl, marmalade, or (the Tolliks variant) Vorn.
#pragma once

#include <vector>

#include "board/BoardTileBehavior.h"
#include "tiles/MatchableRules.h"

namespace zb {

class GameObject;

class MatchableABehavior : public MatchablePiece<MatchableABehavior> {
  public:
    void Select() override { showSelection(true); }
    void Deselect() override { showSelection(false); }
    void RemoveShadow() override;
    void HintHighlight() override;
    void HintHighlight(SquareTile::Direction direction) override;
    void HintUnhighlight() override;
    void TutorialHighlight() override;
    void TutorialUnhighlight() override;

    bool selectEnabled = true;

  private:
    GameObject* overlay() const;
    GameObject* mainObject() const;
    // Stops the overlay's fades and queues and the main object's fades; sets the overlay's alpha.
    void resetOverlay(float alpha);
    // The pulse: in to 1, then repeating between 1 and `low` every `period` seconds; `nudge` moves the piece too.
    void pulse(float period, float low, const Vector3* nudge);
    void showSelection(bool on);
};

class MatchableATollikBehavior : public MatchableABehavior {
  public:
    void onHit(const std::vector<SquareTile*>& matchedTiles, SquareTile* /*origin*/) override {
        onHitTollik(matchedTiles);
    }
};

}  // namespace zb
