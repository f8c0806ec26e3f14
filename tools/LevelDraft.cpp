#include "tools/LevelDraft.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/MersenneTwister.h"

namespace zb {

namespace {

using Kind = LevelDraft::Kind;
using Step = LevelDraft::Step;

// A board being drawn: one token per square, built from layer symbols.
struct Grid {
    int32_t w = 7, h = 9;
    std::vector<std::string> sq;
    Grid(int32_t width, int32_t height) : w(width), h(height), sq(static_cast<size_t>(width * height), "") {}
    std::string& at(int32_t x, int32_t y) { return sq[static_cast<size_t>(x + y * w)]; }
    bool has(int32_t x, int32_t y, char c) { return at(x, y).find(c) != std::string::npos; }
    // Puts `c` on (x, y) and its mirror, so the board stays symmetric as most hand-made boards are.
    void mirror(int32_t x, int32_t y, char c) {
        // One symbol a layer, and no cover over an object that is not a piece (nor such an object under a cover).
        static const std::string layers[] = {"orwx123456t-_", "ckid", "bhm", "g"};
        static const std::string objects = "orwx";
        const bool object = objects.find(c) != std::string::npos, cover = layers[1].find(c) != std::string::npos;
        for (int32_t mx : {x, w - 1 - x}) {
            std::string& t = at(mx, y);
            bool free = true;
            for (const std::string& layer : layers)
                if (layer.find(c) != std::string::npos && t.find_first_of(layer) != std::string::npos) free = false;
            if ((object && t.find_first_of(layers[1]) != std::string::npos) ||
                (cover && t.find_first_of(objects) != std::string::npos))
                free = false;
            if (free) t += c;
        }
    }
    std::string text() const {
        std::string out;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const std::string& t = sq[static_cast<size_t>(x + y * w)];
                std::string cell = t.empty() ? "." : t;
                // A square that names only layers over a piece keeps its random piece; a lone layer symbol needs none.
                out.append(x ? " " : "  ").append(cell.size() < 2 ? 2 - cell.size() : 0, ' ').append(cell);
            }
            out += "\n";
        }
        return out;
    }
};

int32_t Count(Kind k, double pressure, Step step, MersenneTwister& rng) {
    const double load = step == Step::Hard ? 1.25 : step == Step::Breather ? 0.75 : 1.0;
    auto scale = [&](double lo, double hi) {
        return static_cast<int32_t>((lo + (hi - lo) * pressure) * load + rng.RandomRange(0, 3));
    };
    switch (k) {
        case Kind::Piece:
            return scale(20, 32);
        case Kind::Milk:
            return scale(4, 8);
        case Kind::Rose:
            return step == Step::Hard ? 2 : 1;
        case Kind::Marmelade:
            return scale(22, 34);
        default:
            return 0;  // every one on the board
    }
}

}  // namespace

const char* LevelDraft::Name(Kind k) {
    switch (k) {
        case Kind::Piece:
            return "piece";
        case Kind::Crate:
            return "crate";
        case Kind::Biscuit:
            return "biscuit";
        case Kind::Gummy:
            return "gummy";
        case Kind::Croissant:
            return "croissant";
        case Kind::Chain:
            return "chain";
        case Kind::Rose:
            return "rose";
        case Kind::Milk:
            return "milk";
        case Kind::Ground:
            return "ground";
        case Kind::Ice:
            return "ice";
        case Kind::Marmelade:
            return "marmelade";
    }
    return "piece";
}

