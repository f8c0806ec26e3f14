/*
 * Enabling queues one delayed callback, which brackets the maps load with debug lines.
 */
#include "config/DeserializeConstantsTest.h"

#include "config/Constants.h"
#include "config/LevelSetMap.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"

namespace zb {

void DeserializeConstantsTest::OnEnable() {
    if (scheduled) return;
    // Stays set even without a timer, so later enables never retry.
    scheduled = true;
    if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance()) {
        timer->Later(1.0f, Callback(this, &DeserializeConstantsTest::TestTables));
    }
}

void DeserializeConstantsTest::TestTables() {
    Utils::DebugTime("Starting");
    // Returns at once if the maps are already cached; a failed load throws before "Done".
    Constants::getMAPSList();
    Utils::DebugTime("Done");
}

}  // namespace zb
