/*
 * Gives an effect piece its idle motion and its answer to a hit. SetUp copies param to effectId
 * and, if there is art, startIdle queues a wobble on the art and a pulse on a separate glow. A hit
 * spreads marmalade from its origin and then destroys the piece.
 */
#include "tiles/EffectBehavior.h"

#include <string>

#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "board/TileTweens.h"
#include "config/Constants.h"
#include "core/qQueue.h"
#include "core/qTweenParams.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tiles/MatchableRules.h"
#include "tiles/TileKit.h"

namespace zb {

namespace {
constexpr float kWobble = 0.7f;
constexpr float kWobbleNext = 0.35f;
constexpr float kGlow = 0.5f;
}  // namespace

void EffectBehavior::SetUp() {
    if (!boardTile) return;
    boardTile->effectId = boardTile->param;
    if (TileKit::ObjectCount(*this) >= 1) startIdle();
}

void EffectBehavior::startIdle() {
    GameObject* art = TileKit::Object(*this, 0);
    BoardTileObject* o = boardTile->Object();
    if (!art || !o) return;
    const auto rot = TileTweens::LocalRotationZ(art);
    const auto scale = TileTweens::LocalScale3(art);
    const Vector3 small{0.95f, 0.9f, 1}, tall{1, 1.05f, 1};
    // Turning and stretching alternate in one queue. Each tween lasts 0.7 but is queued with a
    // step of 0.35, half its length, so the two motions overlap; each also ends at the value where
    // its counterpart begins.
    qQueue* wobble = qQueue::AddQueue(art, true);
    wobble->AddTween(art, qTweenParams::BuildF(5, -5, kWobble, EaseType::easeInOutSine, rot), kWobbleNext);
    wobble->AddTween(art, qTweenParams::Build3(small, tall, kWobble, EaseType::easeInOutSine, scale), kWobbleNext);
    wobble->AddTween(art, qTweenParams::BuildF(-5, 5, kWobble, EaseType::easeInOutSine, rot), kWobbleNext);
    wobble->AddTween(art, qTweenParams::Build3(tall, small, kWobble, EaseType::easeInOutSine, scale), kWobbleNext);

    GameObject* main = o->mainObj.get();
    GameObject* glow = main ? Instantiate("EffectHighlight", main) : nullptr;
    // Without a glow object the piece still wobbles.
    if (!glow) return;
    glow->setLocalPosition({0, 0, 10});
    glow->setLocalScale({1, 1, 1});
    qQueue* pulse = qQueue::AddQueue(glow, true);
    const auto alpha = TileTweens::SpriteAlpha(glow);
    pulse->AddTween(glow, qTweenParams::BuildF(0.25f, 0.35f, kGlow, EaseType::easeInOutSine, alpha), kGlow);
    pulse->AddTween(glow, qTweenParams::BuildF(0.35f, 0.25f, kGlow, EaseType::easeInOutSine, alpha), kGlow);
}

bool EffectBehavior::TileHit(bool wasProcessed, SquareTile* origin) {
    if (wasProcessed) return false;
    const BoardTilePtr keep = TileKit::Keep(*this);
    // Comes before selfDestruct, while the piece is still in place; a hit without an origin
    // spreads nothing.
    if (origin) MatchableRules::spreadMarmalade(*this, {origin});
    selfDestruct(false);
    return true;
}

}  // namespace zb
