// The game's link with the host page's script in a build that runs inside a web page: named page functions called
// with at most one text, and the page's answers as JSON text. At start it asks the page for the start parameters
// (the player's data and the language) and keeps them. There is no browser build yet; the page is reached through
// HostPage, which a browser backend (or a test's fake page) fills.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace zb {

class HostPage {
  public:
    virtual ~HostPage() = default;
    virtual void Call(const std::string& functionName, const std::optional<std::string>& param) = 0;
};

class BrowserManager : public Component {
  public:
    static constexpr const char* kName = "BrowserManager";
    // The page function that sends the start parameters back as "SetParams".
    static constexpr const char* kStartParamsFunction = "GetStartParams";
    // An answer longer than this is refused unread: the page is outside the game's control.
    static constexpr size_t kMaxAnswerBytes = 1 << 20;
    static constexpr float kParamsDelay = 0.01f;

    // The component of the scene's root object "/BrowserManager", kept across scene loads and initialised on first
    // use; null (and nothing called) without the object.
    static BrowserManager* Instance();
    // Forgets the shared manager (tests, a reload).
    static void Forget();

    void init();
    void ExternalCall(const std::string& functionName, const std::optional<std::string>& param = std::nullopt);
    void LoadingDone();
    // An answer of the page: {"name": text, "param": text, "param2": text}, the last two optional. An answer that
    // is too long, does not read, or has a member of the wrong type is logged and ignored.
    void ExternalCallCallback(std::string_view data);

    std::shared_ptr<HostPage> page;
    std::optional<std::string> GAME_DATA;
    std::optional<std::string> LANGUAGE;
    bool paramsInitialized = false;

  private:
    void setParamsInitialized() { paramsInitialized = true; }
};

}  // namespace zb
