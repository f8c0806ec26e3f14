// The pixels of a procedurally drawn frame, read from its atlas: the tests of pictures that must read as what they
// show (a tick, a hand) look at the drawn frame itself, at any size, without a window.
#pragma once

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/toolkit/SpriteCollection.h"

namespace zb::test {

class FramePixels {
  public:
    // The frame of that collection (built from its recipes when it is not yet); empty when there is none.
    FramePixels(std::string_view collection, std::string_view frame) {
        collection_ = SpriteCollection::Find(collection);
        if (collection_) def_ = collection_->Get(collection_->GetSpriteIdByName(frame));
        if (def_ && def_->texture) {
            const Texture& t = *def_->texture;
            const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
            x0_ = def_->uvRect.x * w;
            y0_ = (1.0f - def_->uvRect.y - def_->uvRect.height) * h;  // the atlas's rows run from the top
            w_ = def_->uvRect.width * w;
            h_ = def_->uvRect.height * h;
        }
    }
    bool Found() const { return def_ != nullptr && def_->texture != nullptr; }
    const SpriteDefinition* Definition() const { return def_; }
    int Width() const { return static_cast<int>(w_); }
    int Height() const { return static_cast<int>(h_); }

    // The pixel at fractions of the frame's half size from its centre (x right, y up, -1..1).
    Color32 At(float fx, float fy) const {
        return Pixel(static_cast<int>((fx + 1.0f) * 0.5f * w_), static_cast<int>((1.0f - fy) * 0.5f * h_));
    }
    // The pixel in column x, row y of the frame (row 0 at the top).
    Color32 Pixel(int x, int y) const {
        x = std::clamp(x, 0, Width() - 1);
        y = std::clamp(y, 0, Height() - 1);
        return def_->texture->GetPixel(static_cast<int32_t>(x0_) + x, static_cast<int32_t>(y0_) + y);
    }

  private:
    std::shared_ptr<SpriteCollection> collection_;
    const SpriteDefinition* def_ = nullptr;
    float x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
};

}  // namespace zb::test
