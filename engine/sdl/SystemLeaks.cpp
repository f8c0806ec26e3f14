#include "engine/sdl/SystemLeaks.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include <initializer_list>

namespace zb {

void PinSystemLibraries() {
    // Unloaded at SDL_Quit, their frames would show as unknown modules in a leak report.
    for (const char* lib :
         {"libX11.so.6",   "libX11-xcb.so.1", "libxcb.so.1",        "libXext.so.6", "libXcursor.so.1",
          "libXi.so.6",    "libXrandr.so.2",  "libXfixes.so.3",     "libXss.so.1",  "libxkbcommon.so.0",
          "libGL.so.1",    "libGLX.so.0",     "libGLdispatch.so.0", "libEGL.so.1",  "libasound.so.2",
          "libpulse.so.0", "libudev.so.1",    "libdrm.so.2",        "libgbm.so.1",  "libdbus-1.so.3"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
}

void PinLoadedDrivers() {
    // Graphics drivers are found by path at run time (mesa's dri folder); keep whatever got loaded.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "/dri/") || std::strstr(name, "mesa") || std::strstr(name, "LLVM") ||
                         std::strstr(name, "gallium")))
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace zb

// Leaks inside the system's X, D-Bus, sound and font libraries are theirs, not ours.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libX11\nleak:libxcb\nleak:libXi\nleak:libXcursor\nleak:libXrandr\nleak:libXext\n"
           "leak:libXfixes\nleak:libxkbcommon\nleak:libdbus-1\nleak:libfontconfig\nleak:libasound\nleak:libpulse\n"
           "leak:_dri.so\nleak:libGLX_mesa\nleak:libLLVM\nleak:libgallium\n";
}
