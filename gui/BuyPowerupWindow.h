// The power-up shop: a pack of one power-up for coins. Opened from the level's power-up buttons (with the in-level
// buy bars) and from the level's start window; its reply callback runs once at every closing.
#pragma once

#include "gui/CoinShopWindow.h"

namespace zb {

class BuyPowerupWindow : public CoinShopWindow {
  public:
    Handle<GameObject> powerupCont, powerupBg;
    Handle<TextMesh> titleText, detailsText, amountText, buyCost;
    int32_t powerupId = 0;
    bool isInGame = false;

    static BuyPowerupWindow* Build(GameObject* parent, GUIWindowBg* bg);

    void Buy() override;

  protected:
    void onShow(const WindowEvent& e) override;
    void onClosing() override;
};

}  // namespace zb
