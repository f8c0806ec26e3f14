// The development component that times the maps load: one call a second after it is first enabled.
#include <gtest/gtest.h>

#include "config/DeserializeConstantsTest.h"
#include "config/LevelSetMap.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "tests/support/DebugLogOn.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

class DeserializeConstantsTestTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetFolder(ZB_RESOURCE_DIR);
        Constants::clearMAPSCache();
    }
    void TearDown() override {
        Constants::clearMAPSCache();
        Resources::SetFolder({});
        EngineTest::TearDown();
    }
    int Count(std::string_view fragment) const {
        int n = 0;
        for (const auto& line : logLines) n += line.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(DeserializeConstantsTestTest, LoadsTheMapsOnceASecondAfterFirstEnabled) {
    test::DebugLogOn debugLog;  // the timed lines are debug lines
    auto* component = GameObject::Create("Tables")->AddComponent<DeserializeConstantsTest>();
    Frames(30);
    EXPECT_EQ(Count("Starting"), 0);
    component->setEnabled(false);
    component->setEnabled(true);  // enabled again: no second call
    Frames(60);
    EXPECT_EQ(Count("Starting"), 1);
    EXPECT_EQ(Count("Done"), 1);
    Frames(120);
    EXPECT_EQ(Count("Starting"), 1);
}

}  // namespace
}  // namespace zb
