// The SDL2 window: events into Input, the render list drawn camera by camera with SDL_RenderGeometry, text through
// SDL2_ttf, screenshots read back with SDL_RenderReadPixels.
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SystemLeaks.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/io/PngWriter.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/MaskSet.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/TextMetrics.h"

namespace zb {

// [SECTION] state

struct SdlBackend::Impl {
    SdlOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlAudio> audio;
    bool ttf = false;
    // A size that failed to open is kept as null, so it is not tried again on each draw.
    std::map<int, TTF_Font*> fonts;  // by pixel size
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        // The revisions of the colour and alpha textures this upload was made from; texture()
        // uploads again when one of them has changed.
        uint64_t revision = 0;
        uint64_t alphaRevision = 0;
        int64_t lastUsed = 0;
    };
    // By texture id and alpha texture id (0 without one). Textures not drawn for a while are let go, so textures
    // made and dropped during a run (render targets, captures) do not hold graphics memory for ever.
    std::map<std::pair<uint64_t, uint64_t>, CachedTexture> textures;
    static constexpr int64_t kTextureIdleFrames = 600;
    void dropIdleTextures();
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    std::map<std::pair<std::string, int>, CachedText> texts;
    int64_t frame = 0;
    // 0 until FrameTime has been called once.
    uint64_t lastCounter = 0;
    // Follows the left button events in Poll and tells a drag from a hover there.
    bool leftHeld = false;
    // Ordinary blending until CreateSdlBackend composes the proper mode.
    SDL_BlendMode premultiplied = SDL_BLENDMODE_BLEND;
    // Projected triangles waiting for flush, three vertices each with no index list. They share
    // one texture and one blend mode.
    std::vector<SDL_Vertex> batch;
    // World-space triangles of the one item or text line in preparation, before the near plane cut
    // and projection.
    std::vector<DrawVertex> scratch;
    const Texture* drawingInto = nullptr;  // the render texture being drawn, never sampled meanwhile

    // Takes things down in order of dependence: textures before the renderer that made them, fonts
    // before TTF_Quit, SDL itself last. It also runs when CreateSdlBackend gives up halfway, so
    // the renderer, the window and the font library may be absent.
    ~Impl() {
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [k, t] : textures) SDL_DestroyTexture(t.texture);
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
        // Audio must not keep a pointer to a device that is about to go. It is detached only if it
        // is still this one, so a device set by someone else in the meantime stays.
        if (Audio::device().headless() == false && audio && &Audio::device() == audio.get()) Audio::SetDevice(nullptr);
        audio.reset();
        PinLoadedDrivers();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (ttf) TTF_Quit();
        SDL_Quit();
    }

    // Opens a font on first use and keeps it until shutdown. Sizes outside 4 to 256 are brought
    // into that range, so a request for 300 gives the font of 256; the text drawn with it still
    // fills its quad, because the texture is stretched over it. Returns null when there is no font
    // library or the file does not open.
    TTF_Font* font(int px) {
        px = std::clamp(px, 4, 256);
        auto it = fonts.find(px);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = ttf ? TTF_OpenFont(options.fontPath.c_str(), px) : nullptr;
        // The map is empty only before the first attempt, and a failure is stored as well, so the
        // warning comes once and not for each size.
        if (!f && ttf && fonts.empty()) LogWarning("SdlBackend: cannot open font " + options.fontPath);
        fonts[px] = f;
        return f;
    }

    SDL_Texture* texture(const Texture& t, const Texture* alpha);
    const CachedText* text(const std::string& line, int px);
    void drawItems(const CameraView& view, const RenderList& list, int32_t& drawn);
    void renderToTexture(const RenderList& list, CameraView view, RenderTexture& target);
    void flush(SDL_Texture* tex, BlendMode blend);
    void drawText(const CameraView& view, const DrawItem& item, const MaskSet& masks, int vpx, int vpy);
    SDL_Vertex project(const CameraView& view, const DrawVertex& v, int vpx, int vpy) const;
    // Cuts the scratch triangles at the near plane and adds them to the batch.
    void submit(const CameraView& view, int vpx, int vpy);
};

