/*
 * Keeps textures, colours and floats in separate maps, so one slot name can hold a value of each
 * kind. Reading an unset slot adds nothing.
 */
#include "engine/render/Material.h"

namespace zb {

Material::Material(std::string name, std::string shader) : name_(std::move(name)) {
    // Going through setShader makes a material created with the opaque shader opaque from the
    // start.
    setShader(std::move(shader));
}

void Material::setShader(std::string shader) {
    shader_ = std::move(shader);
    // Changing to another shader later does not bring back the earlier blending.
    if (shader_ == "Unlit/Texture") blend_ = BlendMode::Opaque;
}

void Material::SetTexture(std::string_view slot, std::shared_ptr<Texture> t) {
    textures_.insert_or_assign(std::string(slot), std::move(t));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view slot) const {
    auto it = textures_.find(slot);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetColor(std::string_view slot, Color c) {
    colors_.insert_or_assign(std::string(slot), c);
}

Color Material::GetColor(std::string_view slot) const {
    auto it = colors_.find(slot);
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetFloat(std::string_view slot, float v) {
    floats_.insert_or_assign(std::string(slot), v);
}

float Material::GetFloat(std::string_view slot, float fallback) const {
    auto it = floats_.find(slot);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view slot) const {
    return textures_.count(slot) || colors_.count(slot) || floats_.count(slot);
}

Color Material::tint() const {
    Color c = GetColor("_Color");
    // A colour alpha of 0.5 with "_Alpha" at 0.5 gives 0.25; unset, "_Alpha" changes nothing.
    c.a *= GetFloat("_Alpha", 1.0f);
    return c;
}

}  // namespace zb
