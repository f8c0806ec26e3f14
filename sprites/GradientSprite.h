// The current frame as the plain sprite draws it (its own corners, texture coordinates and triangles), coloured by a
// gradient between four corner colours instead of the sprite's colour. With both bottom colours white the gradient
// runs left to right only, from the top colours. Alpha is always 1: the corners' and the sprite's alpha do not reach
// the vertices.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "sprites/OwnMeshSprite.h"

namespace zb {

class GameObject;

class GradientSprite : public OwnMeshSprite {
  public:
    Color colorTopLeft() const { return colorTopLeft_; }
    void setColorTopLeft(Color c);
    Color colorTopRight() const { return colorTopRight_; }
    void setColorTopRight(Color c);
    Color colorBotLeft() const { return colorBotLeft_; }
    void setColorBotLeft(Color c);
    Color colorBotRight() const { return colorBotRight_; }
    void setColorBotRight(Color c);
    // The width in local units over which the left-right blend runs (from the right edge when negative).
    float gradientWidth() const { return gradientWidth_; }
    void setGradientWidth(float w);

    void Build() override;
    void ForceBuild() override;
    void UpdateGeometry() override;
    void UpdateVertices() override;
    void UpdateColors() override;
    int32_t GetCurrentVertexCount() const override { return static_cast<int32_t>(meshVertices.size()); }
    void ReshapeBounds(Vector3 dMin, Vector3 dMax) override;

    // The gradient over `vertices`, written to `dest` (resized to match).
    void SetColorsGradient(std::vector<Color32>& dest, const std::vector<Vector3>& vertices) const;

    // A gradient sprite on `go` showing a frame of a collection, by id or by name (null when the name is unknown).
    static GradientSprite* AddComponent(GameObject& go, std::shared_ptr<SpriteCollection> collection, int32_t id);
    static GradientSprite* AddComponent(GameObject& go, std::shared_ptr<SpriteCollection> collection,
                                        std::string_view name);
    // A new object named `name` with a gradient sprite over `region` (pixels, origin bottom left) of `texture`, in
    // a collection of its own of `pixelsPerUnit` pixels per local unit, anchored at `anchor`.
    static GameObject* CreateFromTexture(std::string_view name, std::shared_ptr<Texture> texture, RectInt region,
                                         float pixelsPerUnit, SpriteAnchor anchor);

  protected:
    bool LooksUpColliders() const override { return false; }

  private:
    void colorChanged();
    // Positions (and normals, tangents) as the plain sprite writes them: the frame's corners times the scale.
    void SetPositions(const SpriteDefinition& d);
    void CommitAll(const SpriteDefinition& d);

    Color colorTopLeft_ = Color::white(), colorTopRight_ = Color::white();
    Color colorBotLeft_ = Color::white(), colorBotRight_ = Color::white();
    float gradientWidth_ = 1.0f;
};

}  // namespace zb
