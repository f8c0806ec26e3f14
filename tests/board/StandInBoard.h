// A stand-in for the level board on top of the move board, for the move engine's tests and benchmark: a destroyed
// tile shrinks for 0.3 s and then leaves its square, a group leaves the special piece the effect tool chooses, and
// every move is counted. No test framework in here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/BoardEffectTool.h"
#include "board/BoardScore.h"
#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "board/GameBoardConnect.h"
#include "board/GameBoardMove.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "level/PetTileInitializer.h"

namespace zb::test {

// Destroyed tiles shrink for 0.3 s, then leave their square; until then the board is not at rest.
class Shrinker {
  public:
    static constexpr float kShrink = 0.3f;

    void Add(BoardTile* tile) {
        if (BoardTileObject* o = tile->Object())
            if (GameObject* m = o->mainObj.get())
                qTween::AddTween(m, qTweenParams::Build3(m->localScale(), {0, 0, 0}, kShrink, EaseType::linear,
                                                         std::string("qtuLocalScale3")));
        shrinking.emplace_back(tile->shared_from_this(), kShrink);
    }
    void Update(GameBoard& board) {
        const float dt = Time::deltaTime();
        for (auto it = shrinking.begin(); it != shrinking.end();) {
            it->second -= dt;
            if (it->second > 0) {
                ++it;
                continue;
            }
            BoardTilePtr t = it->first;
            it = shrinking.erase(it);
            board.SafeRemoveTile(t.get());
            if (t->Object()) t->Object()->Destroy();
        }
    }
    std::vector<std::pair<BoardTilePtr, float>> shrinking;
};

class TestLevelBoard : public GameBoardMove {
  public:
    TestLevelBoard() : score(this), effectTool(this, Constants::EFFECTS_TYPE_STANDALONE_LINES_BOMBS) {}

    void Update() override {
        shrinker.Update(*this);
        GameBoardMove::Update();
    }
    void onTileDestroy(BoardTile* tile) override {
        score.OnTileDestroyed(*tile);
        destroyed.push_back(tile->param);
        shrinker.Add(tile);
    }
    void onTilesMatched(const MatchedGroup& group, const std::vector<SquareTile*>& removed) override {
        score.OnTilesMatched(group, removed);
        groups.push_back(group.type);
        const auto info = effectTool.GetEffectFromMatchedGroup(group);
        if (!info) return;
        auto special =
            std::make_shared<BoardTile>(Constants::TILE_OBJECT_EFFECT_STANDALONE, BoardConstants::BOARD_LAYER_MAIN,
                                        BoardConstants::TILE_SPECIAL_EFFECT_STANDALONE, info->effectId, 0);
        special->effectId = info->effectId;
        // The square's piece is still shrinking: the special takes its place at once.
        if (BoardTile* old = GetMainTile(info->square->X(), info->square->Y())) SafeRemoveTile(old);
        GenerateMainTile(special, info->square->X(), info->square->Y(), true, {0, 0});
    }
    void onMatchStarted(int32_t) override {
        decrementMoves();
        ++movesStarted;
    }
    void onMatchFinished() override { ++movesFinished; }
    void onShuffleFinished() override { score.OnMatchFinished(); }

    BoardScore score;
    BoardEffectTool effectTool;
    Shrinker shrinker;
    std::vector<int32_t> groups;
    std::vector<int32_t> destroyed;
    int32_t movesStarted = 0;
    int32_t movesFinished = 0;
};

// The connect board with the same removal.
class TestConnectBoard : public GameBoardConnect {
  public:
    void FixedUpdate() override {
        shrinker.Update(*this);
        GameBoardConnect::FixedUpdate();
    }
    void onTileDestroy(BoardTile* tile) override {
        destroyed.push_back(tile->param);
        shrinker.Add(tile);
    }
    void onMatchStarted(int32_t) override { ++movesStarted; }
    Shrinker shrinker;
    std::vector<int32_t> destroyed;
    int32_t movesStarted = 0;
};

}  // namespace zb::test