std::vector<LevelDraft::Plan> LevelDraft::Curve(int32_t first, int32_t last,
                                                const std::vector<std::pair<int32_t, Kind>>& introductions) {
    std::vector<Kind> known = {Kind::Piece, Kind::Crate, Kind::Biscuit, Kind::Gummy,    Kind::Croissant,
                               Kind::Chain, Kind::Rose,  Kind::Milk,    Kind::Marmelade};
    for (const auto& [level, kind] : introductions) {
        known.erase(std::remove(known.begin(), known.end(), kind), known.end());
        if (level < first) known.push_back(kind);  // came in on an earlier stretch
    }
    std::vector<Plan> out;
    MersenneTwister rng(static_cast<uint32_t>(first * 7919 + last));
    for (int32_t id = first; id <= last; ++id) {
        Plan p;
        p.id = id;
        p.pressure = last > first ? static_cast<double>(id - first) / (last - first) : 0.0;
        p.step = id % 10 == 0 ? Step::Hard : id % 10 == 1 ? Step::Breather : Step::Rising;
        auto intro =
            std::find_if(introductions.begin(), introductions.end(), [id](const auto& i) { return i.first == id; });
        if (intro != introductions.end()) {
            p.introduces = true;
            p.goals = {intro->second};
            if (p.step == Step::Hard) p.step = Step::Rising;  // a new kind is never met on a hard level
            known.push_back(intro->second);
        } else {
            // Marmelade spreads towards a count of its own and shares its level with no other goal.
            std::vector<Kind> pool;
            for (Kind k : known)
                if (k != Kind::Marmelade) pool.push_back(k);
            const bool spread = std::find(known.begin(), known.end(), Kind::Marmelade) != known.end() && id % 7 == 3;
            if (spread) {
                p.goals = {Kind::Marmelade};
            } else {
                const int32_t n = p.step == Step::Breather ? 1 : p.step == Step::Hard ? 3 : 2;
                while (static_cast<int32_t>(p.goals.size()) < n) {
                    const Kind k = pool[static_cast<size_t>(rng.RandomRange(0, static_cast<int32_t>(pool.size())))];
                    if (std::find(p.goals.begin(), p.goals.end(), k) == p.goals.end()) p.goals.push_back(k);
                }
                // The kind met most lately comes back soon, so each new kind is mixed in over the next levels.
                if (!known.empty() && id % 3 == 0 && known.back() != Kind::Marmelade &&
                    std::find(p.goals.begin(), p.goals.end(), known.back()) == p.goals.end() && p.goals.size() < 3)
                    p.goals.push_back(known.back());
            }
        }
        out.push_back(p);
    }
    return out;
}

