// Opens a web address in the desktop's browser without a shell: the URL opener program is started with the address
// as its one argument, and only http: and https: addresses are accepted (anything else is logged and refused).
#pragma once

#include <string>
#include <string_view>

namespace zb {

class UrlOpener {
  public:
    // An http or https address with something after "//" and no blank or control character.
    static bool IsAllowed(std::string_view url);
    // Starts the opener; false (with a log line) when the address is refused or the opener cannot start. Does not
    // wait for it.
    static bool Open(std::string_view url);
    // The opener program, looked up on PATH ("xdg-open"); tests point it elsewhere.
    static std::string& program();
};

}  // namespace zb
