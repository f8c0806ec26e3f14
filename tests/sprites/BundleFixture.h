// Texture archives for the material tests: entries of one flat colour, archives written into a fresh resource
// folder, and the engine fixture with the debug log on and that folder in use.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/scene/Template.h"
#include "sprites/MTMMaterialChanger.h"
#include "sprites/TextureBundle.h"
#include "tests/support/DebugLogOn.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace zb::test {

inline TextureBundle::Entry FlatEntry(std::string name, int32_t w, int32_t h, Color32 c) {
    return {std::move(name), w, h, std::vector<Color32>(static_cast<size_t>(w) * static_cast<size_t>(h), c)};
}

class BundleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = FreshTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Resources::SetFolder(folder);
        MTMMaterialChanger::ForgetOpenedBundles();
    }
    void TearDown() override {
        MTMMaterialChanger::ForgetOpenedBundles();
        Resources::SetFolder({});
        EngineTest::TearDown();
    }
    void WriteBytes(const std::string& resource, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(folder / (resource + ".bytes"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteBundle(const std::string& resource, const std::vector<TextureBundle::Entry>& entries) const {
        WriteBytes(resource, TextureBundle::Write(entries));
    }
    // The index of the first log line holding `fragment`; -1 when none does.
    int LineOf(std::string_view fragment) const {
        for (size_t i = 0; i < logLines.size(); ++i)
            if (logLines[i].find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    DebugLogOn debugLog;
    std::filesystem::path folder;
};

}  // namespace zb::test
