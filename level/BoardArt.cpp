// The board's recipes, grouped as a player sees the board: [SECTION] drawing helpers, pieces, special pieces, covers
// and blockers, collectables and creatures, belts, the background; then the templates' children and the dressing.
#include "level/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/BoardConstants.h"
#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "board/PetBgGenerator.h"
#include "config/Config.h"
#include "engine/render/ClipRegion.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/Sprite.h"
#include "level/LevelArt.h"
#include "level/PetTileInitializer.h"
#include "tiles/TileTemplates.h"

namespace zb {

namespace {

using S = FrameShape;

// ============================================================================================================
// [SECTION] drawing helpers
// ============================================================================================================

constexpr int32_t kPiece = 96;   // a piece inside its 110-unit square, with room for the selection ring
constexpr int32_t kCover = 108;  // covers and blockers fill the square
constexpr int32_t kCell = 110;   // background cells tile without gaps

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kInk{0.08f, 0.08f, 0.12f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
constexpr Color kRed{0.92f, 0.18f, 0.18f, 1};
constexpr Color kNavy{0.14f, 0.14f, 0.26f, 1};

// Scales the colour and keeps the alpha. A k below 1 gives the darker rims and details, one above
// 1 a lighter tone, such as the crate's planks at 1.15.
Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color wool() {
    return {0.97f, 0.97f, 0.95f, 1};
}

// The colour comes in by value, so shared constants such as kWhite stay as they are.
Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Base of most frames: a filled shape whose rim is the fill at 45 percent brightness. The rim is
// made opaque even for a translucent fill, so glassy covers such as honey keep a firm edge. Pass
// an outline width of 0 for a frame without a rim.
FrameRecipe plate(S shape, int32_t w, int32_t h, Color fill, float outline = 3.0f, bool shine = true) {
    FrameRecipe r;
    r.shape = shape;
    r.width = w;
    r.height = h;
    r.fill = fill;
    r.outline = fill.a > 0 ? shade(fill, 0.45f) : kClear;
    r.outline.a = 1.0f;
    r.outlineWidth = outline;
    r.shine = shine;
    return r;
}

// A frame that is only its layers.
FrameRecipe icon(int32_t size) {
    // The clear fill and the zero outline width leave nothing but the layers to see. An icon
    // without layers is therefore an empty picture, which the last check of recipeFor turns down.
    return plate(S::Rect, size, size, kClear, 0.0f, false);
}

// Positions and half sizes are measured from the frame's centre, with 1 at its edge, x to the
// right and y up. A layer at (-1, 1) thus sits on the top left corner. Rotation is in degrees,
// counterclockwise, so a triangle, which points up at 0, points left at 90 and right at -90.
FrameLayer layer(S shape, float cx, float cy, float hx, float hy, Color fill, float rotation = 0.0f,
                 float outline = 0.0f) {
    FrameLayer l;
    l.shape = shape;
    l.center = {cx, cy};
    l.halfSize = {hx, hy};
    l.rotation = rotation;
    l.fill = fill;
    l.outline = shade(fill, 0.4f);
    l.outline.a = fill.a > 0 ? 1.0f : 0.0f;
    l.outlineWidth = outline;
    return l;
}

// Layers turned about the frame's centre (a vertical rocket is the horizontal one turned by 90 degrees).
std::vector<FrameLayer> turned(std::vector<FrameLayer> layers, float degrees) {
    // Each centre moves round the frame's middle and each layer turns by the same angle, so the
    // drawing stays rigid. The rocket's nose at (0.754, 0) with rotation -90 goes to (0, 0.754)
    // with rotation 0 after 90 degrees: it sits on top and points up.
    const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    for (FrameLayer& l : layers) {
        const Vector2 p = l.center;
        l.center = {p.x * c - p.y * s, p.x * s + p.y * c};
        l.rotation += degrees;
    }
    return layers;
}

// Order counts: a later layer lies over the earlier ones, as the pupils in eyes lie over the
// whites.
void append(FrameRecipe& r, const std::vector<FrameLayer>& more) {
    r.layers.insert(r.layers.end(), more.begin(), more.end());
}

// ============================================================================================================
// [SECTION] pieces
// ============================================================================================================

// Kinds 1..6 are the colours of a level; 7 and 8 the creature pieces, 9 and 10 the transforming ones.
struct PieceLook {
    Color color;
    S shape;
};
// Indexed by kind - 1, so kind 1 is the first entry. The length of ten matches the clamps in
// piece, PieceColor and PieceShape and the range check in recipeFor; change them together. The
// colour ball of standalone effect 9 takes the first six colours from here.
constexpr PieceLook kPieces[] = {
    {{0.92f, 0.18f, 0.18f, 1}, S::Circle},  {{0.18f, 0.45f, 0.98f, 1}, S::Diamond},
    {{0.22f, 0.78f, 0.26f, 1}, S::Hexagon}, {{1.00f, 0.86f, 0.15f, 1}, S::Star},
    {{0.66f, 0.28f, 0.88f, 1}, S::Heart},   {{1.00f, 0.52f, 0.08f, 1}, S::Triangle},
    {{0.15f, 0.85f, 0.88f, 1}, S::Drop},    {{0.96f, 0.96f, 0.96f, 1}, S::Circle},
    {{0.98f, 0.45f, 0.72f, 1}, S::Cross},   {{0.55f, 0.36f, 0.20f, 1}, S::RoundedRect},
};

// Two eyes: the creature pieces look back at the player.
std::vector<FrameLayer> eyes(float y) {
    return {layer(S::Circle, -0.3f, y, 0.16f, 0.2f, kWhite, 0, 2), layer(S::Circle, 0.3f, y, 0.16f, 0.2f, kWhite, 0, 2),
            layer(S::Circle, -0.27f, y - 0.04f, 0.07f, 0.09f, kInk),
            layer(S::Circle, 0.33f, y - 0.04f, 0.07f, 0.09f, kInk)};
}

FrameRecipe piece(int32_t kind) {
    // The clamp keeps the index inside the table: kind 0 draws as kind 1, kind 12 as kind 10.
    const PieceLook& look = kPieces[std::clamp(kind, 1, 10) - 1];
    FrameRecipe r = plate(look.shape, kPiece, kPiece, look.color, 4.0f);
    // The drop of kind 7 has its eyes below the middle, the circle of kind 8 a little above it.
    if (kind == 7 || kind == 8) append(r, eyes(kind == 7 ? -0.3f : 0.1f));
    // The transforming pieces carry a pearl that tells them from the plain colours.
    if (kind == 9 || kind == 10) r.layers.push_back(layer(S::Circle, 0, 0, 0.2f, 0.2f, kWhite, 0, 2));
    return r;
}

// ============================================================================================================
// [SECTION] special pieces
// ============================================================================================================

// A rocket lying left to right: body, red nose, fins and flame, across most of the frame.
std::vector<FrameLayer> rocket(float scale = 1.0f, float y = 0.0f) {
    const Color body{0.92f, 0.93f, 0.98f, 1}, flame{1.0f, 0.6f, 0.1f, 1};
    // The factor stretches the whole rocket. At scale 1 the body's half length is 0.48 * 1.3 =
    // 0.624 and the nose tip reaches 0.754 + 0.156 = 0.91. The y offset is not scaled, so callers
    // that stack several rockets give their rows in plain frame units.
    const float k = scale * 1.3f;
    return {layer(S::Triangle, -0.74f * k, y, 0.14f * k, 0.16f * k, flame, 90),
            layer(S::Triangle, -0.42f * k, y, 0.3f * k, 0.2f * k, kRed, 90, 2),
            layer(S::RoundedRect, 0.0f, y, 0.48f * k, 0.17f * k, body, 0, 3),
            layer(S::Triangle, 0.58f * k, y, 0.17f * k, 0.12f * k, kRed, -90, 2)};
}

// A bomb: round body, fuse and spark; `size` 0..1 of the frame.
std::vector<FrameLayer> bomb(float size, Color body) {
    // All positions and sizes grow with s, so the bombs differ in scale but not in proportion: the
    // body's half size is 0.504 at size 0.7 and 0.684 at 0.95.
    const float s = size;
    return {layer(S::RoundedRect, 0.34f * s, 0.62f * s, 0.1f * s, 0.16f * s, {0.5f, 0.45f, 0.4f, 1}, -35, 2),
            layer(S::Circle, 0, -0.08f * s, 0.72f * s, 0.72f * s, body, 0, 3),
            layer(S::Circle, -0.25f * s, 0.18f * s, 0.16f * s, 0.12f * s, withAlpha(kWhite, 0.55f)),
            layer(S::Star, 0.5f * s, 0.86f * s, 0.26f * s, 0.26f * s, kGold, 0, 2)};
}

// The arrows a line special piece shows over its colour: white bar, heads at both ends.
std::vector<FrameLayer> lineMarks(float y, float thickness) {
    // The heads are turned by 90 degrees, so their first half size runs across the bar and the
    // second along it. With thickness 0.13 a head is 0.247 to each side of the bar, and its tip
    // ends at 0.78 + 0.2 = 0.98, just inside the frame.
    return {layer(S::RoundedRect, 0, y, 0.68f, thickness, kWhite, 0, 3),
            layer(S::Triangle, -0.78f, y, thickness * 1.9f, 0.2f, kWhite, 90, 3),
            layer(S::Triangle, 0.78f, y, thickness * 1.9f, 0.2f, kWhite, -90, 3)};
}

FrameRecipe overlay(std::string_view name) {
    // The base is clear because the piece underneath has to show through. Each name is compared
    // whole, so one branch at most adds marks.
    FrameRecipe r = icon(kPiece);
    if (name == "EffectHorizontal") append(r, lineMarks(0, 0.13f));
    if (name == "EffectVertical") append(r, turned(lineMarks(0, 0.13f), 90));
    if (name == "EffectX") {
        append(r, lineMarks(0, 0.11f));
        append(r, turned(lineMarks(0, 0.11f), 90));
    }
    // Three bars 0.45 apart need the thinner stroke: their heads reach 0.133 to each side, which
    // leaves a gap between neighbours. The vertical version turns the same three rows into
    // columns.
    if (name == "Effect3Horizontal")
        for (float y : {-0.45f, 0.0f, 0.45f}) append(r, lineMarks(y, 0.07f));
    if (name == "Effect3Vertical")
        for (float y : {-0.45f, 0.0f, 0.45f}) append(r, turned(lineMarks(y, 0.07f), 90));
    if (name == "EffectBomb") {
        r.layers.push_back(layer(S::Ring, 0, 0, 0.98f, 0.98f, kNavy));
        r.layers.push_back(layer(S::Star, 0.62f, 0.62f, 0.3f, 0.3f, kGold, 0, 2));
    }
    return r;
}

// The standalone special piece of each effect (1..13), drawn on its dark disc.
FrameRecipe standaloneIcon(int32_t effect) {
    // Only the symbol is made here. The disc is the frame of Sprite0 and the symbol that of
    // Object0, which Dress puts in front.
    FrameRecipe r = icon(kPiece);
    switch (effect) {
        case 1:  // one direction
            r.layers.push_back(layer(S::Arrow, 0, 0, 0.55f, 0.7f, kGold, -90, 3));
            break;
        case 2:
            append(r, rocket());
            break;
        case 3:
            append(r, turned(rocket(), 90));
            break;
        case 4:  // the cross: both rockets
            append(r, rocket(0.9f));
            append(r, turned(rocket(0.9f), 90));
            break;
        case 5:  // the diagonals
            append(r, turned(rocket(0.9f), 45));
            append(r, turned(rocket(0.9f), -45));
            break;
        // Three arrows that point outwards. Arrow a stands at the angle a + 90 and is turned by a,
        // so the first is at (0, 0.42) pointing up and the second, for 120, at about (-0.36,
        // -0.21) pointing down to the left.
        case 6:
            for (float a : {0.0f, 120.0f, 240.0f})
                r.layers.push_back(layer(S::Arrow, std::cos((a + 90) * Mathf::Deg2Rad) * 0.42f,
                                         std::sin((a + 90) * Mathf::Deg2Rad) * 0.42f, 0.3f, 0.4f, kGold, a, 2));
            break;
        // Rows at 0.7 of the size, 0.5 apart, so that three bodies fit one above the other.
        case 7:
            for (float y : {-0.5f, 0.0f, 0.5f}) append(r, rocket(0.7f, y));
            break;
        case 8:
            for (float y : {-0.5f, 0.0f, 0.5f}) append(r, turned(rocket(0.7f, y), 90));
            break;
        case 9:  // every piece of one colour: a ball of all the colours
            r.layers.push_back(layer(S::Circle, 0, 0, 0.8f, 0.8f, {0.25f, 0.2f, 0.35f, 1}, 0, 3));
            for (int32_t k = 0; k < 6; ++k) {
                // The six colours start at the top and go round in steps of 60 degrees, in the
                // order of kPieces. Register also uses this picture for a goal of any colour.
                const float a = (90.0f + 60.0f * static_cast<float>(k)) * Mathf::Deg2Rad;
                r.layers.push_back(
                    layer(S::Circle, std::cos(a) * 0.48f, std::sin(a) * 0.48f, 0.2f, 0.2f, kPieces[k].color, 0, 2));
            }
            r.layers.push_back(layer(S::Star, 0, 0, 0.3f, 0.3f, kWhite, 0, 2));
            break;
        case 10:
            append(r, bomb(0.7f, kNavy));
            break;
        case 11:
            append(r, bomb(0.85f, kNavy));
            break;
        case 12:  // the large bomb: bigger, banded in red
            append(r, bomb(0.95f, kNavy));
            r.layers.push_back(layer(S::Ring, 0, -0.08f, 0.5f, 0.5f, kRed));
            break;
        // The callers let only effects 1 to 13 through, so this branch stands for 13.
        default:  // the huge bomb, red all over
            append(r, bomb(0.98f, {0.75f, 0.1f, 0.12f, 1}));
            r.layers.push_back(layer(S::Star, 0, -0.08f, 0.3f, 0.3f, kGold));
            break;
    }
    return r;
}

// ============================================================================================================
// [SECTION] covers and blockers
// ============================================================================================================

// A diagonal stroke across a cover: a crack, a plank, a chain.
FrameLayer stroke(float angle, Color c, float thickness = 0.07f, float length = 0.95f, float cx = 0, float cy = 0) {
    // The angle turns the stroke about its own centre. Length and thickness are half sizes, so the
    // default length of 0.95 spans nearly the whole frame.
    return layer(S::RoundedRect, cx, cy, length, thickness, c, angle, 2);
}

FrameRecipe ice(int32_t i) {
    const Color frost{0.93f, 0.98f, 1.0f, 0.95f};
    // Sprites 0 and 2 are full blocks and the others frost on a clear frame. Sprite 3 has one
    // scratch more than sprite 1, and sprite 4 has two, crossing each other.
    switch (i) {
        case 0:
        case 2: {  // the block; the thick ice is denser
            FrameRecipe r = plate(S::RoundedRect, kCover, kCover, {0.7f, 0.88f, 1.0f, i == 0 ? 0.45f : 0.62f}, 5);
            // Replaces the dark rim that plate derived from the fill with a pale, frosty one.
            r.outline = frost;
            return r;
        }
        case 1:  // frost in the corners
        default: {
            FrameRecipe r = icon(kCover);
            r.layers.push_back(layer(S::Triangle, -0.72f, 0.72f, 0.22f, 0.22f, frost, 45));
            r.layers.push_back(layer(S::Triangle, 0.72f, -0.72f, 0.22f, 0.22f, frost, -135));
            if (i >= 3) r.layers.push_back(stroke(35, frost, 0.05f, 0.7f));
            if (i >= 4) r.layers.push_back(stroke(-35, frost, 0.05f, 0.7f));
            return r;
        }
    }
}

FrameRecipe crate(int32_t i) {
    const Color wood{0.66f, 0.42f, 0.2f, 1}, dark{0.4f, 0.24f, 0.1f, 1}, steel{0.7f, 0.72f, 0.78f, 1};
    // Only sprite 0 is a closed box. The later ones are clear apart from their reinforcement, so
    // they can lie over the box without hiding it.
    if (i == 0) {
        FrameRecipe r = plate(S::Rect, kCover, kCover, wood, 5);
        for (float y : {-0.45f, 0.0f, 0.45f}) r.layers.push_back(layer(S::Rect, 0, y, 0.82f, 0.03f, dark));
        return r;
    }
    // Each further layer adds a reinforcement, so a player counts the hits still needed.
    FrameRecipe r = icon(kCover);
    // Sprites 1 and 2 are planks on the two diagonals, sprite 3 is a steel bar at the top and one
    // at the bottom, and later ones are four corner rivets. Each part has its own place, so all of
    // them can be told apart when shown together.
    switch (i) {
        case 1:
            r.layers.push_back(stroke(45, shade(wood, 1.15f), 0.12f, 1.15f));
            break;
        case 2:
            r.layers.push_back(stroke(-45, shade(wood, 1.15f), 0.12f, 1.15f));
            break;
        case 3:
            for (float y : {-0.8f, 0.8f}) r.layers.push_back(layer(S::Rect, 0, y, 0.95f, 0.08f, steel, 0, 2));
            break;
        default:
            for (float x : {-0.75f, 0.75f})
                for (float y : {-0.75f, 0.75f}) r.layers.push_back(layer(S::Circle, x, y, 0.1f, 0.1f, steel, 0, 2));
            break;
    }
    return r;
}

FrameRecipe chain(int32_t i) {
    const Color steel{0.62f, 0.64f, 0.72f, 1};
    FrameRecipe r = icon(kCover);
    if (i == 0 || i == 1) {
        const float a = i == 0 ? 45.0f : -45.0f;
        for (int32_t k = -2; k <= 2; ++k) {
            // Five links, 0.38 apart along the diagonal; 0.7071 turns that distance into its share
            // on each axis, so the outermost link is at 0.537. A link is 0.44 long, more than the
            // step, so neighbours overlap and read as a chain. The second chain mirrors y to run
            // down the other diagonal.
            const float d = 0.38f * static_cast<float>(k) * 0.7071f;
            r.layers.push_back(layer(S::Ring, d, i == 0 ? d : -d, 0.22f, 0.14f, steel, a));
        }
    } else if (i == 2) {  // the lock
        r.layers.push_back(layer(S::Ring, 0, -0.1f, 0.2f, 0.24f, steel));
        r.layers.push_back(layer(S::RoundedRect, 0, -0.32f, 0.28f, 0.22f, kGold, 0, 2));
    } else {
        // From sprite 3 on a single ring is drawn: upper left for 3, upper right for any later
        // index.
        r.layers.push_back(layer(S::Ring, i == 3 ? -0.6f : 0.6f, 0.6f, 0.18f, 0.18f, steel));
    }
    return r;
}

FrameRecipe honey(int32_t i) {
    const Color amber{1.0f, 0.68f, 0.1f, 0.6f};
    if (i == 0) return plate(S::RoundedRect, kCover, kCover, amber, 3, false);
    FrameRecipe r = icon(kCover);
    // Each further sprite puts its drop 0.3 more to the right: -0.3 for sprite 1, 0 for sprite 2
    // and 0.3 for sprite 3, so the drops do not cover each other.
    const float x = -0.6f + 0.3f * static_cast<float>(i);
    r.layers.push_back(layer(S::Drop, x, 0.55f, 0.16f, 0.3f, {0.95f, 0.55f, 0.05f, 0.85f}, 180));
    return r;
}

FrameRecipe rock(int32_t i) {
    // Unlike the crate, every sprite is a complete opaque rock, so a later one has to repeat the
    // cracks of those before it.
    FrameRecipe r = plate(S::Hexagon, kCover, kCover - 6, {0.56f, 0.55f, 0.58f, 1}, 4);
    const Color crack{0.25f, 0.24f, 0.27f, 1};
    const float angles[] = {30, -50, 80, -15};
    // Sprite 0 is whole, sprite 2 shows the first two cracks, and from sprite 4 on all four are
    // there. The second bound keeps k inside the table of angles.
    for (int32_t k = 0; k < i && k < 4; ++k)
        r.layers.push_back(stroke(angles[k], crack, 0.035f, 0.45f, 0.2f * static_cast<float>(k - 1), 0.1f * k));
    return r;
}

FrameRecipe biscuit(int32_t i, bool decoration) {
    const Color dough{0.86f, 0.68f, 0.42f, 0.85f}, chip{0.35f, 0.2f, 0.1f, 1};
    // Crumbs for the object children. This comes before the test of i because "Object0" also has
    // index 0 and would otherwise get the full dough.
    if (decoration) {
        FrameRecipe r = icon(kCover);
        for (float x : {-0.6f, 0.55f}) r.layers.push_back(layer(S::Circle, x, -0.65f, 0.08f, 0.06f, dough));
        return r;
    }
    if (i == 0) return plate(S::RoundedRect, kCover, kCover, dough, 3, false);
    // Each layer above the first adds chocolate chips.
    FrameRecipe r = icon(kCover);
    const float xs[] = {-0.65f, 0.65f, 0.65f, -0.65f}, ys[] = {0.65f, 0.65f, -0.65f, -0.65f};
    // Index 0 has returned already, so i - 1 is not negative. The chips go round from the top
    // left: sprite 1 top left, 2 top right, 3 bottom right, 4 bottom left, and sprite 5 starts
    // again at the top left.
    r.layers.push_back(layer(S::Circle, xs[(i - 1) % 4], ys[(i - 1) % 4], 0.11f, 0.09f, chip));
    return r;
}

FrameRecipe ground(int32_t i, bool collect) {
    const Color dirt{0.45f, 0.3f, 0.17f, 1}, pebble{0.6f, 0.45f, 0.3f, 1};
    FrameRecipe r = plate(S::RoundedRect, kCover, kCover, dirt, 4, false);
    // Turf replaces the dirt plate with a clear frame, so the sprites below stay visible. The
    // collect variant skips this and keeps its dirt, since its gem needs a ground to lie in.
    if (i == 2 && !collect) {  // the top layer: a turf over the dirt
        r = icon(kCover);
        r.layers.push_back(layer(S::RoundedRect, 0, 0.72f, 0.98f, 0.26f, {0.3f, 0.7f, 0.25f, 1}, 0, 3));
        return r;
    }
    r.layers.push_back(layer(S::Circle, -0.45f, -0.4f, 0.14f, 0.1f, pebble));
    r.layers.push_back(layer(S::Circle, 0.5f, 0.3f, 0.1f, 0.08f, pebble));
    if (i == 1)
        for (auto [x, y] : {std::pair{-0.2f, 0.25f}, {0.25f, -0.2f}, {0.0f, 0.0f}})
            r.layers.push_back(layer(S::Diamond, x, y, 0.14f, 0.16f, kGold, 0, 2));
    // Added last, so the gem lies over the pebbles and nuggets, and on every sprite of the collect
    // variant.
    if (collect) r.layers.push_back(layer(S::Diamond, 0, 0, 0.35f, 0.42f, {0.2f, 0.9f, 0.95f, 1}, 0, 3));
    return r;
}

// ============================================================================================================
// [SECTION] collectables and creatures
// ============================================================================================================

FrameRecipe creature(std::string_view name, std::string_view child) {
    // The name picks the picture. The child matters for the balloon alone, so all drawn children
    // of another creature get the same frame.
    const Color pink{1.0f, 0.62f, 0.72f, 1};
    if (name == "Pig") {
        FrameRecipe r = plate(S::Circle, kCover, kCover - 8, pink, 4);
        r.layers.push_back(layer(S::Triangle, -0.6f, 0.72f, 0.2f, 0.2f, shade(pink, 0.85f), 20, 2));
        r.layers.push_back(layer(S::Triangle, 0.6f, 0.72f, 0.2f, 0.2f, shade(pink, 0.85f), -20, 2));
        r.layers.push_back(layer(S::RoundedRect, 0, -0.25f, 0.32f, 0.22f, shade(pink, 0.8f), 0, 2));
        for (float x : {-0.1f, 0.1f}) r.layers.push_back(layer(S::Circle, x, -0.25f, 0.05f, 0.07f, kInk));
        append(r, eyes(0.2f));
        return r;
    }
    if (name == "Sheep") {
        FrameRecipe r = icon(kCover);
        for (int32_t k = 0; k < 8; ++k) {
            // Eight tufts, 45 degrees apart, on a circle of radius 0.55. Neighbouring centres are
            // about 0.42 apart and each tuft is 0.7 wide, so they merge into one fleece; the disc
            // added next closes the middle, and the face goes on top.
            const float a = static_cast<float>(k) * 45.0f * Mathf::Deg2Rad;
            r.layers.push_back(layer(S::Circle, std::cos(a) * 0.55f, std::sin(a) * 0.55f, 0.35f, 0.35f, wool(), 0, 2));
        }
        r.layers.push_back(layer(S::Circle, 0, 0, 0.6f, 0.6f, wool()));
        r.layers.push_back(layer(S::Circle, 0, -0.05f, 0.34f, 0.42f, {0.25f, 0.22f, 0.25f, 1}));
        append(r, eyes(0.05f));
        return r;
    }
    if (name == "Cow") {
        FrameRecipe r = plate(S::RoundedRect, kCover, kCover, wool(), 4);
        r.layers.push_back(layer(S::Circle, -0.5f, 0.45f, 0.28f, 0.22f, kInk));
        r.layers.push_back(layer(S::Circle, 0.55f, -0.1f, 0.2f, 0.3f, kInk));
        r.layers.push_back(layer(S::RoundedRect, 0, -0.55f, 0.45f, 0.25f, pink, 0, 2));
        append(r, eyes(0.1f));
        return r;
    }
    if (name == "Milk") {
        FrameRecipe r = icon(kPiece);
        r.layers.push_back(layer(S::RoundedRect, 0, -0.15f, 0.45f, 0.7f, wool(), 0, 3));
        r.layers.push_back(layer(S::RoundedRect, 0, 0.68f, 0.3f, 0.14f, {0.2f, 0.45f, 0.95f, 1}, 0, 2));
        r.layers.push_back(layer(S::Rect, 0, -0.15f, 0.44f, 0.18f, {0.2f, 0.45f, 0.95f, 1}));
        return r;
    }
    if (name == "Ladybug") {
        FrameRecipe r = plate(S::Circle, kPiece, kPiece, kRed, 4);
        r.layers.push_back(layer(S::Circle, 0, 0.72f, 0.4f, 0.26f, kInk));
        r.layers.push_back(layer(S::Rect, 0, -0.1f, 0.025f, 0.8f, kInk));
        for (auto [x, y] : {std::pair{-0.45f, 0.1f}, {0.45f, 0.1f}, {-0.35f, -0.45f}, {0.35f, -0.45f}})
            r.layers.push_back(layer(S::Circle, x, y, 0.13f, 0.13f, kInk));
        return r;
    }
    if (name == "Balloon") {
        FrameRecipe r = icon(kPiece);
        // The envelope is the "Picture" child and the string with its knot any other, so the two
        // are separate sprites that can be handled apart.
        if (child == "Picture") {
            r.layers.push_back(layer(S::Circle, 0, 0.15f, 0.62f, 0.75f, {0.95f, 0.25f, 0.45f, 1}, 0, 3));
            r.layers.push_back(layer(S::Circle, -0.22f, 0.4f, 0.12f, 0.18f, withAlpha(kWhite, 0.6f)));
        } else {
            r.layers.push_back(layer(S::Rect, 0, -0.75f, 0.02f, 0.22f, kWhite));
            r.layers.push_back(layer(S::Triangle, 0, -0.6f, 0.08f, 0.07f, {0.8f, 0.15f, 0.35f, 1}));
        }
        return r;
    }
    if (name == "Croissant") {
        FrameRecipe r = icon(kCover);
        const Color crust{0.9f, 0.62f, 0.22f, 1};
        for (auto [x, y, a] : {std::tuple{-0.55f, -0.15f, 60.0f}, {0.55f, -0.15f, -60.0f}, {0.0f, 0.12f, 0.0f}})
            r.layers.push_back(layer(S::Circle, x, y, 0.32f, 0.5f, crust, a, 3));
        return r;
    }
    if (name == "Marmelade") {
        FrameRecipe r = plate(S::Circle, kCover, kCover, {0.8f, 0.08f, 0.35f, 0.5f}, 0, false);
        for (auto [x, y] : {std::pair{-0.7f, 0.6f}, {0.72f, -0.55f}, {0.6f, 0.7f}})
            r.layers.push_back(layer(S::Circle, x, y, 0.16f, 0.16f, {0.8f, 0.08f, 0.35f, 0.5f}));
        return r;
    }
    if (name == "Water") {
        FrameRecipe r = plate(S::RoundedRect, kCover, kCover, {0.15f, 0.45f, 0.95f, 0.55f}, 3, false);
        for (float y : {-0.4f, 0.1f, 0.55f})
            r.layers.push_back(layer(S::RoundedRect, 0, y, 0.55f, 0.05f, withAlpha(kWhite, 0.7f)));
        return r;
    }
    if (name == "WaterBag") {
        FrameRecipe r = plate(S::Drop, kPiece, kPiece, {0.2f, 0.5f, 0.98f, 1}, 4);
        r.layers.push_back(layer(S::RoundedRect, 0, 0.62f, 0.2f, 0.08f, kWhite, 0, 2));
        return r;
    }
    // A name nobody draws gets a default recipe, which the last line of recipeFor then has to
    // judge.
    return {};
}

// The basket (or the fish bowl) fills as its pieces come: sprite 0 the container, 1 and 2 its fill; the objects are
// the pieces in it.
FrameRecipe container(std::string_view name, std::string_view child) {
    // Anything that is not the bowl is drawn as a basket, so a further container name would need
    // its own look here.
    const bool bowl = name == "Fishbowl";
    const Color body = bowl ? Color{0.6f, 0.85f, 1.0f, 0.55f} : Color{0.72f, 0.5f, 0.25f, 1};
    if (child == "Sprite0") {
        FrameRecipe r = plate(bowl ? S::Circle : S::RoundedRect, kCover, kCover, body, 4, bowl);
        if (!bowl)
            for (float y : {-0.35f, 0.05f, 0.45f})
                r.layers.push_back(layer(S::Rect, 0, y, 0.8f, 0.04f, shade(body, 0.6f)));
        return r;
    }
    FrameRecipe r = icon(kCover);
    const Color item = bowl ? Color{1.0f, 0.55f, 0.1f, 1} : kRed;
    // The number picks the side and the prefix the height: Sprite1 and Object0 are on the left,
    // Sprite2 and Object1 on the right, objects at 0.45 and the fill at -0.25. Object0 of a basket
    // is thus a red ball at (-0.3, 0.45).
    const float x = (child == "Sprite1" || child == "Object0") ? -0.3f : 0.3f;
    const float y = child.rfind("Object", 0) == 0 ? 0.45f : -0.25f;
    r.layers.push_back(layer(bowl ? S::Drop : S::Circle, x, y, 0.24f, 0.24f, item, bowl ? 90.0f : 0.0f, 2));
    return r;
}

FrameRecipe gnome(int32_t w, int32_t h) {
    // One frame covers the whole figure, with a margin of 6 units on each side: 2 by 3 squares
    // give 208 by 318. The lower bound of 1 keeps the size positive when a name yields 0.
    const int32_t pw = std::max(1, w) * kCell - 12, ph = std::max(1, h) * kCell - 12;
    FrameRecipe r = plate(S::RoundedRect, pw, ph, {0.95f, 0.85f, 0.7f, 0.9f}, 4, false);
    r.layers.push_back(layer(S::Triangle, 0, 0.45f, 0.5f, 0.5f, kRed, 0, 3));
    r.layers.push_back(layer(S::Circle, 0, -0.45f, 0.42f, 0.42f, wool(), 0, 3));
    r.layers.push_back(layer(S::Circle, 0, -0.1f, 0.1f, 0.1f, {1.0f, 0.6f, 0.55f, 1}));
    return r;
}

// ============================================================================================================
// [SECTION] belts
// ============================================================================================================

FrameRecipe belt(std::string_view name) {
    const Color rubber{0.28f, 0.28f, 0.32f, 1}, mark{0.55f, 0.55f, 0.62f, 1};
    FrameRecipe r = plate(S::Rect, kCell, kCell, rubber, 0, false);
    if (name == "ConveyorStraight") {
        for (float x : {-0.45f, 0.15f}) r.layers.push_back(layer(S::Triangle, x, 0, 0.18f, 0.35f, mark, -90));
        return r;
    }
    // A corner: the track turns about one corner of the square.
    const bool left = name.find("Left") != std::string_view::npos, top = name.find("Top") != std::string_view::npos;
    // A name without "Left" counts as right and one without "Top" as bottom. The ring is centred
    // on that corner of the square with a radius of 1.05 half sides, so its visible quarter leaves
    // near the middle of the two sides that meet there, where the straight belts join.
    r.layers.push_back(layer(S::Ring, left ? -1.0f : 1.0f, top ? 1.0f : -1.0f, 1.05f, 1.05f, mark));
    return r;
}

// ============================================================================================================
// [SECTION] the background: cells, border, markers and highlight
// ============================================================================================================

FrameRecipe background(std::string_view name, std::string_view child) {
    const Color light{0.82f, 0.86f, 0.95f, 0.92f}, dark{0.7f, 0.75f, 0.88f, 0.92f}, rim{0.98f, 0.85f, 0.45f, 1};
    // The two cell shades fill the full 110 units without a rim or shine, so adjoining cells show
    // no seam.
    if (name == "Background1") return plate(S::Rect, kCell, kCell, light, 0, false);
    if (name == "Background2") return plate(S::Rect, kCell, kCell, dark, 0, false);
    // At 134 units the backdrop reaches 12 beyond its square on each side. Neighbours overlap,
    // which hides their rounded corners inside the board and leaves a soft edge outside.
    if (name == "BackgroundBg")
        return plate(S::RoundedRect, kCell + 24, kCell + 24, {0.1f, 0.12f, 0.28f, 0.9f}, 0, false);
    // The border pieces sit on a corner between squares: the straight one runs up and down through it, the round and
    // inside ones turn a quarter circle through it (placed, flipped and turned by the board's background).
    if (name == "EdgeStraight") return plate(S::Rect, 10, kCell, rim, 0, false);
    if (name == "EdgeRound" || name == "EdgeInside") {
        FrameRecipe r = icon(kCell);
        // The round corner's arc is centred on the lower right of the frame and the inside
        // corner's on the lower left. The background's flips and turns start from these two
        // positions, so moving a centre would misplace the border.
        const float c = name == "EdgeRound" ? 1.0f : -1.0f;
        FrameLayer arc = layer(S::Ring, c, -1.0f, 1.06f, 1.06f, rim);
        r.layers.push_back(arc);
        return r;
    }
    if (name == "TeleporterSource" || name == "TeleporterDestination") {
        const bool source = name == "TeleporterSource";
        FrameRecipe r = icon(kCell);
        const Color c = source ? Color{0.7f, 0.3f, 0.95f, 1} : Color{0.25f, 0.9f, 0.5f, 1};
        // The source marks the lower edge of its square and the destination the upper edge, in
        // different colours, so both can be told apart in the same column.
        r.layers.push_back(layer(S::RoundedRect, 0, source ? -0.82f : 0.82f, 0.8f, 0.12f, c, 0, 2));
        r.layers.push_back(layer(S::Triangle, 0, source ? -0.62f : 0.62f, 0.2f, 0.12f, c, source ? 180.0f : 0.0f));
        return r;
    }
    if (name == "RemoveBottom" || name == "RemoveTop") {
        FrameRecipe r = icon(48);
        // The arrow points down for RemoveBottom and up for RemoveTop. Arrow2 is fainter, which
        // supports its role as the trailing one.
        r.layers.push_back(layer(S::Arrow, 0, 0, 0.7f, 0.9f, withAlpha(kGold, child == "Arrow1" ? 0.95f : 0.7f),
                                 name == "RemoveBottom" ? 180.0f : 0.0f, 2));
        return r;
    }
    // The frame is opaque white because the fading comes from HighlightArt through the sprite's
    // alpha. It is 4 units smaller than the cell, which leaves a margin of 2 on each side.
    if (name == "BackgroundHighlight") return plate(S::RoundedRect, kCell - 4, kCell - 4, kWhite, 0, false);
    return {};
}

// ============================================================================================================
// [SECTION] templates and their children
// ============================================================================================================

constexpr const char* kOverlays[] = {"EffectHorizontal", "EffectVertical",    "EffectX",
                                     "EffectBomb",       "Effect3Horizontal", "Effect3Vertical"};
// This list drives the frames, the templates and isBackground. A new name needs a branch in
// background as well, or it gets an empty recipe, and one in depthOf if it is not to lie at depth
// 0.
constexpr const char* kBackground[] = {"Background1",  "Background2", "BackgroundBg",       "EdgeStraight",
                                       "EdgeRound",    "EdgeInside",  "TeleporterSource",   "TeleporterDestination",
                                       "RemoveBottom", "RemoveTop",   "BackgroundHighlight"};

bool startsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of the text, so a name shorter than the prefix simply compares
    // unequal.
    return s.substr(0, prefix.size()) == prefix;
}

int32_t trailingNumber(std::string_view s) {
    // Walks back over the digits at the end and then reads them forwards: "Matchable10" gives 10,
    // "Gnome2x3" gives 3. Without digits the result is 0, the same as for a written 0.
    size_t i = s.size();
    while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
    int32_t n = 0;
    for (size_t k = i; k < s.size(); ++k) n = n * 10 + (s[k] - '0');
    return n;
}

bool isOverlay(std::string_view name) {
    return std::find(std::begin(kOverlays), std::end(kOverlays), name) != std::end(kOverlays);
}

bool isBackground(std::string_view name) {
    return std::find(std::begin(kBackground), std::end(kBackground), name) != std::end(kBackground);
}

// The children of a template that show a frame, in the order the tree has them ("" is the template's own object).
std::vector<std::string> drawnChildren(std::string_view name) {
    // The special names are answered first; all others get their children from the tile templates'
    // own counts. A picture, two sprites and one object give Picture, Sprite0, Sprite1 and
    // Object0. Register and Dress both use this list, so each frame made here has a child to show
    // it.
    if (startsWith(name, "Matchable")) return {"Art", "Overlay", "Shadow"};
    if (name == "EffectHighlight") return {""};
    if (isOverlay(name)) return {"Sprite"};
    if (name == "RemoveBottom" || name == "RemoveTop") return {"Arrow1", "Arrow2"};
    if (isBackground(name)) return {"Sprite"};
    const TileTemplates::Looks looks = TileTemplates::LooksOf(name);
    std::vector<std::string> out;
    if (looks.child) out.push_back("Picture");
    for (int32_t i = 0; i < looks.sprites; ++i) out.push_back("Sprite" + std::to_string(i));
    for (int32_t i = 0; i < looks.objects; ++i) out.push_back("Object" + std::to_string(i));
    return out;
}

int32_t childIndex(std::string_view child) {
    // "Sprite3" gives 3, while "Picture" and the empty name give 0 and so share the recipe of the
    // first layer.
    return trailingNumber(child);
}

bool recipeFor(std::string_view name, std::string_view child, FrameRecipe& r) {
    // Finds the drawing for one child of one template and says whether there is one. Names with a
    // prefix or a list of their own are settled first; what remains goes through the tiles by full
    // name and ends at the check for an empty picture. Do not use r after a false result.
    const int32_t i = childIndex(child);
    if (startsWith(name, "Matchable")) {
        const int32_t kind = trailingNumber(name);
        // Also refuses a name without a number, which reads as kind 0; piece would clamp that to
        // kind 1 and draw the wrong picture.
        if (kind < 1 || kind > 10) return false;
        if (child == "Art") r = piece(kind);
        if (child == "Overlay") {  // the selection and hint ring
            // The ring's frame is 106 units against the piece's 96, so the ring runs round the
            // piece without covering it.
            r = icon(kCell - 4);
            r.layers.push_back(layer(S::Ring, 0, 0, 0.98f, 0.98f, withAlpha(kWhite, 0.95f)));
        }
        if (child == "Shadow") r = plate(S::Circle, kPiece - 16, 30, {0, 0, 0, 0.28f}, 0, false);
        return true;
    }
    if (startsWith(name, "EffectStandalone")) {
        const int32_t effect = trailingNumber(name);
        if (effect < 1 || effect > 13) return false;
        if (child == "Sprite0") {
            // The disc is 102 units, a little larger than the 96 of the symbol, so its gold rim
            // stays clear of it.
            r = plate(S::Circle, kPiece + 6, kPiece + 6, {0.2f, 0.16f, 0.38f, 1}, 4);
            r.outline = kGold;
        } else {
            r = standaloneIcon(effect);
        }
        return true;
    }
    if (name == "EffectHighlight") {
        r = plate(S::Circle, kCell + 20, kCell + 20, {1.0f, 0.95f, 0.6f, 1}, 0, false);
        return true;
    }
    if (isOverlay(name)) {
        r = overlay(name);
        return true;
    }
    if (isBackground(name)) {
        r = background(name, child);
        return true;
    }
    if (startsWith(name, "Conveyor")) {
        r = belt(name);
        return true;
    }
    if (startsWith(name, "Gnome")) {
        // For "Gnome2x3" the part before the x is "Gnome2" and gives the width 2; the end of the
        // full name gives the height 3. A name without an x has no size and gets no frame.
        const size_t x = name.find('x');
        if (x == std::string_view::npos) return false;
        r = gnome(trailingNumber(name.substr(0, x)), trailingNumber(name));
        return true;
    }
    const bool object = startsWith(child, "Object");
    if (name == "Ice")
        r = ice(i);
    else if (name == "Crate")
        r = crate(i);
    else if (name == "Chain")
        r = chain(i);
    else if (name == "Honey")
        r = honey(i);
    else if (name == "Rock")
        r = rock(i);
    else if (name == "Biscuit")
        r = biscuit(i, object);
    else if (name == "Ground" || name == "GroundCollect")
        r = ground(i, name == "GroundCollect");
    else if (name == "Basket" || name == "Fishbowl")
        r = container(name, child);
    else
        r = creature(name, child);
    // Refuses a recipe that would show nothing: no width, or a clear fill without layers.
    return r.width > 0 && (r.fill.a > 0 || !r.layers.empty());
}

// The highlight cell's alpha goes to its sprite: the cell fades and pulses, the sprite shows it.
class HighlightArt : public Component {
  public:
    void LateUpdate() override {
        // Reads the alpha from this object and passes it to the first child, where
        // registerBackgroundTemplates puts the sprite. If one of the two is not there, the frame
        // is skipped.
        GameObject* g = gameObject();
        const PetBgHighlight* h = g ? g->GetComponent<PetBgHighlight>() : nullptr;
        Sprite* s = g && g->childCount() > 0 ? g->GetChild(0)->GetComponent<Sprite>() : nullptr;
        if (h && s) s->setAlpha(h->Alpha());
    }
};

// The background templates: each shows its frame on its first child, where the board flips it.
void registerBackgroundTemplates() {
    for (const char* name : kBackground) {
        std::string n = name;
        // The builder runs later, whenever the template is built, so it holds its own copy of the
        // name. The children are made first because Dress looks them up by name.
        Template::Register(n, [n](GameObject& root) {
            for (const std::string& child : drawnChildren(n)) GameObject::Create(child, &root)->AddComponent<Sprite>();
            if (n == "RemoveBottom" || n == "RemoveTop") {
                // The second arrow trails the first, so the pair reads as a direction.
                if (GameObject* a = root.Find("Arrow2"))
                    a->setLocalPosition({0, n == "RemoveBottom" ? 28.0f : -28.0f, 0});
            }
            if (n == "BackgroundHighlight") {
                // Both components sit on the root: HighlightArt looks for PetBgHighlight on its
                // own object.
                root.AddComponent<PetBgHighlight>();
                root.AddComponent<HighlightArt>();
            }
            BoardArt::Dress(root, n);
        });
    }
}

}  // namespace

// ============================================================================================================
// [SECTION] the public side
// ============================================================================================================

std::string BoardArt::FrameName(std::string_view templateName, std::string_view child) {
    // "Crate" with "Sprite1" becomes "Crate/Sprite1"; an empty child leaves the bare template
    // name. Recipe splits at the same slash, so the two must stay in step.
    if (child.empty()) return std::string(templateName);
    return std::string(templateName) + "/" + std::string(child);
}

std::vector<std::string> BoardArt::TemplateNames() {
    // The tiles' names come from the factory for the current game id, so this list follows the
    // game's set of tiles. Register uses it twice, for the frames and for wrapping the templates,
    // which keeps the two in agreement.
    std::vector<std::string> names = PetTileInitializer::AllSceneObjectNames(Config::GAME_ID);
    for (const char* n : kOverlays) names.emplace_back(n);
    names.emplace_back("EffectHighlight");
    for (const char* n : kBackground) names.emplace_back(n);
    return names;
}

bool BoardArt::Recipe(std::string_view frame, FrameRecipe& out) {
    const size_t slash = frame.find('/');
    // Without a slash substr takes the whole text as the name and the child stays empty, as for
    // "EffectHighlight".
    const std::string_view name = frame.substr(0, slash);
    const std::string_view child = slash == std::string_view::npos ? std::string_view{} : frame.substr(slash + 1);
    return recipeFor(name, child, out);
}

Color BoardArt::PieceColor(int32_t kind) {
    // Clamped like piece, so that other drawings match the board's piece even for a kind out of
    // range.
    return kPieces[std::clamp(kind, 1, 10) - 1].color;
}

FrameShape BoardArt::PieceShape(int32_t kind) {
    return kPieces[std::clamp(kind, 1, 10) - 1].shape;
}

namespace {

// The board's containers lie at one depth, so each picture carries its own (a larger z lies further back): the
// backdrop and cells behind everything, the background tiles in front of them (the collectables the background
// hides behind those), the highlight in front of the cells, the pieces, and the covers in front of the pieces. All
// of it, scaled with the board, stays in front of the level's backdrop ("BlurCamera", 300 behind the interface).
float depthOf(std::string_view name) {
    // A honey tile at 46 thus lies in front of its cell at 140 and behind the piece at 0, while
    // ice at -20 covers that piece. Gnomes at 56 are in front of the cells but hidden by a biscuit
    // at 46. Names not listed share depth 0 with the pieces, and Dress adds small offsets where
    // their parts overlap.
    if (name == "BackgroundBg") return 220;
    if (name == "EdgeStraight" || name == "EdgeRound" || name == "EdgeInside") return 180;
    if (name == "Background1" || name == "Background2") return 140;
    if (name == "BackgroundHighlight") return 70;
    if (startsWith(name, "Gnome")) return 56;
    if (name == "Biscuit" || name == "Honey" || name == "Marmelade" || startsWith(name, "Conveyor")) return 46;
    if (name == "Ice" || name == "Chain" || name == "Crate" || name == "Ground" || name == "GroundCollect" ||
        name == "Water")
        return -20;
    return 0;
}

}  // namespace

namespace {

// A match's burst: a quick spray of the piece's colour that falls away, over in half a second (the engine's
// defaults are a slow, steady trickle).
void dressBurst(GameObject& root) {
    for (ParticleSystem* p : root.GetComponentsInChildren<ParticleSystem>(true)) {
        // A rate of 200 over 0.12 seconds makes about 24 particles, below the cap of 40. The last
        // of them is gone after 0.12 + 0.45 = 0.57 seconds.
        p->loop = false;
        p->duration = 0.12f;
        p->emissionRate = 200.0f;
        p->maxParticles = 40;
        p->startSize = 26.0f;
        p->startSpeed = 320.0f;
        p->startLifetime = 0.45f;
        p->gravity = 600.0f;
    }
}

}  // namespace

namespace {

// The praise and notice words the board's "MatchText" shows ("text_<name>"), gold on a dark plate.
constexpr std::pair<const char*, const char*> kMatchTexts[] = {
    {"sweet", "Sweet!"},         {"amazing", "Amazing!"},       {"excellent", "Excellent!"},
    {"brilliant", "Brilliant!"}, {"shuffling", "Shuffling..."}, {"nomoves", "No more moves"}};

FrameRecipe matchTextRecipe(const char* word) {
    FrameRecipe r;
    r.shape = FrameShape::RoundedRect;
    // The size is the same for all words, so changing the word does not change the plate.
    r.width = 420;
    r.height = 110;
    r.fill = {0.16f, 0.1f, 0.22f, 0.85f};
    r.outline = {1.0f, 0.85f, 0.3f, 1.0f};
    r.outlineWidth = 5.0f;
    r.shine = false;
    r.text = word;
    r.textColor = {1.0f, 0.9f, 0.4f, 1.0f};
    return r;
}

}  // namespace

bool BoardArt::Dress(GameObject& root, std::string_view templateName) {
    // Only the sprite of the "Text" child is set, to the first word of the table. The result is
    // false when the child, its sprite or the frame is missing.
    if (templateName == "MatchText") {
        GameObject* g = root.Find("Text");
        Sprite* s = g ? g->GetComponent<Sprite>() : nullptr;
        return s && s->SetSprite(kCollection, std::string("text_") + kMatchTexts[0].first);
    }
    if (templateName == "MatchEffectCollect" || templateName == "MatchEffectRemove") {
        dressBurst(root);
        return true;
    }
    const std::vector<std::string> children = drawnChildren(templateName);
    bool any = false;
    for (const std::string& child : children) {
        // An empty child name means the root itself carries the sprite. A child the tree lacks is
        // skipped, so a partly built picture still gets its other frames.
        GameObject* g = child.empty() ? &root : root.Find(child);
        if (!g) continue;
        Sprite* s = g->GetComponent<Sprite>();
        if (!s) s = g->AddComponent<Sprite>();
        // This form calls SetSprite for every child, whatever came before; a short-circuiting "or"
        // with any on the left would stop after the first success.
        any |= s->SetSprite(kCollection, FrameName(templateName, child));
        if (g != &root) {
            const Vector3 p = g->localPosition();
            // Keeps x and y, which the template may have set, and replaces z alone. The root's
            // position is left to whoever places the object.
            g->setLocalPosition({p.x, p.y, depthOf(templateName)});
        }
    }
    if (!any) return false;
    if (startsWith(templateName, "Matchable")) {
        // The ring in front of the piece, the shadow behind and a little below it; a goal counter's copy of the
        // piece has no shadow.
        if (GameObject* o = root.Find("Overlay")) o->setLocalPosition({0, 0, -2});
        if (GameObject* o = root.Find("Shadow")) {
            // Set after the loop because the loop has just given every child the same depth.
            // Listing the shadow in goalsRemove is what lets the trim set up in Register take it
            // out of a goal counter's picture.
            o->setLocalPosition({0, -40, 2});
            if (auto* looks = root.GetComponent<BoardTileBoardObject>()) looks->goalsRemove.emplace_back(o);
        }
    }
    // At -1 the marks are in front of the piece's art at 0 and still behind the selection ring at
    // -2.
    if (isOverlay(templateName))
        if (GameObject* o = root.Find("Sprite")) o->setLocalPosition({0, 0, -1});
    // Without this the symbol and its disc would share depth 0.
    if (startsWith(templateName, "EffectStandalone"))
        if (GameObject* o = root.Find("Object0")) o->setLocalPosition({0, 0, -1});
    return true;
}

void BoardArt::ClipToBoard(const GameBoard& board) {
    const float ts = board.Settings().TILE_SIZE;
    // A board of 8 by 9 squares with a tile size of 110 gives the rectangle (0, -990, 880, 990):
    // it starts at the lower left corner and extends right and up.
    const float w = static_cast<float>(board.Width()) * ts, h = static_cast<float>(board.Height()) * ts;
    for (const Handle<GameObject>& cont : {board.Conts().mainTileCont, board.Conts().fgTileCont}) {
        GameObject* g = cont.get();
        // A container that has a region already is passed over, so repeated calls add no second
        // one. Its rectangle is not updated either, so call this once the board has its final
        // size.
        if (!g || g->GetComponent<ClipRegion>()) continue;
        // The containers' local units are the board's: x from 0 at the left, y from 0 down to -h at the bottom.
        g->AddComponent<ClipRegion>()->rect = {0, -h, w, h};
    }
}

void BoardArt::Register() {
    // The frames are registered once; the templates and the goal hooks below are set on every
    // call.
    if (!ProceduralArt::HasRecipes(kCollection)) {
        std::vector<std::pair<std::string, FrameRecipe>> frames;
        for (const std::string& name : TemplateNames())
            for (const std::string& child : drawnChildren(name)) {
                FrameRecipe r;
                // A child without a recipe gets no frame, and SetSprite then finds nothing for it
                // in Dress.
                if (recipeFor(name, child, r)) frames.emplace_back(FrameName(name, child), std::move(r));
            }
        for (const auto& [name, word] : kMatchTexts)
            frames.emplace_back(std::string("text_") + name, matchTextRecipe(word));
        // Headless boards (the tests, the automatic player) never show their pictures: painted only when drawn.
        ProceduralArt::SetPaintOnDemand(kCollection, true);
        // Comes after the switch to painting on demand, so that the setting is in place when the
        // frames arrive.
        ProceduralArt::RegisterFrames(kCollection, std::move(frames));
    }
    registerBackgroundTemplates();
    // The goal counters show the board's own picture of each tile they count: the factory's name for it ("any
    // colour" is the ball of every colour), less the parts the tile lists as not wanted there.
    LevelArt::SetTileNamer([](int32_t tileId, int32_t tileType) -> std::string {
        // A matchable goal without a definite type has no piece of its own to show; a type of 1 or
        // more goes on to the factory and gets that piece's name.
        if (tileId == Constants::TILE_OBJECT_MATCHABLE && tileType <= 0) return "EffectStandalone9";
        PetTileInitializer factory;
        return factory.SceneObjectName(
            BoardTile(tileId, BoardConstants::BOARD_LAYER_MAIN, BoardConstants::TILE_SPECIAL_NONE, tileType, 0));
    });
    LevelArt::SetGoalPictureTrim([](GameObject& picture) {
        if (auto* looks = picture.GetComponent<BoardTileBoardObject>())
            for (const Handle<GameObject>& part : looks->goalsRemove)
                if (GameObject* g = part.get()) DestroyImmediate(g);
    });
    // The board's own templates are registered bare just before; each is wrapped once with its dressing.
    std::vector<std::string> wrapped = TemplateNames();
    // These three have no tile of their own and are missing from TemplateNames, yet Dress has a
    // branch for each.
    wrapped.insert(wrapped.end(), {"MatchEffectCollect", "MatchEffectRemove", "MatchText"});
    for (const std::string& name : wrapped) {
        // The background builders call Dress themselves, so wrapping them would dress them twice.
        if (isBackground(name)) continue;
        const Template* t = Template::Find(name);
        // Nothing is registered for a name that has no template yet, so the bare templates have to
        // be in place before this runs.
        if (!t) continue;
        // The old builder is taken into the capture before the name is registered anew. Looking it
        // up inside the new builder would find that builder itself and never end. The bare tree is
        // built first, since Dress works on its children.
        Template::Register(name, [bare = t->builder(), name](GameObject& root) {
            if (bare) bare(root);
            BoardArt::Dress(root, name);
        });
    }
}

}  // namespace zb
