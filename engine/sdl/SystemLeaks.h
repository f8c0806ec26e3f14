// Keeps the system libraries that SDL loads at run time loaded for good, so that LeakSanitizer (dev builds) can name
// the few blocks they leave behind and the suppressions in SystemLeaks.cpp can tell them from ours.
#pragma once

namespace zb {

void PinSystemLibraries();
// The same for the graphics drivers loaded by now (call before SDL lets go of them).
void PinLoadedDrivers();

}  // namespace zb
