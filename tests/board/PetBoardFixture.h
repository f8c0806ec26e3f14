// The level board's fixture: a `PetBoard` from rows with a collect goal, level services that count what the board
// asks of them, and a board interface with one goal icon. The level board's tests and the automatic player's share it.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BoardGoals.h"
#include "board/BoardMoveFarType.h"
#include "board/BoardUIInterface.h"
#include "board/DynamicDifficulty.h"
#include "board/LevelDoneData.h"
#include "board/LevelServices.h"
#include "board/PetBoard.h"
#include "tests/board/TestLevelBoard.h"

namespace zb::test {

class CountingServices : public LevelServices {
  public:
    int32_t ActiveMapId() const override { return 3; }
    int32_t ActiveLevelId() const override { return 14; }
    void CountTry(int32_t map, int32_t level) override { tries.emplace_back(map, level); }
    void ReturnToMapWithLevel(int32_t, int32_t) override { ++returns; }
    void FillLevelDone(LevelDoneData& d) override { d.stars = 2; }
    void PlaySound(std::string_view name) override { sounds.emplace_back(name); }
    int32_t Played(const std::string& name) const {
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), name));
    }
    std::vector<std::string> sounds;
    std::vector<std::pair<int32_t, int32_t>> tries;
    int32_t returns = 0;
};

// The board's interface with one goal icon.
class FakeUI : public BoardUIInterface {
  public:
    void Init(const BoardGoals&, BoardTileInitializer*, const std::vector<int32_t>&) override { ++inits; }
    void SetMoves(int32_t m) override { moves = m; }
    void SetScore(int32_t s) override { score = s; }
    void SetGoalValue(const BoardGoals::GoalItem& g) override { lastLeft = g.left; }
    GameObject* GetGoalPosition(int32_t, int32_t) override { return icon; }
    void DeactivatePowerup() override {}
    void DecrementPowerup() override {}
    GameObject* icon = nullptr;
    int32_t inits = 0, moves = -1, score = -1, lastLeft = -1;
};

class Exposed : public PetBoard {
  public:
    using PetBoard::onMatchFinished;
    using PetBoard::onNoMoreMoves;
    using PetBoard::onShuffleTiles;
    using PetBoard::onTileEffectFired;
    using PetBoard::onTilesMatched;
    using PetBoard::onTileTeleport;
};

class PetBoardTest : public MoveBoardTest {
  protected:
    void TearDown() override {
        if (driver) driver->board = nullptr;
        pet.reset();
        MoveBoardTest::TearDown();
    }

    // A level board from rows, with `moves` moves and a collect goal for `left` pieces of `kind`.
    Exposed& Pet(const std::vector<std::string>& rows, int32_t moves, int32_t kind, int32_t left,
                 std::vector<int32_t> kinds = {1, 2, 3, 4, 5}) {
        pet = std::make_unique<Exposed>();
        BoardGoals g;
        g.type = Constants::GOAL_COLLECT;
        BoardGoals::GoalItem item;
        item.id = Constants::TILE_OBJECT_MATCHABLE;
        item.type = kind;
        item.left = item.max = left;
        g.goals.push_back(item);
        services = std::make_shared<CountingServices>();
        pet->SetHelpers(g, std::make_unique<DynamicDifficulty>(pet.get(), 1, 1, false),
                        Constants::EFFECTS_TYPE_STANDALONE_LINES_BOMBS, services);
        Install(*pet, std::make_unique<BoardMoveFarType>(), rows, std::move(kinds), true);
        pet->movesLeft = pet->numMovesTotal = moves;
        return *pet;
    }
    bool StepUntil(const std::function<bool()>& done, int32_t maxFrames = 1200) {
        for (int32_t i = 0; i < maxFrames && !done(); ++i) Step(1);
        return done();
    }

    // The board's interface at "/GUI/BoardUI" with a goal icon at `iconAt` (world).
    FakeUI* UIWithIcon(Vector3 iconAt) {
        GameObject* gui = GameObject::Create("GUI");
        FakeUI* ui = GameObject::Create("BoardUI", gui)->AddComponent<FakeUI>();
        ui->icon = GameObject::Create("Icon", gui);
        ui->icon->setLocalPosition(iconAt);
        return ui;
    }
    // The effect objects of one name now in the effects container.
    std::vector<GameObject*> Effects(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : conts.effectsCont->children())
            if (o->name() == name) out.push_back(o);
        return out;
    }

    std::unique_ptr<Exposed> pet;
    std::shared_ptr<CountingServices> services;
};

// Row 1 holds 1 1 2 1: sliding the 2 out to the right lines up three 1s.
inline const std::vector<std::string> kPetRows = {"34534", "11213", "45345", "53453"};

}  // namespace zb::test
