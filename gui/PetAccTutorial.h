// The first accessory: after a won level the first pet is shown bare, the accessories window points at the top hat
// and the player is given its price, and once it is bought the cafe puts it on her. A player who already owns the
// hat never runs it: the tutorial is marked done instead, and whatever the player owns stays owned.
#pragma once

#include <cstdint>
#include <string>

#include "gui/TutorialBase.h"

namespace zb {

class PetAccTutorial : public TutorialBase {
  public:
    bool isShown = false;
    // 0 waiting for a won level, 1 level won, 2 window opened and the price given.
    int32_t step = 0;

    // The device setting that remembers the hat's price was given: a restart under way must not give it again.
    static constexpr const char* kPriceGivenKey = "petAccHatPriceGiven";

    // Takes off what the first pet wears; what she owns stays hers.
    void updateAccessories();
    void onStep3();

    // Whether the tutorial is to run: active in the registry and the hat not owned yet. The end window asks it
    // before it announces the hat.
    static bool IsAccessoriesTutorialActive();
    // Whether the first pet owns the hat.
    static bool OwnsHat();

  protected:
    void onGameEnded(const LevelDoneInfo& res) override;
    void onWindowOpen(const std::string& name, int32_t param) override;
    void onButtonClick(const std::string& name, int32_t param) override;

  private:
    // True (and the tutorial marked done) when the hat is owned already.
    bool doneWhenOwned();
    // Gives the hat's price once per player.
    void givePrice();
    void finish();
};

}  // namespace zb
