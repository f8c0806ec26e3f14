/*
 * Builds and combines the step lists of an effect's reach. Add and Merge both go through stepList,
 * which returns a step's list or appends an empty one, so steps stay in first-added order and not
 * in numeric order. The lists are held by shared pointers, so a copied EffectInfo still writes
 * into the same lists.
 */
#include "board/EffectInfo.h"

#include <algorithm>

namespace zb {

EffectInfo::Step EffectInfo::stepList(int32_t index) {
    for (auto& [k, list] : sequence)
        if (k == index) return list;
    sequence.emplace_back(index, std::make_shared<std::vector<EffectInfoItem>>());
    return sequence.back().second;
}

void EffectInfo::Add(int32_t index, SquareTile* square, SquareTile::Direction dir) {
    if (!square) return;
    stepList(index)->push_back({square, dir});
}

void EffectInfo::Remove(const SquareTile* square) {
    if (!square) return;
    for (auto& [k, list] : sequence)
        list->erase(
            std::remove_if(list->begin(), list->end(), [&](const EffectInfoItem& i) { return i.square == square; }),
            list->end());
}

EffectInfo EffectInfo::Merge(const EffectInfo& left, const EffectInfo& right) {
    EffectInfo out;
    out.sequence = left.sequence;  // the lists themselves are shared with left
    for (const auto& [k, list] : right.sequence) {
        // Without the copy, a shared list would grow while the loop walks it, which invalidates
        // the loop's iterators.
        const std::vector<EffectInfoItem> items = *list;  // right may share a list with left
        for (const EffectInfoItem& i : items) out.Add(k, i.square, i.sourceDirection);
    }
    return out;
}

std::vector<SquareTile*> EffectInfo::GetAllSortedTiles() const {
    std::vector<SquareTile*> out;
    for (const auto& [k, list] : sequence)
        for (const EffectInfoItem& i : *list) out.push_back(i.square);
    return out;
}

}  // namespace zb
