// The level board's services from the game: the rockets fly to the edge of the interface's virtual screen, which a
// tall phone makes taller than the design screen.
#include <gtest/gtest.h>

#include "level/GameLevelServices.h"
#include "tests/gui/ScreenFixture.h"

namespace zb {
namespace {

using GameLevelServicesTest = test::ScreenTest;

TEST_F(GameLevelServicesTest, TheVirtualScreenIsTheInterfacesOwn) {
    const struct {
        int32_t width, height;
        float virtualHeight;
    } cases[] = {{1080, 1920, 1920.0f}, {1080, 2340, 2340.0f}, {1000, 2000, 2160.0f}};
    for (const auto& c : cases) {
        ForScreen(c.width, c.height);
        const Vector2 size = GameLevelServices().VirtualScreenSize();
        EXPECT_FLOAT_EQ(size.y, c.virtualHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(size.x, GUIManager::Instance()->VirtualWidth()) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace zb
