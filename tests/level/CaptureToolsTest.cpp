// The developer's capture tools: the picture size by the screen's shape, the next free screenshot number, the movie's
// numbered frames and time stamp, and pictures that hold what the cameras draw, in depth order, written as PNG files
// that decode to their size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "level/CaptureCameras.h"
#include "level/CaptureMovie.h"
#include "level/MultipleScreenshots.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

using Decoded = test::DecodedPng;

Decoded decodePng(const std::filesystem::path& file) {
    return test::DecodePngFile(file);
}

TEST(CaptureCamerasTest, SizesFollowTheScreensShape) {
    struct Case {
        float ratio;
        CaptureCameras::Size screenshot, movie;
    };
    const Case cases[] = {
        {768.0f / 1024.0f, {3072, 4096}, {1536, 2048}},  // 3:4
        {0.74f, {3072, 4096}, {1536, 2048}},
        {0.7125f, {1920, 1080}, {3840, 2160}},  // exactly 0.95 × 0.75: not close
        {0.7875f, {1920, 1080}, {3840, 2160}},  // exactly 1.05 × 0.75: not close
        {9.0f / 16.0f, {2160, 3840}, {2160, 3840}},
        {0.55f, {2160, 3840}, {2160, 3840}},
        {16.0f / 9.0f, {1920, 1080}, {3840, 2160}},
        {1.0f, {1920, 1080}, {3840, 2160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(CaptureCameras::ScreenshotSize(c.ratio), c.screenshot);
        EXPECT_EQ(CaptureCameras::MovieSize(c.ratio), c.movie);
    }
}

TEST(CaptureCamerasTest, AFolderThatCannotBeWrittenIsNamed) {
    const std::filesystem::path dir = test::FreshTempFolder("capture-folder");
    EXPECT_EQ(CaptureCameras::FolderProblem((dir / "new" / "deeper").string()), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new" / "deeper"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "new" / "deeper"));  // the check leaves nothing behind
    std::ofstream(dir / "a-file") << "x";
    EXPECT_NE(CaptureCameras::FolderProblem((dir / "a-file").string()).find("a-file"), std::string::npos);
    EXPECT_NE(CaptureCameras::FolderProblem((dir / "a-file" / "below").string()), "");
    std::filesystem::remove_all(dir);
}

// Three cameras that each fill the whole picture with their colour: the picture shows the one of the greatest depth
// among those that take part, so the depth order and which cameras count are both visible.
class CaptureToolsTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = test::FreshTempFolder("capture");
        camera("Green", 1.0f, {0, 1, 0, 1});
        camera("Blue", 0.0f, {0, 0, 1, 1});
        camera("RedInactive", 5.0f, {1, 0, 0, 1})->gameObject()->SetActive(false);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Time::setCaptureFramerate(0);
        EngineTest::TearDown();
    }
    static Camera* camera(const char* name, float depth, Color background) {
        GameObject* g = GameObject::Create(name);
        g->setLocalPosition({0, 0, -100});
        auto* c = g->AddComponent<Camera>();
        c->depth = depth;
        c->backgroundColor = background;
        return c;
    }
    std::filesystem::path dir;
};

using MultipleScreenshotsTest = CaptureToolsTest;
using CaptureMovieTest = CaptureToolsTest;

TEST_F(MultipleScreenshotsTest, TheNextFreeIndexSkipsTheFilesThere) {
    MultipleScreenshots* shots = MultipleScreenshots::Install(dir.string());
    EXPECT_EQ(shots->basePath, dir.string() + "/");
    EXPECT_EQ(shots->NextFreeIndex(), 0);
    for (int i = 0; i < 5; ++i) std::ofstream(shots->FileName(i)) << "x";
    EXPECT_EQ(shots->NextFreeIndex(), 5);
    EXPECT_EQ(shots->FileName(5), dir.string() + "/screenshot_005.png");
    // A gap is filled first.
    std::filesystem::remove(shots->FileName(2));
    EXPECT_EQ(shots->NextFreeIndex(), 2);
    // With every number taken the last one is written over.
    for (int i = 0; i <= MultipleScreenshots::kLastIndex; ++i) std::ofstream(shots->FileName(i)) << "x";
    EXPECT_EQ(shots->NextFreeIndex(), 999);
}

TEST_F(MultipleScreenshotsTest, AScreenshotHoldsTheActiveCamerasInDepthOrder) {
    MultipleScreenshots* shots = MultipleScreenshots::Install(dir.string());
    shots->width = 36;
    shots->height = 64;
    for (int i = 0; i < 5; ++i) std::ofstream(shots->FileName(i)) << "x";
    const std::string file = shots->makeScreenshots();
    ASSERT_EQ(file, dir.string() + "/screenshot_005.png");
    const Decoded png = decodePng(file);
    ASSERT_EQ(png.width, 36u);
    ASSERT_EQ(png.height, 64u);
    // Green (depth 1) drew over blue (depth 0); the inactive red camera took no part; every pixel is opaque.
    for (uint32_t y = 0; y < png.height; y += 7)
        for (uint32_t x = 0; x < png.width; x += 5) ASSERT_EQ(png.Pixel(x, y), 0x00ff00ffu) << x << "," << y;
    // The cameras draw on the screen again afterwards.
    for (Camera* c : Camera::allCameras()) EXPECT_EQ(c->targetTexture, nullptr);

    // Without an active camera there is nothing to take.
    for (Camera* c : Camera::allCameras()) c->gameObject()->SetActive(false);
    EXPECT_EQ(shots->makeScreenshots(), "");
}

// F5 through the input path takes one screenshot per press.
TEST_F(MultipleScreenshotsTest, F5TakesAScreenshot) {
    const int32_t w = Platform::ScreenWidth(), h = Platform::ScreenHeight();
    Platform::SetScreenSize(768, 1024);
    MultipleScreenshots* shots = MultipleScreenshots::Install(dir.string());
    Frames(1);  // Start has chosen the size by the screen's shape (3:4); the test wants a small one
    Platform::SetScreenSize(w, h);
    EXPECT_EQ(shots->width, 3072);
    EXPECT_EQ(shots->height, 4096);
    shots->width = 18;
    shots->height = 32;
    Frames(3);
    EXPECT_FALSE(std::filesystem::exists(shots->FileName(0)));
    const auto f5 = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + 4);
    runner->Script({{ScriptedInput::Key, runner->frame(), 0, {}, f5}});
    Frames(2);
    EXPECT_TRUE(std::filesystem::exists(shots->FileName(0)));
    EXPECT_FALSE(std::filesystem::exists(shots->FileName(1)));
    EXPECT_EQ(decodePng(shots->FileName(0)).width, 18u);
}

