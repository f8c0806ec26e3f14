// The fixed-step engine fixture: a fresh engine and a headless runner per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/scene/Engine.h"

namespace zb::test {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        HeadlessOptions o;
        o.dt = 1.0f / 60.0f;
        o.seed = 12345;
        o.seeded = true;
        runner = std::make_unique<HeadlessRunner>(o);
        previousSink = SetLogSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        runner.reset();
        Engine::Reset();
        SetLogSink(std::move(previousSink));
    }
    void Frames(int n) { runner->StepFrames(n); }
    // One frame of `dt` seconds straight through the engine, past the runner (its script and frame count).
    static void Frame(float dt) { Engine::Get().RunFrame(dt); }
    // Replaces the runner by one whose frames last `dt` seconds (the seed set at SetUp stays in force).
    void UseFrameTime(float dt) {
        runner.reset();
        HeadlessOptions o;
        o.dt = dt;
        runner = std::make_unique<HeadlessRunner>(o);
    }
    bool Logged(std::string_view fragment) const {
        for (auto& l : logLines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<HeadlessRunner> runner;
    std::vector<std::string> logLines;
    LogSink previousSink;
};

}  // namespace zb::test
