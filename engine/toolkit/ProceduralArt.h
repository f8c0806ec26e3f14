// Art without asset files: each subsystem registers a recipe per frame name (shape, size, colours, an optional word)
// and the frames are drawn into atlas textures when their collection is first used. Pieces differ by colour and
// shape; text frames carry their word, which the backend paints with its font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/SpriteCollection.h"

namespace zb {

enum class FrameShape {
    Rect,
    RoundedRect,
    Circle,
    Ring,
    Diamond,
    Triangle,
    Star,
    Hexagon,
    Heart,
    Cross,
    Drop,
    Arrow,  // points up
    Panel,  // rounded rectangle with a thick outline: nine-slice friendly
    Text,   // a rounded plate with the word on it
};

// A shape painted over the frame's main shape, clipped to the frame: centre and half size in fractions of the frame's
// half size (x right, y up), turned by `rotation` degrees (counter-clockwise). Layers build the pictures one shape
// cannot: a bomb's fuse, a rocket's arrows, a crate's planks, the quarter ring of a border corner.
struct FrameLayer {
    FrameShape shape = FrameShape::Circle;
    Vector2 center{0.0f, 0.0f};
    Vector2 halfSize{0.5f, 0.5f};
    float rotation = 0.0f;
    Color fill = Color::white();
    Color outline{0.1f, 0.1f, 0.12f, 1.0f};
    float outlineWidth = 0.0f;  // pixels; 0 for none
};

struct FrameRecipe {
    FrameShape shape = FrameShape::RoundedRect;
    int32_t width = 64;  // pixels
    int32_t height = 64;
    Color fill = Color::white();
    Color outline{0.1f, 0.1f, 0.12f, 1.0f};
    float outlineWidth = 3.0f;  // pixels; 0 for none
    bool shine = true;          // a light highlight on the upper part, so shapes read as pieces
    std::string text;           // the word on text frames (any shape may carry one)
    Color textColor = Color::white();
    SpriteAnchor anchor = SpriteAnchor::MiddleCenter;
    float pixelsPerUnit = 1.0f;                       // world units are source pixels unless set
    Vector4 sliceBorder{0.25f, 0.25f, 0.25f, 0.25f};  // fractions (l, b, r, t)
    std::vector<FrameLayer> layers;                   // painted in order over the main shape (fill alpha 0: none)

    // A square frame of one shape and fill, with the default outline and shine, and a word on it when given.
    static FrameRecipe Square(FrameShape shape, int32_t size, Color fill, std::string text = {}) {
        FrameRecipe r;
        r.shape = shape;
        r.width = size;
        r.height = size;
        r.fill = fill;
        r.text = std::move(text);
        return r;
    }
};

class ProceduralArt {
  public:
    // A later registration of the same frame replaces the recipe (and marks the collection for a rebuild).
    static void RegisterFrame(std::string_view collection, std::string_view frame, FrameRecipe recipe);
    static void RegisterFrames(std::string_view collection, std::vector<std::pair<std::string, FrameRecipe>> frames);
    static bool HasRecipes(std::string_view collection);
    static std::vector<std::string> CollectionNames();
    // Draws the collection's frames into atlases (2048 pixels square at most each) and registers the collection and
    // its textures; null when the collection has no recipes.
    static std::shared_ptr<SpriteCollection> Build(std::string_view collection);
    // Builds every collection that has recipes and is not built yet (start-up).
    static void BuildAll();
    // Forgets every recipe; tests.
    static void Clear();

    // A collection painted on demand: Build lays out its frames at once (sprites need no more), and the pixels are
    // painted when a backend first needs them (EnsurePainted), so a headless run that never shows the collection
    // never pays for its painting. Off unless the default below says otherwise; set before the collection is built.
    static void SetPaintOnDemand(std::string_view collection, bool onDemand);
    // The same for every collection that has not said for itself: the game starts with it on (its backends paint
    // what they draw), tests that read atlas pixels directly keep it off.
    static void SetPaintOnDemandByDefault(bool onDemand);
    // Paints the texture now when its painting was put off; nothing for any other texture.
    static void EnsurePainted(const Texture& texture);
    // Whether the texture still waits for its pixels.
    static bool PaintPending(const Texture& texture);

    // Draws one recipe into `area` of `target` (anti-aliased edges, straight alpha).
    static void Rasterize(const FrameRecipe& recipe, Texture& target, RectInt area);
    // A palette of clearly different colours for kinds 0, 1, 2 ... (wraps around).
    static Color KindColor(int32_t kind);
    // A shape for kinds 0, 1, 2 ... (wraps around), so that kinds differ by shape as well as colour.
    static FrameShape KindShape(int32_t kind);

    // Whether the collection's atlas must be rebuilt (new recipes since the last build).
    static bool NeedsBuild(std::string_view collection);
};

}  // namespace zb