std::string LevelDraft::Draft(const Plan& plan) {
    MersenneTwister rng(static_cast<uint32_t>(plan.id * 104729 + 17));
    const int32_t w = plan.introduces ? 7 : 7 + rng.RandomRange(0, 2);
    const int32_t h = 8 + rng.RandomRange(0, 3);
    Grid g(w, h);
    const bool six = plan.step == Step::Hard && plan.pressure > 0.5;
    std::vector<int32_t> kinds = {1, 2, 3, 4, 5};
    if (six) kinds.push_back(6);
    std::ostringstream goals;
    // Each kind laid as a band across the board gets rows of its own, stacked downwards from the middle: the
    // rows near the bottom fill with the special pieces a player keeps, so goals there are out of reach.
    const auto banded = [](Kind k) {
        return k == Kind::Crate || k == Kind::Chain || k == Kind::Ice || k == Kind::Ground || k == Kind::Biscuit;
    };
    const int32_t bands = static_cast<int32_t>(std::count_if(plan.goals.begin(), plan.goals.end(), banded));
    // A band is a row across the board (two on the harder levels late in the stretch).
    const int32_t rows =
        std::min(plan.step == Step::Hard && plan.pressure > 0.5 ? 2 : 1, std::max(1, (h - 4) / std::max(bands, 1)));
    int32_t bandsLaid = 0;
    bool exits = false;
    for (Kind k : plan.goals) {
        const int32_t count = Count(k, plan.pressure, plan.step, rng);
        switch (k) {
            case Kind::Piece:
                goals << "goal piece " << kinds[static_cast<size_t>(rng.RandomRange(0, 5))] << " " << count << "\n";
                continue;
            case Kind::Crate:
            case Kind::Chain:
            case Kind::Ice:
            case Kind::Ground:
            case Kind::Biscuit: {
                const char c = k == Kind::Crate    ? 'c'
                               : k == Kind::Chain  ? 'k'
                               : k == Kind::Ice    ? 'i'
                               : k == Kind::Ground ? 'd'
                                                   : 'b';
                const int32_t top = h / 2 - 1 + rows * bandsLaid;
                for (int32_t y = top; y < top + rows; ++y)
                    // Ice and chains hold their pieces still: every other square, so the row can still move.
                    for (int32_t x = 0; x < (w + 1) / 2; ++x)
                        if ((k != Kind::Ice && k != Kind::Chain) || (x + y) % 2 == 0) g.mirror(x, y, c);
                ++bandsLaid;
                break;
            }
            case Kind::Gummy:
                for (int32_t x = 1; x < (w + 1) / 2; x += 2) {
                    g.mirror(x, h / 2 + 1, 'g');
                    g.mirror(x, h / 2 + 1, 'b');
                    g.mirror(x, h / 2, 'b');
                }
                break;
            case Kind::Croissant:
                for (int32_t x = 1; x < (w + 1) / 2; x += 2) g.mirror(x, h / 2 + (x / 2) % 2, 'o');
                break;
            case Kind::Rose:
                for (int32_t x = 0; x < (w + 1) / 2; x += 3) g.mirror(x, h - 2, 'r');
                exits = true;
                break;
            case Kind::Milk:
                g.at(1 + rng.RandomRange(0, w - 2), h / 2).assign(1, 'w');
                break;
            case Kind::Marmelade:
                // Its seeds stand somewhere else on each level that names it.
                g.at(w / 2 - 1 + plan.id % 3, h / 2 - plan.id % 2) += 'm';
                if (!plan.introduces) g.mirror(plan.id % 2, h / 2 + 1 + plan.id % 3, 'm');
                break;
        }
        if (count > 0)
            goals << "goal " << Name(k) << " " << count << "\n";
        else
            goals << "goal " << Name(k) << "\n";
    }
    if (plan.goals.empty()) goals << "goal piece 1 " << Count(Kind::Piece, plan.pressure, plan.step, rng) << "\n";
    if (exits)
        for (int32_t x = 0; x < w; ++x) g.at(x, h - 1) += 'v';
    // Corners cut on some boards, for shapes a player would not meet twice in a row.
    if (plan.id % 4 == 2 && !exits) {
        for (int32_t y : {0, h - 1})
            if (g.at(0, y).empty() && g.at(w - 1, y).empty()) g.at(0, y) = "-", g.at(w - 1, y) = "-";
    }
    // Moves: the goals' load over the board, more on hard levels than it seems they need.
    const int32_t moves =
        std::max(15, 18 + static_cast<int32_t>(plan.goals.size()) * 5 + static_cast<int32_t>(plan.pressure * 6) +
                         (plan.step == Step::Breather ? 4 : 0) - (plan.step == Step::Hard ? 2 : 0));
    std::string title = Name(plan.goals.empty() ? Kind::Piece : plan.goals.front());
    title[0] = static_cast<char>(title[0] - 'a' + 'A');
    std::ostringstream o;
    o << "# "
      << (plan.introduces               ? "A new kind: "
          : plan.step == Step::Hard     ? "A harder one: "
          : plan.step == Step::Breather ? "A breather: "
                                        : "")
      << title << "\n";
    o << "level " << plan.id << "\n";
    o << "moves " << moves << "\n";
    const int32_t base = 6000 + 120 * moves;
    o << "stars " << base << " " << base * 3 / 2 << " " << base * 2 << "\n";
    o << "matchables";
    for (int32_t k : kinds) o << " " << k;
    o << "\n" << goals.str() << "board\n" << g.text();
    return o.str();
}

}  // namespace zb
