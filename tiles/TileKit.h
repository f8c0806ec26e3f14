// What the tile kinds share: the looks of a tile's scene object by index (a missing sprite skips the picture step with
// a log line, the game goes on), the flying piece of a removed layer, the scale-in of a new tile, delayed steps that
// die with the board, new tiles with the catalogue's flags, and the board's match effect at a square.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardTile.h"
#include "engine/base/Math.h"

namespace zb {

class BoardTileBehavior;
class GameBoard;
class GameObject;

class TileKit {
  public:
    // ---- looks (the tile's BoardTileBoardObject); index past the template's array: null, with a log line
    static int32_t SpriteCount(const BoardTileBehavior& b);
    static int32_t ObjectCount(const BoardTileBehavior& b);
    static GameObject* Sprite(const BoardTileBehavior& b, int32_t index);
    static GameObject* Object(const BoardTileBehavior& b, int32_t index);
    // Shows or hides a sprite; false when there is no such sprite (the step is skipped).
    static bool ShowSprite(const BoardTileBehavior& b, int32_t index, bool on);
    static bool ShowObject(const BoardTileBehavior& b, int32_t index, bool on);
    static bool SpriteShown(const BoardTileBehavior& b, int32_t index);
    static bool ObjectShown(const BoardTileBehavior& b, int32_t index);
    // Sprites 0..last shown, the rest hidden (only the sprites the template has).
    static void ShowSpritesUpTo(const BoardTileBehavior& b, int32_t last);

    // ---- animations
    // The flying piece: the sprite arcs out sideways, falls by four tile heights, turns and fades over 1 s, then its
    // object is destroyed.
    static void animateDestroyIce(const BoardTileBehavior& b, int32_t spriteIndex, bool isRight);
    // Marks the tile animating, scales its main object from 0 to 1 (easeOutBack) and clears the mark after `time`.
    static float AnimateScaleAppear(const BoardTileBehavior& b, float time);
    // The end of a destroy animation: the tile is marked animating; after `removeAfter` seconds it leaves its cell
    // (SafeRemoveTile, with `logLine` when given); its scene object goes once the flying pieces have landed.
    static void RemoveAfter(const BoardTileBehavior& b, float removeAfter, const char* logLine = nullptr);

    // ---- delayed steps: run on the board object's timer (gone with the board), and only while the tile lives
    static void Later(const BoardTileBehavior& b, float seconds, std::function<void(BoardTile&)> step);

    // ---- tiles
    // A new tile with the catalogue's flags for its id.
    static BoardTilePtr NewTile(int32_t id, int32_t layer, int32_t param, int32_t param2);
    static BoardTilePtr NewTile(int32_t id, int32_t layer, int32_t special, int32_t param, int32_t param2);
    // The tile's own shared pointer, to keep it alive while its behaviour may replace it.
    static BoardTilePtr Keep(const BoardTileBehavior& b);

    // A square the level leaves out of the board (its first main tile is a null tile): never a square to fill.
    static bool IsHole(const GameBoard& board, int32_t x, int32_t y);

    // ---- board services
    // The board's match effect at a square (GameBoard::AddMatchEffect).
    static void AddMatchEffect(GameBoard& board, int32_t x, int32_t y, Color color, bool isCollect);
};

}  // namespace zb
