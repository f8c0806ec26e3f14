#include "level/Framerate.h"

#include "engine/base/Time.h"
#include "engine/platform/QualitySettings.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "gui/GUIWindow.h"

namespace zb {

void Framerate::Start() {
    timeleft = updateInterval;
}

void Framerate::Update() {
    if (GUIWindow::WINDOWS_OPEN != 0 || GameUtils::GameActive()) return;
    const float dt = Time::deltaTime();
    // A paused game (time scale 0) has no frame rate to measure: its rate would be 0 / 0 and poison the average
    // for the rest of the run.
    if (!(dt > 0)) return;
    timeleft -= dt;
    accum += Time::timeScale() / dt;
    ++frames;
    if (timeleft <= 0) {
        FPS = accum / static_cast<float>(frames);
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
        sumFPS += FPS;
        ++numFPS;
    }
    if (numFPS >= DISABLE_SHADOWS_DATAPOINTS && MobilePrefs::Instance().ShadowsEnabled() &&
        sumFPS / static_cast<float>(numFPS) < MIN_SHADOWS_FRAMERATE) {
        MobilePrefs::Instance().SetShadowsEnabled(false);
        QualitySettings::setShadows(ShadowQuality::Disable);
    }
}

}  // namespace zb
