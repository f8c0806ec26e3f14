// The crackers shop: a pack of pet crackers for coins; its reply callback runs once per closing.
#pragma once

#include <string>

#include "gui/CoinShopWindow.h"

namespace zb {

class BuyCrackersWindow : public CoinShopWindow {
  public:
    Handle<TextMesh> titleText, amountText, buyCost, detailsText;
    Handle<GameObject> powerupBg;
    std::string referrer;

    static BuyCrackersWindow* Build(GameObject* parent, GUIWindowBg* bg);

    void Start() override;
    void Buy() override;

  protected:
    void onShow(const WindowEvent& e) override;
    void onClosing() override;
};

}  // namespace zb
