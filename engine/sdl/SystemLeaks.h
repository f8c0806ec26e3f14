// Keeps the system libraries that SDL loads at run time loaded for good, so that LeakSanitizer (dev builds) can name
// the few blocks they leave behind and the suppressions in SystemLeaks.cpp can tell them from ours.
#pragma once

namespace zb {

void PinSystemLibraries();

}  // namespace zb
