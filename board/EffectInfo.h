// The squares a special piece's effect reaches, by step (step k is hit k x TILE_REMOVE_DELAY after the effect
// fires). Steps enumerate in the order they were first added. Merged areas share their step lists with the left
// area, so that items merged into a step are seen by whoever walks the left area (the chain preview relies on it).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/SquareTile.h"

namespace zb {

struct EffectInfoItem {
    SquareTile* square = nullptr;
    SquareTile::Direction sourceDirection = SquareTile::Direction::Top;
};

class EffectInfo {
  public:
    using Step = std::shared_ptr<std::vector<EffectInfoItem>>;

    void Add(int32_t index, SquareTile* square, SquareTile::Direction dir);
    void Remove(const SquareTile* square);
    static EffectInfo Merge(const EffectInfo& left, const EffectInfo& right);
    EffectInfo Merge(const EffectInfo& right) const { return Merge(*this, right); }
    std::vector<SquareTile*> GetAllSortedTiles() const;

    // (step, items) in the order the steps were first added.
    std::vector<std::pair<int32_t, Step>> sequence;

  private:
    Step stepList(int32_t index);
};

}  // namespace zb
