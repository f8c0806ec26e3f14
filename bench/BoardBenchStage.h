// What the board benchmarks share: a headless engine with a camera and the board's containers.
#pragma once

#include <cstdint>
#include <memory>

#include "board/BoardConts.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "level/BoardRegistration.h"

namespace zb::bench {

// A fresh engine, silent log, a seeded runner, the board's templates, a camera (one unit a pixel) and containers
// for an 8 x 10 board.
struct BoardStage {
    // `draw` off: the frames skip the draw list, as a simulation nobody looks at does.
    explicit BoardStage(uint32_t seed, bool draw = true) {
        Engine::Reset();
        SetLogSink([](LogLevel, std::string_view) {});
        HeadlessOptions o;
        o.dt = 1.0f / 60.0f;
        o.seed = seed;
        o.seeded = true;
        o.draw = draw;
        runner = std::make_unique<HeadlessRunner>(o);
        RegisterBoardTemplates();
        Platform::SetScreenSize(1000, 1400);
        GameObject* camObj = GameObject::Create("MainCamera");
        camObj->setLocalPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 700;
        GameObject* root = GameObject::Create("Board");
        for (auto* c : {&conts.boardCont, &conts.bg2TileCont, &conts.bgTileCont, &conts.mainTileCont, &conts.fgTileCont,
                        &conts.effectsCont})
            *c = GameObject::Create("Cont", root);
        conts.mainTileCont->setLocalPosition({-440, 550, 0});
    }

    std::unique_ptr<HeadlessRunner> runner;
    Camera* cam = nullptr;
    BoardConts conts;
};

}  // namespace zb::bench