TEST_F(CaptureMovieTest, FramesAreNumberedFromOneAndStampedWithTheirTime) {
    CaptureMovie* movie = CaptureMovie::Install(dir.string());
    GameObject* stampObj = GameObject::Create("Stamp");
    auto* stamp = stampObj->AddComponent<TextMesh>();
    movie->videoTimestamp = Handle<TextMesh>(stamp);
    movie->isEnabled = false;
    Frames(1);  // Start has chosen the size by the screen; the test wants a small one
    movie->resWidth = 32;
    movie->resHeight = 48;
    movie->isEnabled = true;
    Frames(1);
    const std::filesystem::path first = dir / "scene1" / "scene1_00001.png";
    ASSERT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(stamp->text(), "0.03");
    EXPECT_EQ(Time::captureFramerate(), 30);
    // The game clock now moves 1/30 s a frame whatever the real frame time.
    const float before = Time::time();
    Frames(1);
    EXPECT_NEAR(Time::time() - before, 1.0f / 30.0f, 1e-5f);
    EXPECT_TRUE(std::filesystem::exists(dir / "scene1" / "scene1_00002.png"));
    EXPECT_EQ(stamp->text(), "0.07");
    EXPECT_EQ(movie->index, 3);

    // Every camera takes part, the inactive one too: the red one lies deepest.
    const Decoded png = decodePng(first);
    ASSERT_EQ(png.width, 32u);
    ASSERT_EQ(png.height, 48u);
    EXPECT_EQ(png.Pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(png.Pixel(31, 47), 0xff0000ffu);
}

TEST_F(CaptureMovieTest, AFolderThatGoesAwayEndsTheTakeWithOneLine) {
    std::ofstream(dir / "blocker") << "x";
    CaptureMovie* movie = CaptureMovie::Install((dir / "blocker").string());
    movie->resWidth = 8;
    movie->resHeight = 8;
    EXPECT_EQ(movie->CaptureFrame(), "");
    EXPECT_FALSE(movie->isEnabled);
    EXPECT_EQ(Time::captureFramerate(), 0);
    Frames(3);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("recording stops") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace zb
