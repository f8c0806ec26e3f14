/*
 * Holds one process-wide shadow quality, All until set, that getter and setter share through
 * current().
 */
#include "engine/platform/QualitySettings.h"

namespace zb {

namespace {
ShadowQuality& current() {
    static ShadowQuality q = ShadowQuality::All;
    return q;
}
}  // namespace

ShadowQuality QualitySettings::shadows() {
    return current();
}
void QualitySettings::setShadows(ShadowQuality q) {
    current() = q;
}

}  // namespace zb
