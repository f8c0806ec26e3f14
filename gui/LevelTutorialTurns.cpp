// The level tutorials the game ships: the turns of each level, in level order. Every bubble but the one under the
// goal panel stands 400 units from its anchor; every highlight is a rectangle on the board (centre in fractional board
// coordinates, size in tiles: the squares it lights) unless it is anchored on the screen.
#include "config/TutorialTexts.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/T.h"
#include "gui/LevelTutorialBase.h"
#include "gui/TutorialHighlight.h"

namespace zb {

namespace {

using Turn = LevelTutorialData::Turn;
using Points = std::vector<TutorialPoint>;
using SP = ScreenPosition;

constexpr float kBubbleOffset = 400;

// The board interface's goal panel: 340 x 150 units for up to three goals, its middle 250 units right of the top
// bar's and 140 below the screen's top. The highlight's size carries the edge around its hole.
TutorialHighlightData goalPanel() {
    return TutorialHighlightData(SP::TopHalf, 250, 140, 340 + TutorialHighlight::kEdge, 150 + TutorialHighlight::kEdge);
}
// The bubble under the goal panel stands further down than the others: with its continue button it is taller, and
// at 400 it would cover the panel's lower edge and frame.
constexpr float kBelowGoalPanel = 460;

// The one drag allowed, from the first square to the second, with the pieces lit.
Turn drag(SP bubble, const std::string& text, float cx, float cy, float sx, float sy, Points move, Points lit) {
    return Turn({bubble, kBubbleOffset, T::_(text), false}, TutorialHighlightData(cx, cy, sx, sy), std::move(move),
                std::move(lit), {});
}

// The special piece on the first square, dragged towards the second.
Turn fire(SP bubble, const std::string& text, float cx, float cy, float sx, float sy, Points effect) {
    return Turn({bubble, kBubbleOffset, T::_(text), false}, TutorialHighlightData(cx, cy, sx, sy), {}, {},
                std::move(effect));
}

LevelTutorialData turns(std::vector<Turn> list) {
    return LevelTutorialData(std::move(list), nullptr);
}

void queueBoard(BoardEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

}  // namespace

std::vector<std::pair<int32_t, LevelTutorialData>> LevelTutorialBase::ShippedTurns() {
    std::vector<std::pair<int32_t, LevelTutorialData>> out;
    auto add = [&out](int32_t level, LevelTutorialData data) { out.emplace_back(level, std::move(data)); };

    add(1, LevelTutorialData(
               true, true,
               {drag(SP::TopHalf, "Match three pieces of the same type by moving them in a straight line.", 1, 4, 3, 3,
                     {{2, 5}, {2, 3}}, {{0, 3}, {1, 3}, {2, 5}}),
                drag(SP::TopHalf, "You can move pieces horizontally as well.", 2, 3, 5, 3, {{0, 2}, {4, 2}},
                     {{0, 2}, {4, 3}, {4, 4}}),
                Turn({SP::TopHalf, kBelowGoalPanel, T::_("Keep making matches to collect all the pieces."), true},
                     goalPanel(), {}, {}, {})},
               true, [] { queueBoard(BoardEvent("SetHintDelay", 3, 0)); }));
    add(2, turns({drag(SP::TopHalf, "Match four pieces to get a Rocket!", 3, 3.5f, 3, 4, {{4, 4}, {2, 4}},
                       {{2, 2}, {2, 3}, {4, 4}, {2, 5}}),
                  fire(SP::TopHalf, "Good job! Drag the Rocket in a direction where you want to launch it.", 3.5f, 5, 4,
                       1, {{2, 5}, {3, 5}})}));
    add(3, turns({drag(SP::BottomHalf, "Let's make a T shape!", 3, 1, 5, 3, {{5, 1}, {3, 1}},
                       {{1, 1}, {2, 1}, {5, 1}, {3, 0}, {3, 2}}),
                  fire(SP::BottomHalf, "Excellent! We got a Bomb! Drag it anywhere to blow it up.", 3, 2, 3, 3,
                       {{3, 2}, {3, 3}}),
                  drag(SP::TopHalf, "You're getting the hang of this! Now try an L shape.", 3.5f, 7, 4, 3,
                       {{2, 6}, {3, 6}}, {{2, 6}, {4, 6}, {5, 6}, {3, 7}, {3, 8}}),
                  fire(SP::TopHalf, "Ta da! A Cross Rocket!", 3, 8, 3, 3, {{3, 8}, {3, 7}})}));
    add(4, turns({drag(SP::TopHalf, "Match three Tolliks to create Vorn.", 4, 4, 3, 3, {{5, 3}, {5, 5}},
                       {{3, 5}, {4, 5}, {5, 3}}),
                  drag(SP::TopHalf, "Match over Vorn to collect it!", 3.5f, 5, 5, 2, {{2, 5}, {3, 5}},
                       {{2, 5}, {4, 5}, {5, 5}})}));
    add(5, turns({drag(SP::BottomHalf, "Match five pieces to see what happens.", 4, 2, 5, 3, {{4, 1}, {4, 3}},
                       {{2, 3}, {3, 3}, {4, 1}, {5, 3}, {6, 3}}),
                  fire(SP::BottomHalf, "You got a Megabomb. Let's blow it up!", 4, 3, 3, 3, {{4, 3}, {5, 3}})}));
    add(8, turns({drag(SP::TopHalf, "Clear Boxes by making matches next to them!", 3.5f, 5.5f, 4, 4, {{4, 7}, {4, 5}},
                       {{2, 5}, {3, 5}, {4, 7}, {5, 5}})}));
    add(17, turns({drag(SP::TopHalf, "Make matches over Biscuits to clear them and uncover Gummy Bears!", 3, 3.5f, 3, 4,
                        {{3, 5}, {3, 4}}, {{3, 5}, {3, 3}, {3, 2}})}));
    add(23, turns({drag(SP::TopHalf, "Collect Croissants by making matches next to them!", 3.5f, 4, 6, 4,
                        {{5, 4}, {4, 4}}, {{5, 4}, {3, 4}, {2, 4}})}));
    add(31, turns({drag(SP::TopHalf, "Make matches to clear the Candy Chains!", 3, 2.5f, 3, 2, {{3, 3}, {3, 2}},
                        {{2, 2}, {3, 3}, {4, 2}})}));
    add(37, turns({drag(SP::BottomHalf, "Bring the Roses down to beat this level!", 3, 1.5f, 3, 4, {{3, 3}, {3, 1}},
                        {{2, 1}, {3, 3}, {4, 1}})}));
    add(51, turns({drag(SP::TopHalf, "Collect Milk by making matches next to a Cow!", 2, 4, 3, 3, {{1, 3}, {3, 3}},
                        {{1, 3}, {3, 4}, {3, 5}})}));
    add(58, turns({drag(SP::TopHalf, "Match over Marmelade to spread it around!", 2.5f, 2, 4, 3, {{4, 3}, {3, 3}},
                        {{4, 3}, {1, 3}, {2, 3}, {3, 2}, {3, 1}})}));
    add(68, turns({drag(SP::TopHalf, "Clear the Whipped Cream by making matches next to it.", 4, 3, 4, 4,
                        {{5, 2}, {5, 3}}, {{3, 3}, {4, 3}, {5, 2}}),
                   drag(SP::TopHalf, "With each move where you don't collect any Whipped Cream, a new one grows!", 3.5f,
                        2.5f, 8, 6, {{3, 1}, {3, 2}}, {{3, 1}, {4, 2}, {5, 2}})}));
    add(78, turns({drag(SP::TopHalf, "Make matches to clear the Ice!", 1.5f, 4, 4, 3, {{3, 3}, {2, 3}},
                        {{0, 3}, {1, 3}, {3, 3}, {2, 4}, {2, 5}})}));
    add(88, turns({Turn({SP::TopHalf, kBubbleOffset, TutorialTexts::GetFishbowlText(), false},
                        TutorialHighlightData(3.5f, 4.5f, 4, 2), {{5, 4}, {4, 4}}, {{2, 4}, {3, 4}, {5, 4}}, {}),
                   drag(SP::TopHalf, "...and once more!", 3.5f, 5.5f, 4, 2, {{4, 5}, {4, 6}},
                        {{2, 6}, {3, 6}, {4, 5}, {5, 6}})}));
    add(98, turns({drag(SP::TopHalf, "Make matches next to the Jelly to clear it!", 3, 2, 4, 3, {{4, 1}, {4, 2}},
                        {{2, 2}, {3, 2}, {4, 1}})}));
    add(120, LevelTutorialData({drag(SP::TopHalf, "Match 3 Cupcakes to get a Fruit Cupcake!", 3, 2.5f, 4, 3,
                                     {{2, 2}, {2, 3}}, {{2, 2}, {3, 3}, {4, 3}}),
                                drag(SP::TopHalf, "Match Fruit Cupcakes to collect them!", 3.5f, 4, 5, 4,
                                     {{2, 3}, {5, 3}}, {{2, 3}, {5, 4}, {5, 5}})},
                               [] { queueBoard(BoardEvent("SetPearlGenerate", 2, 2)); }));
    add(150, turns({fire(SP::TopHalf, "Use Bombs and Rockets to clear Marble Cakes!", 2, 5, 3, 4, {{2, 4}, {2, 5}})}));
    add(180, turns({drag(SP::TopHalf, "Make matches next to the Balloon to bring it to the top!", 1.5f, 7, 3, 4,
                         {{2, 8}, {1, 8}}, {{1, 6}, {1, 7}, {2, 8}})}));
    add(221, turns({drag(SP::TopHalf, "Make matches next to the Pastry Bags to collect them and release Whipped Cream!",
                         3.5f, 3.5f, 5, 3, {{4, 3}, {4, 4}}, {{2, 4}, {3, 4}, {4, 3}, {5, 4}})}));
    add(261, turns({drag(SP::TopHalf, "Match the Queen Tolliks to create Vorncombs.", 2.5f, 5, 3, 4, {{2, 4}, {3, 4}},
                         {{2, 4}, {3, 5}, {3, 6}}),
                    drag(SP::TopHalf, "Match over Vorncombs to uncover Vorn!", 3.5f, 5, 3, 4, {{4, 4}, {3, 4}},
                         {{4, 4}, {3, 5}, {3, 6}})}));
    return out;
}

}  // namespace zb
