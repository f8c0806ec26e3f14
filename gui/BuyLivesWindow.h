// The lives shop: refills all lives for coins. Its content refreshes every second while it exists (the countdown to
// the next life), and it sells nothing while the lives are full.
#pragma once

#include "gui/CoinShopWindow.h"

namespace zb {

class BuyLivesWindow : public CoinShopWindow {
  public:
    Handle<TextMesh> titleText, subtitleText, refillText, itemSubtitleText, itemTitleText, fullText, nextLifeText,
        buyCost;
    Handle<GameObject> fullCont, buyCont;

    // The window "BuyLivesWindow" with its content, under `parent`.
    static BuyLivesWindow* Build(GameObject* parent, GUIWindowBg* bg);

    void Start() override;
    void OnDestroy() override;
    void Buy() override;
    // Lives below the maximum: the offer; else the "full" notice. The countdown to the next life.
    void Refresh();

  protected:
    void onShow(const WindowEvent& e) override;

  private:
    Callback refreshCall();
};

}  // namespace zb
