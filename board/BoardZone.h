// One zone a board tracks; the hooks are for zone kinds, empty here (no zone kind has behaviour yet).
#pragma once

#include <cstdint>

#include "board/ZoneData.h"

namespace zb {

class GameBoard;

class BoardZone {
  public:
    virtual ~BoardZone() = default;
    void Init(GameBoard* board, ZoneData z) {
        gameBoard = board;
        zone = std::move(z);
    }
    bool Contains(int32_t x, int32_t y) const {
        for (const ZoneItem& i : zone.items)
            if (i.x == x && i.y == y) return true;
        return false;
    }
    virtual void BoardInit() {}
    virtual void CheckZoneState() {}

    GameBoard* gameBoard = nullptr;
    ZoneData zone;
};

}  // namespace zb
