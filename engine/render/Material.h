// A material: shader name, blending and named properties ("_MainTex", "_AlphaTex", "_Color", "_Alpha"). Sprite
// collections share one material per atlas; a renderer's own copy is made on first access to it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace zb {

// Straight alpha: colour × alpha over the background; premultiplied: the colour already carries its alpha.
enum class BlendMode { Straight, Premultiplied, Opaque, Additive };

class Material {
  public:
    explicit Material(std::string name = "Material", std::string shader = "Sprite");

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& shader() const { return shader_; }
    // "Unlit/Texture" draws opaque; any other shader keeps the blending set.
    void setShader(std::string shader);
    BlendMode blend() const { return blend_; }
    void setBlend(BlendMode b) { blend_ = b; }
    int32_t renderQueue = 3000;

    void SetTexture(std::string_view slot, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view slot) const;
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    // Optional: alpha taken from this texture's red channel instead of the main texture's alpha.
    std::shared_ptr<Texture> alphaTexture() const { return GetTexture("_AlphaTex"); }

    void SetColor(std::string_view slot, Color c);
    Color GetColor(std::string_view slot) const;  // white when unset
    void SetFloat(std::string_view slot, float v);
    float GetFloat(std::string_view slot, float fallback = 1.0f) const;
    bool HasProperty(std::string_view slot) const;
    // "_Color" with its alpha multiplied by "_Alpha": the tint every vertex colour is multiplied with.
    Color tint() const;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  private:
    std::string name_;
    std::string shader_;
    BlendMode blend_ = BlendMode::Straight;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace zb