namespace {

// Printable ASCII goes straight through as the KeyCode value, with capitals folded to small
// letters ('A', 65, gives 97). A key without a counterpart gives None, which Poll drops.
KeyCode mapKey(SDL_Keycode k) {
    if (k >= 32 && k < 127) return static_cast<KeyCode>(k >= 'A' && k <= 'Z' ? k + 32 : k);
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        default:
            break;
    }
    // Counts on F1 to F12 being numbered in one run on both sides: SDLK_F3 is two above SDLK_F1
    // and gives the code two above KeyCode::F1.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

SDL_Color sdlColor(Color c) {
    const Color32 v = Color32::From(c);
    return {v.r, v.g, v.b, v.a};
}

}  // namespace

// [SECTION] textures and text

SDL_Texture* SdlBackend::Impl::texture(const Texture& t, const Texture* alpha) {
    // An atlas painted on demand gets its pixels now, before its first upload.
    ProceduralArt::EnsurePainted(t);
    if (alpha) ProceduralArt::EnsurePainted(*alpha);
    // A new key makes an entry with a null texture, which forces the upload below. The alpha id is
    // part of the key, because the same colours under another alpha texture are a different
    // picture.
    CachedTexture& c = textures[{t.id(), alpha ? alpha->id() : 0}];
    c.lastUsed = frame;
    if (c.texture && c.revision == t.revision() && (!alpha || c.alphaRevision == alpha->revision())) return c.texture;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, t.width(), t.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int32_t y = 0; y < t.height(); ++y) {
        // Steps by the surface's pitch, since SDL may pad a row beyond four bytes a pixel.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int32_t x = 0; x < t.width(); ++x) {
            Color32 p = t.GetPixel(x, y);
            // The red channel of the alpha texture becomes the opacity. Its size may differ, so
            // the position is scaled: at x = 100 in a texture 128 wide, an alpha texture 64 wide
            // is read at 50.
            if (alpha) p.a = alpha->GetPixel(x * alpha->width() / t.width(), y * alpha->height() / t.height()).r;
            row[x * 4 + 0] = p.r;
            row[x * 4 + 1] = p.g;
            row[x * 4 + 2] = p.b;
            row[x * 4 + 3] = p.a;
        }
    }
    SDL_UnlockSurface(s);
    // Text frames: their word painted with the font, centred, as large as fits.
    for (const Texture::TextRegion& r : t.textRegions) {
        // Starts at 11/20 of the frame's height and shrinks by a tenth until the word takes at
        // most 9/10 of the width. A frame 40 high tries 22, 19, 17, 15 and so on, down to 6.
        int px = std::max(6, r.area.height * 11 / 20);
        TTF_Font* f = nullptr;
        int w = 0, h = 0;
        while (px >= 6) {
            f = font(px);
            if (!f || TTF_SizeUTF8(f, r.text.c_str(), &w, &h) != 0) break;
            if (w <= r.area.width * 9 / 10) break;
            px = px * 9 / 10;
        }
        if (!f) continue;
        SDL_Surface* ts = TTF_RenderUTF8_Blended(f, r.text.c_str(), {r.color.r, r.color.g, r.color.b, r.color.a});
        if (!ts) continue;
        SDL_SetSurfaceBlendMode(ts, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{r.area.x + (r.area.width - ts->w) / 2, r.area.y + (r.area.height - ts->h) / 2, ts->w, ts->h};
        // At the smallest size a word can still be too wide; the clip keeps it from running into
        // neighbouring frames of the atlas.
        SDL_Rect clipTo{r.area.x, r.area.y, r.area.width, r.area.height};
        SDL_SetClipRect(s, &clipTo);
        SDL_BlitSurface(ts, nullptr, s, &dst);
        SDL_SetClipRect(s, nullptr);
        SDL_FreeSurface(ts);
    }
    if (c.texture) SDL_DestroyTexture(c.texture);
    // If this fails the entry holds null, and the next draw tries the upload again.
    c.texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    c.revision = t.revision();
    c.alphaRevision = alpha ? alpha->revision() : 0;
    return c.texture;
}

