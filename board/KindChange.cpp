/*
 * Sorts the pieces into groups by kind, takes the largest and draws pieces from the rest until it
 * is big enough for a match. Plan only picks tiles and leaves their kinds as they are.
 */
#include "board/KindChange.h"

#include <algorithm>
#include <utility>

#include "board/BoardConstants.h"
#include "core/Utils.h"
#include "engine/Random.h"

namespace zb {

KindChange KindChange::Plan(const std::vector<BoardTilePtr>& pieces, const std::vector<int32_t>& kinds) {
    KindChange plan;
    std::vector<std::pair<int32_t, std::vector<BoardTilePtr>>> groups;
    for (const BoardTilePtr& t : pieces) {
        if (!t || std::find(kinds.begin(), kinds.end(), t->param) == kinds.end()) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == t->param; });
        if (it == groups.end())
            groups.push_back({t->param, {t}});
        else
            it->second.push_back(t);
    }
    if (groups.empty()) return plan;
    size_t best = 0;
    // The strict comparison keeps the earlier group on a tie. Pieces of kinds 2, 1, 1, 3 give
    // groups of 1, 2 and 1, so kind 1 wins with count 2 and one more piece is drawn.
    for (size_t k = 1; k < groups.size(); ++k)
        if (groups[k].second.size() > groups[best].second.size()) best = k;
    Utils::DebugLog("Changing matchable params");
    plan.found = true;
    plan.kind = groups[best].first;
    plan.count = static_cast<int32_t>(groups[best].second.size());
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(best));
    // Ends early when the other groups run dry, so found can be true with count still below the
    // minimum; the caller has to look at count too.
    while (plan.count < BoardConstants::MIN_MATCH_TILES && !groups.empty()) {
        const size_t g = static_cast<size_t>(Random::Range(0, static_cast<int32_t>(groups.size())));
        plan.tiles.push_back(Utils::GetRandomItemAndRemove(groups[g].second));
        // An emptied group must go at once, or a later pass could draw from an empty list.
        if (groups[g].second.empty()) groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(g));
        ++plan.count;
    }
    return plan;
}

}  // namespace zb
