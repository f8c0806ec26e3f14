// A text mesh: a line (or lines, split at '\n' and, with a wrap width, at spaces) of text in one font, with a colour
// and an optional second colour for a top-to-bottom gradient, anchored at one of nine points. Its measured size comes
// from the font metrics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace zb {

// Nine anchor points, in the platform's order (upper row first).
enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Renderer {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // The gradient's bottom colour (used when `useGradient`).
    Color color2() const { return color2_; }
    void setColor2(Color c) { color2_ = c; }
    bool useGradient = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float fontSize = 32.0f;    // em size in local units
    float lineSpacing = 0.0f;  // extra local units between lines
    Vector3 scale = Vector3::one();
    int32_t maxChars = 0;  // > 0: longer texts are cut to this many characters
    // > 0: lines break at spaces before they grow wider than this, in the units of `Measure` (scale applied).
    float wrapWidth = 0.0f;

    // Size in local units (scale applied) of `s` as this text mesh would draw it.
    Vector2 GetMeshDimensionsForString(std::string_view s) const;
    // Size of the current text.
    Vector2 Measure() const { return GetMeshDimensionsForString(shownText()); }
    float width() const { return Measure().x; }
    float height() const { return Measure().y; }
    // Local bounds of the current text (anchor and scale applied).
    Bounds GetBounds() const;
    // The text as drawn (cut to maxChars, then broken to wrapWidth).
    std::string shownText() const;

    void Draw(RenderList& list) override;

  private:
    std::string text_;
    Color color_ = Color::white();
    Color color2_ = Color::white();
};

}  // namespace zb