// Looks through the cache once in 600 frames rather than on each one. A texture last drawn in
// frame 599 goes at frame 1200, one last drawn in frame 600 stays until 1800, so an unused texture
// lives between 601 and 1200 frames.
void SdlBackend::Impl::dropIdleTextures() {
    if (frame % kTextureIdleFrames != 0) return;
    for (auto i = textures.begin(); i != textures.end();)
        if (i->second.lastUsed < frame - kTextureIdleFrames) {
            SDL_DestroyTexture(i->second.texture);
            i = textures.erase(i);
        } else {
            ++i;
        }
}

// The rendered picture of one line at one pixel size, from the cache or made now; null when the
// font or the glyphs cannot be had. The pointer leads into a map node, so adding further lines
// does not move it, and the clearing below spares whatever this frame has used.
const SdlBackend::Impl::CachedText* SdlBackend::Impl::text(const std::string& line, int px) {
    auto key = std::make_pair(line, px);
    auto it = texts.find(key);
    if (it != texts.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* f = font(px);
    if (!f) return nullptr;
    // White glyphs: the vertex colours tint them, so one texture serves every colour and gradient.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), {255, 255, 255, 255});
    if (!s) return nullptr;
    CachedText c;
    c.texture = SDL_CreateTextureFromSurface(renderer, s);
    c.w = s->w;
    c.h = s->h;
    c.lastUsed = frame;
    SDL_FreeSurface(s);
    if (!c.texture) return nullptr;
    // Clearing starts only above 1024 entries and removes lines not drawn in the current frame or
    // the two before it. Text that changes constantly, such as a counter, would otherwise fill the
    // cache without end.
    if (texts.size() > 1024) {
        for (auto i = texts.begin(); i != texts.end();)
            if (i->second.lastUsed < frame - 2) {
                SDL_DestroyTexture(i->second.texture);
                i = texts.erase(i);
            } else {
                ++i;
            }
    }
    return &(texts[key] = c);
}

// [SECTION] drawing

// The vertex must lie in front of the near plane (DrawGeometry::ClipNear).
SDL_Vertex SdlBackend::Impl::project(const CameraView& view, const DrawVertex& v, int vpx, int vpy) const {
    const Vector3 s = view.WorldToScreenPoint(v.position);
    SDL_Vertex out;
    // Whole pixels: cells of a sliced sprite then share exact edges, and no renderer leaves a seam between them.
    out.position.x = std::round(s.x) - static_cast<float>(vpx);
    // Screen points count up from the bottom while SDL counts down from the top of the viewport.
    // With a height of 720, a point at 100.4 becomes 619.6, rounds to 620, and in a viewport
    // starting at 20 lands on 600.
    out.position.y = std::round(static_cast<float>(view.screenHeight) - s.y) - static_cast<float>(vpy);
    out.color = sdlColor(v.color);
    out.tex_coord.x = v.uv.x;
    // Texture coordinates are turned over for the same reason: v = 0 is the bottom edge here and
    // the top row in SDL.
    out.tex_coord.y = 1.0f - v.uv.y;
    return out;
}

// The step from scratch to batch. The cut has to come first, since project cannot handle a point
// behind the near plane; it may also change the number of triangles, so the loop runs over what is
// left.
void SdlBackend::Impl::submit(const CameraView& view, int vpx, int vpy) {
    DrawGeometry::ClipNear(scratch, 0, view);
    for (const DrawVertex& v : scratch) batch.push_back(project(view, v, vpx, vpy));
}

// Draws the collected triangles in one call and empties the batch. The caller must pass the
// texture and blend mode the batch was collected for, and must flush before changing either. A
// null texture draws plain vertex colours.
void SdlBackend::Impl::flush(SDL_Texture* tex, BlendMode blend) {
    if (batch.empty()) return;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (blend == BlendMode::Opaque) mode = SDL_BLENDMODE_NONE;
    if (blend == BlendMode::Premultiplied) mode = premultiplied;
    if (blend == BlendMode::Additive) mode = SDL_BLENDMODE_ADD;
    // SDL takes the blend mode from the texture when there is one and from the renderer when there
    // is none, so both are set.
    if (tex) SDL_SetTextureBlendMode(tex, mode);
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_RenderGeometry(renderer, tex, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
    batch.clear();
}

// Lays the text out line by line from the top of the item's rectangle and draws each line as one
// textured quad. Positions come from TextMetrics in the item's own units; the pixel size of the
// font is worked out from the projected height, so glyphs are rendered at the size they are shown.
// The batch must be empty on entry, because each line is flushed with its own texture.
void SdlBackend::Impl::drawText(const CameraView& view, const DrawItem& item, const MaskSet& masks, int vpx, int vpy) {
    const Rect r = item.localRect();
    const float lineH = TextMetrics::LineHeightEm() * item.fontSize;
    float top = r.yMax();
    size_t start = 0;
    // Up to and including the size, so the last line is handled too: for "a\nb" start goes 0, 2, 4
    // and the loop ends. Empty text gives one empty line, which is skipped.
    while (start <= item.text.size()) {
        size_t end = item.text.find('\n', start);
        if (end == std::string::npos) end = item.text.size();
        const std::string line = item.text.substr(start, end - start);
        start = end + 1;
        const float w = TextMetrics::LineWidthEm(line) * item.fontSize;
        float x0 = r.xMin();
        if (item.alignment == 1) x0 = r.xMin() + (r.width - w) * 0.5f;
        if (item.alignment == 2) x0 = r.xMax() - w;
        const float y0 = top - lineH;
        // Moved down before the test for an empty line, so a blank line still takes up its height.
        top = y0 - item.lineSpacing;
        if (line.empty()) continue;
        // The font size that gives this line its height on screen.
        const Vector3 a = view.WorldToScreenPoint(item.world.MultiplyPoint3x4({x0, y0, 0}));
        const Vector3 b = view.WorldToScreenPoint(item.world.MultiplyPoint3x4({x0, y0 + lineH, 0}));
        // The distance between the projected bottom and top of the line, so rotation and scale
        // both count: (100, 200) and (103, 204) are 5 pixels apart.
        const float screenH = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
        const int px = static_cast<int>(std::lround(screenH / TextMetrics::LineHeightEm()));
        // Too small to show anything; this also catches an item scaled to nothing.
        if (px < 2) continue;
        const CachedText* t = text(line, px);
        if (!t) continue;
        const float x1 = x0 + w, y1 = y0 + lineH;
        // Bottom left, bottom right, top left, top right. The lower corners take color2 and the
        // upper ones color, which gives each line its own vertical gradient.
        const DrawVertex corners[4] = {{item.world.MultiplyPoint3x4({x0, y0, 0}), {0, 0}, item.color2},
                                       {item.world.MultiplyPoint3x4({x1, y0, 0}), {1, 0}, item.color2},
                                       {item.world.MultiplyPoint3x4({x0, y1, 0}), {0, 1}, item.color},
                                       {item.world.MultiplyPoint3x4({x1, y1, 0}), {1, 1}, item.color}};
        // The line's quad goes through the item's clips and the masks like any other geometry.
        scratch.clear();
        // Two triangles, 0-2-1 and 1-2-3, that share the diagonal between corners 1 and 2.
        for (int i : {0, 2, 1, 1, 2, 3}) scratch.push_back(corners[i]);
        DrawGeometry::ApplyClips(item, scratch, 0);
        masks.Apply(item, scratch, 0);
        submit(view, vpx, vpy);
        flush(t->texture, BlendMode::Straight);
    }
}

// Draws what one camera sees into its part of the current target, in list order. Neighbouring
// items with the same texture and blend mode gather in one batch; a change of either, or a text
// item, flushes first, so nothing is drawn out of order. The caller sets the view's screen size to
// that of the target beforehand.
void SdlBackend::Impl::drawItems(const CameraView& view, const RenderList& list, int32_t& drawn) {
    const Rect pr = view.pixelRect();
    // The camera's rectangle is measured from the bottom and SDL's from the top: on a screen 720
    // high, a camera over the lower half (y 0, height 360) gets a viewport starting at 360.
    SDL_Rect vp{static_cast<int>(std::lround(pr.x)),
                static_cast<int>(std::lround(static_cast<float>(view.screenHeight) - pr.y - pr.height)),
                static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
    SDL_RenderSetViewport(renderer, &vp);
    if (view.clearFlags == CameraClearFlags::SolidColor) {
        const SDL_Color c = sdlColor(view.backgroundColor);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        // A filled rectangle keeps to the viewport, whereas SDL_RenderClear would wipe the whole
        // target, including what other cameras have drawn. Blending is off so that the colour
        // replaces what was there.
        SDL_RenderFillRect(renderer, nullptr);
    }
    SDL_Texture* current = nullptr;
    BlendMode currentBlend = BlendMode::Straight;
    const MaskSet masks(list, view);
    for (const DrawItem* item : list.ItemsFor(view)) {
        ++drawn;
        // Masks are not drawn themselves; they shape other items through masks.Apply. An item
        // showing the texture being drawn into is left out, as a target cannot be read while it is
        // written. Both have already been counted in drawn.
        if (MaskSet::IsMask(*item) || (drawingInto && item->texture.get() == drawingInto)) continue;
        if (item->kind == DrawKind::Text) {
            // What was gathered so far lies beneath the text and has to be drawn before it.
            flush(current, currentBlend);
            drawText(view, *item, masks, vp.x, vp.y);
            continue;
        }
        SDL_Texture* tex = nullptr;
        if (item->texture) {
            const Texture* alpha = item->material ? item->material->alphaTexture().get() : nullptr;
            tex = texture(*item->texture, alpha);
        }
        if (tex != current || item->blend != currentBlend) {
            flush(current, currentBlend);
            current = tex;
            currentBlend = item->blend;
        }
        scratch.clear();
        DrawGeometry::Append(*item, scratch);
        masks.Apply(*item, scratch, 0);
        submit(view, vp.x, vp.y);
    }
    // Draws the last batch, which no later change of texture would flush. It has to happen before
    // the viewport is reset, because the vertices are relative to it.
    flush(current, currentBlend);
    SDL_RenderSetViewport(renderer, nullptr);
}

// Draws one camera on the graphics side and copies the result back into the target's own pixels,
// so later reads and uploads see it. The view is taken by value, because its screen size is
// replaced by the target's. The SDL target lives only for this call.
void SdlBackend::Impl::renderToTexture(const RenderList& list, CameraView view, RenderTexture& target) {
    view.screenWidth = target.width();
    view.screenHeight = target.height();
    SDL_Texture* rt =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, target.width(), target.height());
    // Without a usable target the software renderer draws the same view straight into the
    // texture's pixels, so the caller gets a picture either way.
    if (!rt || SDL_SetRenderTarget(renderer, rt) != 0) {
        LogWarning(std::string("SdlBackend: no render target of ") + std::to_string(target.width()) + " x " +
                   std::to_string(target.height()) + " (" + SDL_GetError() + "), drawing it on the processor");
        if (rt) SDL_DestroyTexture(rt);
        SoftwareRenderer::Render(list, view, target);
        return;
    }
    if (view.clearFlags != CameraClearFlags::SolidColor) {
        // A camera that does not clear draws over what is in the texture already (earlier cameras of a capture).
        if (SDL_Texture* before = texture(target, nullptr)) {
            // Copied without blending, so the earlier picture arrives with its alpha unchanged.
            SDL_SetTextureBlendMode(before, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, before, nullptr, nullptr);
        }
    }
    drawingInto = &target;
    int32_t drawn = 0;
    drawItems(view, list, drawn);
    drawingInto = nullptr;
    // Reads from the current render target, so it has to come before the target is set back to the
    // window. Four bytes a pixel with no padding between rows.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, target.pixels().data(), target.width() * 4) !=
        0)
        LogWarning(std::string("SdlBackend: cannot read the render target back: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(rt);
    target.Apply();
}

// [SECTION] backend

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() {
    // Taken off the engine before the window and renderer go with impl_, but only if the engine
    // still uses this backend.
    if (Engine::Get().backend() == this) Engine::Get().setBackend(nullptr);
}

int32_t SdlBackend::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

int32_t SdlBackend::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return h;
}

// Pixels per window unit, above 1 on a high-density display: a window 800 wide with 1600 pixels
// gives 2. A window without width gives 1, which avoids dividing by zero.
float SdlBackend::pixelScale() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    return ww > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(ww) : 1.0f;
}

float SdlBackend::toScreenX(float x) const {
    return x * pixelScale();
}
float SdlBackend::toScreenY(float y) const {
    // Mouse positions come in window units from the top, the engine's in pixels from the bottom:
    // with scale 2 and 1200 pixels of height, y = 100 becomes 1000.
    return static_cast<float>(pixelHeight()) - y * pixelScale();
}

void SdlBackend::RenderToTexture(const RenderList& list, const CameraView& view, RenderTexture& target) {
    impl_->renderToTexture(list, view, target);
}

size_t SdlBackend::cachedTextures() const {
    return impl_->textures.size();
}

bool SdlBackend::audioOpen() const {
    return impl_->audio && impl_->audio->open();
}

// Empties SDL's event queue into Input, Platform and the engine's pause state. Returns false once
// a quit event was among them; events after it are still handled, so none is left over.
bool SdlBackend::Poll() {
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepGoing = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    Platform::SetScreenSize(pixelWidth(), pixelHeight());
                // A minimised window is the desktop's "sent to the background": the game pauses as on a phone.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::Get().SetApplicationPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) Engine::Get().SetApplicationPaused(false);
                break;
            case SDL_APP_DIDENTERBACKGROUND:
                Engine::Get().SetApplicationPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Engine::Get().SetApplicationPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL made out of touches are ignored, because the finger events
                // below already report them. Only the left button acts as a pointer.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                impl_->leftHeld = true;
                Input::PointerDown(
                    0, {toScreenX(static_cast<float>(e.button.x)), toScreenY(static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                impl_->leftHeld = false;
                Input::PointerUp(
                    0, {toScreenX(static_cast<float>(e.button.x)), toScreenY(static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vector2 p{toScreenX(static_cast<float>(e.motion.x)), toScreenY(static_cast<float>(e.motion.y))};
                // With the button held the motion belongs to pointer 0's press; without it there
                // is no pointer down to move, so it is a hover.
                if (impl_->leftHeld)
                    Input::PointerMove(0, p);
                else
                    Input::Hover(p);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers get ids above the mouse's 0.
                const auto id = static_cast<int32_t>(1 + (e.tfinger.fingerId & 0xffff));
                // Finger positions are fractions of the window from its top left: y = 0.25 on 1000
                // pixels becomes 750 from the bottom.
                const Vector2 p{e.tfinger.x * static_cast<float>(pixelWidth()),
                                (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight())};
                if (e.type == SDL_FINGERDOWN) Input::PointerDown(id, p);
                if (e.type == SDL_FINGERMOTION) Input::PointerMove(id, p);
                if (e.type == SDL_FINGERUP) Input::PointerUp(id, p);
                break;
            }
            case SDL_KEYDOWN:
                // SDL repeats a key-down while a key is held; just the first one counts as a
                // press.
                if (!e.key.repeat)
                    if (KeyCode k = mapKey(e.key.keysym.sym); k != KeyCode::None) Input::KeyDown(k);
                break;
            case SDL_KEYUP:
                if (KeyCode k = mapKey(e.key.keysym.sym); k != KeyCode::None) Input::KeyUp(k);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With reversed scrolling SDL reports the opposite sign, so it is turned back: a y
                // of 3 marked as flipped is passed on as -3.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::Scroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
                break;
            }
            case SDL_TEXTINPUT:
                Input::TextTyped(e.text.text);
                break;
            default:
                break;
        }
    }
    return keepGoing;
}

// Seconds since the previous call, to be called once a frame. The first call has nothing to
// measure from and gives a sixtieth. Without vertical sync it also holds the frame rate down to
// maxFps by sleeping; a maxFps of 0 or less means no limit.
float SdlBackend::FrameTime() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    if (impl_->lastCounter == 0) {
        impl_->lastCounter = now;
        return 1.0f / 60.0f;
    }
    if (!impl_->options.vsync && impl_->options.maxFps > 0) {
        const double target = 1.0 / impl_->options.maxFps;
        const double spent = static_cast<double>(now - impl_->lastCounter) / static_cast<double>(freq);
        if (spent < target) {
            // At 60 frames a second a frame lasts 16.67 ms; if 10 are spent, 6.67 remain and are
            // cut to a delay of 6. The clock is read again afterwards, so the sleep is part of the
            // measured time.
            SDL_Delay(static_cast<uint32_t>((target - spent) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    const float dt = static_cast<float>(static_cast<double>(now - impl_->lastCounter) / static_cast<double>(freq));
    impl_->lastCounter = now;
    // A long stall (a dragged window, a debugger) counts as one slow frame, not as a jump.
    return std::clamp(dt, 0.0f, 0.1f);
}

// Draws one frame: clears the window to black, draws the cameras in order on top of one another,
// takes a screenshot if one was asked for, and shows the result. The frame number goes up first,
// because both caches stamp their entries with it.
void SdlBackend::Present(const RenderList& list) {
    Impl& im = *impl_;
    ++im.frame;
    const int32_t w = pixelWidth(), h = pixelHeight();
    // Catches a size change that came without a window event, before anything is laid out by it.
    if (w != Platform::ScreenWidth() || h != Platform::ScreenHeight()) Platform::SetScreenSize(w, h);
    SDL_RenderSetViewport(im.renderer, nullptr);
    SDL_SetRenderDrawColor(im.renderer, 0, 0, 0, 255);
    SDL_RenderClear(im.renderer);
    drawnItems_ = 0;
    auto cams = list.CamerasInOrder();
    if (cams.empty()) {
        // Without a camera the screen shows world units as pixels around the origin.
        CameraView v;
        // Half the height in world units, so one unit is one pixel: 360 for a window 720 high.
        v.orthographicSize = static_cast<float>(h) * 0.5f;
        v.screenWidth = w;
        v.screenHeight = h;
        v.cameraToWorld = Matrix4x4::TRS({0, 0, -10}, Quaternion::identity(), Vector3::one());
        v.worldToCamera = v.cameraToWorld.inverse();
        im.drawItems(v, list, drawnItems_);
    } else {
        for (const CameraView* c : cams) {
            // A copy, because the list is read-only and the view has to carry the window's size.
            CameraView v = *c;
            v.screenWidth = w;
            v.screenHeight = h;
            im.drawItems(v, list, drawnItems_);
        }
    }
    if (captureNext_) {
        captureNext_ = false;
        shot_.width = w;
        shot_.height = h;
        shot_.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        // Read before the frame is presented, since the contents of the back buffer are undefined
        // afterwards. If it fails the shot is emptied, so a black picture is not taken for a real
        // one.
        if (SDL_RenderReadPixels(im.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot_.rgba.data(), w * 4) != 0) {
            LogWarning(std::string("SdlBackend: cannot read the frame back: ") + SDL_GetError());
            shot_ = {};
        }
    }
    SDL_RenderPresent(im.renderer);
    // After the drawing is over, so textures used in this frame already carry its number.
    im.dropIdleTextures();
}

// Puts a left button event into SDL's queue, where the next Poll treats it like a real one.
// Positions are window units from the top left, not pixels. The mouse id stays 0, so the event is
// not mistaken for a touch copy.
void SdlBackend::PushMouseButton(bool down, int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Poll tells a drag from a hover by the button events it has seen, not by this state, so push a
// button press first for the motion to count as a drag.
void SdlBackend::PushMouseMotion(int32_t x, int32_t y, bool leftHeld) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// Phase 0 is down, 1 is motion and anything else is up. x and y are fractions of the window from 0
// to 1, as in SDL's own finger events.
void SdlBackend::PushFinger(int32_t phase, int64_t fingerId, float x, float y) {
    SDL_Event e{};
    e.type = phase == 0 ? SDL_FINGERDOWN : phase == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

// Takes an SDL key code, which goes through mapKey in Poll. Repeat stays 0, so each pushed down
// counts as a fresh press.
void SdlBackend::PushKey(bool down, int32_t key) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void SdlBackend::PushWheel(int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void SdlBackend::PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's event holds a small fixed buffer; longer text is cut to fit and still ends in a zero.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    SDL_PushEvent(&e);
}

// Carries no size, and Poll needs none: for a resize it asks the renderer for the real one.
void SdlBackend::PushWindowEvent(uint8_t windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

void SdlBackend::PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// Takes y from the bottom, like the engine's screen points, while the stored rows start at the
// top: in a shot 480 high, y = 0 reads row 479. Returns red in the highest byte and alpha in the
// lowest, or 0 outside the picture.
uint32_t Screenshot::PixelAt(int32_t x, int32_t y) const {
    const int32_t row = height - 1 - y;
    if (x < 0 || x >= width || row < 0 || row >= height) return 0;
    const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{rgba[i]} << 24) | (uint32_t{rgba[i + 1]} << 16) | (uint32_t{rgba[i + 2]} << 8) | rgba[i + 3];
}

bool Screenshot::SavePng(const std::string& path) const {
    return PngWriter::Write(path, width, height, rgba);
}

bool SdlDisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x && *x) || (wl && *wl);
}

// Starts SDL, the window, the renderer, fonts and sound in that order. No display, window or
// renderer means null and a warning, so the caller can go on without a screen; missing fonts or
// sound are only logged. Once impl exists, an early return lets its destructor release what was
// made so far and shut SDL down.
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& o) {
    PinSystemLibraries();
    if (!SdlDisplayAvailable()) {
        LogWarning("SdlBackend: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        return nullptr;
    }
    // Touches arrive as finger events; the mouse copies SDL would make of them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The hints are read as SDL starts and creates its window and renderer, so they have to be set
    // before that.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The software renderer draws into the window's own X surface, with no GL context behind it.
    if (o.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogWarning(std::string("SdlBackend: SDL cannot start: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<SdlBackend::Impl>();
    impl->options = o;
    uint32_t flags = SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags = (flags & ~SDL_WINDOW_SHOWN) | SDL_WINDOW_HIDDEN;
    impl->window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!impl->window) {
        LogWarning(std::string("SdlBackend: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    uint32_t rflags = o.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (o.vsync && !o.software) rflags |= SDL_RENDERER_PRESENTVSYNC;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, rflags);
    // When the asked-for renderer cannot be made, the software one is tried before giving up.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        LogWarning(std::string("SdlBackend: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    // The software renderer was made without vertical sync, so FrameTime has to limit the frame
    // rate instead.
    if (o.software) impl->options.vsync = false;
    // For colours already multiplied by their alpha: the source is added whole and what lies
    // beneath is weakened. White at half opacity is stored as 0.5; over 0.4 it gives 0.5 + 0.4 ×
    // 0.5 = 0.7.
    impl->premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    impl->ttf = TTF_Init() == 0;
    if (!impl->ttf) LogWarning(std::string("SdlBackend: no fonts: ") + TTF_GetError());
    if (o.audio) {
        impl->audio = std::make_unique<SdlAudio>();
        // Registered only when it really opened; otherwise Audio keeps the device it had. Audio
        // gets a bare pointer while impl stays the owner, which is why the destructor of Impl
        // detaches it.
        if (impl->audio->open())
            Audio::SetDevice(impl->audio.get());
        else
            impl->audio.reset();
    }
    // SDL sends the typed-text events that Poll passes on only while text input is on.
    SDL_StartTextInput();
    auto* raw = new SdlBackend(std::move(impl));
    std::unique_ptr<Backend> backend(raw);
    // The renderer now knows its output size, so the platform has the true number of pixels before
    // the first frame, also where that differs from the window size asked for.
    Platform::SetScreenSize(raw->pixelWidth(), raw->pixelHeight());
    return backend;
}

}  // namespace zb
