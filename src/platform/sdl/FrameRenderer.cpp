/*
 * Turns a draw list into pixels by repainting only what differs from the list before. Draw secures
 * a surface through EnsureTarget; DrawChanges then collects the damaged boxes, FindStacks fills
 * the per-item arrays, PaintAhead fills the texture cache and RedrawBox copies from it, while
 * Present or PresentAll later shows the result. The per-item arrays share the list's indices and
 * hold for one DrawChanges only, and _visible holds for one box only. _lastTints must describe the
 * previous list until all drawing is done, because it decides which tints are baked into textures.
 */
#include "platform/sdl/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/backend/DamageTracker.h"
#include "platform/backend/LayerBaker.h"
#include "platform/backend/SoftPicture.h"
#include "platform/sdl/PaintBatch.h"

namespace velmora {

namespace {

Uint8 Channel(float value) {
    // Clamping keeps 1.2 at 255 instead of wrapping round; 0.5 gives 127.5, which rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Rect ToSdl(const ScreenBox& box) {
    return SDL_Rect{box.x, box.y, box.width, box.height};
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, ArtCallbacks art, std::size_t cacheBudgetBytes)
    : _renderer(renderer),
      _art(std::move(art)),
      _cache(renderer, cacheBudgetBytes > 0 ? cacheBudgetBytes : MIN_CACHE_BYTES),
      _budgetFollowsScreen(cacheBudgetBytes == 0) {}

FrameRenderer::~FrameRenderer() {
    // The texture belongs to the SDL renderer, which is not owned here and must still exist at
    // this point.
    if (_target) SDL_DestroyTexture(_target);
}

std::size_t FrameRenderer::CacheBudgetFor(int width, int height) {
    // Four bytes a pixel: 1920 x 1080 gives 49,766,400 bytes, within the bounds, while 800 x 600
    // gives 11,520,000 and is raised to the minimum of 32 MiB. The long long constant comes first,
    // so the product does not overflow an int.
    const long long screens = CACHED_SCREENS * width * height * 4;
    return std::clamp(static_cast<std::size_t>(screens), MIN_CACHE_BYTES, MAX_CACHE_BYTES);
}

bool FrameRenderer::DrawsIntoWindow(int width, int height) const {
    // SDL's software renderer draws into the window's own surface, which keeps its pixels from
    // frame to frame and can be shown box by box: no target, and no copy of it, is needed.
    SDL_RendererInfo info;
    int outputWidth = 0;
    int outputHeight = 0;
    // The sizes must match exactly, because direct drawing does no scaling; any other size goes
    // through the target, which is stretched when shown. A renderer without a window has no window
    // surface to show and takes the target too.
    return SDL_RenderGetWindow(_renderer) && SDL_GetRendererInfo(_renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight) == 0 && outputWidth == width &&
           outputHeight == height;
}

bool FrameRenderer::EnsureTarget(int width, int height) {
    const bool direct = DrawsIntoWindow(width, height);
    // Kept pixels are of use only for the same size and the same way of drawing. Resizing the
    // window can switch between direct and target drawing even though the screen's size stays as
    // it was.
    if ((direct ? _direct : _target != nullptr) && width == _width && height == _height) return true;
    if (_budgetFollowsScreen) _cache.SetBudget(CacheBudgetFor(width, height));
    if (_target) SDL_DestroyTexture(_target);
    _target = nullptr;
    // The new surface holds no earlier frame, so the next list is drawn whole.
    _valid = false;
    _direct = direct;
    if (_direct) {
        _width = width;
        _height = height;
        return true;
    }
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    // The target is the whole screen, opaque: showing it is a plain copy over everything.
    if (_target) SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    // On failure the size falls to zero and Draw returns false; with no target held, the next Draw
    // tries again.
    _width = _target ? width : 0;
    _height = _target ? height : 0;
    return _target != nullptr;
}

bool FrameRenderer::Draw(const DrawList& list, const PictureLibrary& pictures, int width, int height) {
    _stats = Stats{};
    if (width <= 0 || height <= 0 || !EnsureTarget(width, height)) return false;
    const bool drawn = DrawChanges(list, pictures, width, height);
    // The warmer is called even when nothing changed; its last argument says whether this Draw had
    // no painting of its own to do.
    _warmer.AfterDraw(list, pictures, width, height, _cache, _stats.rasterised == 0);
    return drawn;
}

bool FrameRenderer::DrawChanges(const DrawList& list, const PictureLibrary& pictures, int width, int height) {
    const ScreenBox screen{0, 0, width, height};
    std::vector<ScreenBox> boxes =
        _valid && !_alwaysFull ? DamageTracker::Damage(_last, list, screen) : std::vector<ScreenBox>{screen};
    // An added box may overlap one already there, so the boxes are merged to avoid drawing the
    // same pixels twice.
    if (AddSettledTints(list, screen, boxes)) boxes = DamageTracker::Merge(std::move(boxes));
    _last = list;
    _valid = true;
    if (boxes.empty()) {
        // An unchanged list still has to be recorded, since tints that held for another frame now
        // count as steady.
        RememberTints(list);
        return false;
    }
    // Everything below indexes the arrays this fills, so it comes before any planning or drawing.
    // An unchanged frame has returned by now and is spared the work.
    FindStacks(list, pictures, screen.Area());
    PaintAhead(boxes, list);
    // In direct mode _target is null, which SDL takes as the window itself.
    SDL_SetRenderTarget(_renderer, _target);
    for (const ScreenBox& box : boxes) RedrawBox(box, list);
    _unshown.insert(_unshown.end(), boxes.begin(), boxes.end());
    // Several Draws may pass without a Present. Past the limit their boxes become one that holds
    // them all, which may show more pixels than changed but never fewer.
    if (_unshown.size() > DamageTracker::MAX_BOXES) {
        ScreenBox all;
        for (const ScreenBox& box : _unshown) all = all.Union(box);
        _unshown = {all};
    }
    // This waits until the boxes are drawn: doing it sooner would make every tint look steady, and
    // fades would be baked into a new texture at each step.
    RememberTints(list);
    // Textures of former texts go only after the drawing, when no copy in this frame can need
    // them.
    for (const std::string& former : _formerTexts.EndFrame(list)) _cache.Erase(former);
    // The clip is lifted so that in direct mode later drawing in the window is not limited to the
    // last box.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderTarget(_renderer, nullptr);
    _stats.boxes = boxes.size();
    return true;
}

void FrameRenderer::RedrawBox(const ScreenBox& box, const DrawList& list) {
    const SDL_Rect clip = ToSdl(box);
    SDL_RenderSetClipRect(_renderer, &clip);
    // PaintAhead left _visible describing another box, so it is worked out again for this one.
    const bool covered = FindVisible(box, list);
    if (!covered) {
        // The background replaces the old pixels without blending; otherwise translucent items
        // would pile up on the previous frame's picture.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], BACKGROUND[3]);
        SDL_RenderFillRect(_renderer, &clip);
    }
    _stats.damagedPixels += box.Area();
    // The index jumps from stack to stack, so a baked stack is copied once, through its first
    // layer.
    for (std::size_t i = 0; i < list.size(); i = _stackEnd[i]) {
        if (!_visible[i]) continue;
        if (_stackEnd[i] > i + 1) {
            DrawStack(list, i);
        } else {
            DrawOne(list, i);
        }
    }
}

bool FrameRenderer::FindVisible(const ScreenBox& box, const DrawList& list) {
    // From the top down: what lies wholly under an opaque picture met before cannot show, so it
    // is neither drawn nor rasterised. A stack lies within its first layer's box.
    _visible.assign(list.size(), false);
    std::vector<ScreenBox> covers;
    // On a 1280 x 720 screen the limit is 921,600 / 32 = 28,800 pixels: a 160 x 180 picture can
    // hide others, a 100 x 100 one cannot.
    const long long minCoverArea = static_cast<long long>(_width) * _height / MIN_COVER_SHARE;
    for (std::size_t end = list.size(); end > 0;) {
        const std::size_t first = _stackStart[end - 1];
        end = first;
        const ScreenBox seen = _boxes[first].Intersection(box);
        // One cover must hold the whole visible part. An item hidden only by two covers together
        // is still drawn, which costs time but leaves the picture right.
        const auto under = [&](const ScreenBox& cover) { return cover.Intersection(seen) == seen; };
        if (seen.Empty() || std::any_of(covers.begin(), covers.end(), under)) continue;
        _visible[first] = true;
        // Opaque comes last because it may have to paint the texture; the cheaper tests rule out
        // most calls. Stacks are never taken as covers.
        if (_stackEnd[first] == first + 1 && _boxes[first].Area() >= minCoverArea && Opaque(list, first)) {
            // Items further down keep the false they were assigned, so they are skipped.
            if (seen == box) return true;  // nothing under it shows, nor needs clearing
            covers.push_back(seen);
        }
    }
    return false;
}

bool FrameRenderer::Opaque(const DrawList& list, std::size_t i) {
    const DrawItem& item = list[i];
    // A plain white fill at full alpha needs no texture to be judged. For another picture the
    // texture itself is asked, so a missing one is painted here at once, ahead of the batch.
    return item.kind == DrawItem::Kind::Image && item.color.a >= 1.0f &&
           (_plain[i] || TextureCache::Opaque(TextureOf(list, i)));
}

bool FrameRenderer::AddSettledTints(const DrawList& list, const ScreenBox& screen,
                                    std::vector<ScreenBox>& boxes) {
    // An item whose tint has just stopped changing is redrawn once with the tint baked, so the
    // screen never keeps a modulated copy next to baked ones (they round a little apart).
    bool added = false;
    // A half-grey tint first seen in frame 1 is recorded as not baked. Frame 2 finds the same
    // colour unbaked and adds the item's box, so it is redrawn baked; frame 3 finds it baked and
    // adds nothing. A fading tint differs from its record each time and is passed over.
    for (const DrawItem& item : list) {
        if (item.color == Color::White()) continue;
        const auto before = _lastTints.find(TintKeyOf(item));
        if (before == _lastTints.end() || before->second.baked || !(before->second.color == item.color))
            continue;
        const ScreenBox box = ScreenBox::Snap(item.rect).Intersection(screen);
        if (box.Empty()) continue;
        boxes.push_back(box);
        added = true;
    }
    return added;
}

void FrameRenderer::RememberTints(const DrawList& list) {
    // The new map is built beside the old one, because TintSteady still reads _lastTints in the
    // loop. Replacing it whole also drops objects that have left the list.
    std::unordered_map<std::uint64_t, TintRecord> tints;
    for (const DrawItem& item : list) tints[TintKeyOf(item)] = {item.color, TintSteady(item)};
    _lastTints = std::move(tints);
}

void FrameRenderer::FindStacks(const DrawList& list, const PictureLibrary& pictures, long long screenArea) {
    _boxes.clear();
    _names.clear();
    _plain.clear();
    for (const DrawItem& item : list) {
        _boxes.push_back(ScreenBox::Snap(item.rect));
        // Names are kept as pointers into the picture library, so they are good only while this
        // list is being drawn. Texts have none and are therefore never plain.
        const std::string* name =
            item.kind == DrawItem::Kind::Image ? &pictures.NameOf(item.picture) : nullptr;
        _names.push_back(name);
        _plain.push_back(name && _art.isPlainWhite && _art.isPlainWhite(*name));
    }
    // Keys are planned afresh for each list, since the same item may have another size or tint
    // now.
    _keys.assign(list.size(), std::string());
    _stackStart.assign(list.size(), 0);
    _stackEnd.assign(list.size(), 0);
    for (std::size_t first = 0; first < list.size();) {
        const std::size_t end = LayerBaker::StackEnd(list, _boxes, _names, first, screenArea);
        for (std::size_t i = first; i < end; ++i) {
            // If items 1 to 3 of five form a stack, the starts are 0, 1, 1, 1, 4 and the ends 1,
            // 4, 4, 4, 5. A lone item is a stack of one, so loops need no special case.
            _stackStart[i] = first;
            _stackEnd[i] = end;
        }
        first = end;
    }
}

void FrameRenderer::PaintAhead(const std::vector<ScreenBox>& boxes, const DrawList& list) {
    // Everything the boxes show and the cache lacks is painted before anything is drawn, all
    // in one batch, so that a screen of new pictures is painted side by side on the cores.
    PaintBatch batch(_art);
    for (const ScreenBox& box : boxes) {
        FindVisible(box, list);
        for (std::size_t i = 0; i < list.size(); i = _stackEnd[i]) {
            // An item that shows in several boxes is planned for the first and skipped for the
            // others, as its key is then known.
            if (_visible[i] && _keys[i].empty()) _keys[i] = Plan(batch, list, i);
        }
    }
    Make(batch);
}

std::string FrameRenderer::Plan(PaintBatch& batch, const DrawList& list, std::size_t i) {
    const DrawItem& item = list[i];
    const ScreenBox& where = _boxes[i];
    SDL_Texture* texture = nullptr;
    // A texture is missing only if it is neither in the cache nor already in this batch, so two
    // items with the same key are painted once.
    const auto lacks = [&](const std::string& key) { return !batch.Has(key) && !_cache.Find(key, texture); };
    if (_stackEnd[i] > i + 1) {
        std::vector<LayerBaker::Layer> layers = LayerBaker::Layers(list, _boxes, _names, i, _stackEnd[i]);
        std::string key = LayerBaker::Key(layers);
        if (lacks(key)) batch.AddStack(key, std::move(layers), where.width, where.height);
        return key;
    }
    if (_plain[i]) return {};  // filled, with no texture
    // A tint that stays from frame to frame is baked into a texture of its own, copied as it
    // is; one that changes (a fade) tints the plain texture as it is copied.
    const bool baked = BakesTint(item);
    if (item.kind == DrawItem::Kind::Text) {
        std::string key = PaintBatch::TextKey(item, where.width, where.height, baked);
        _formerTexts.Note(item, key);
        if (lacks(key)) batch.AddText(item, where.width, where.height, baked);
        return key;
    }
    const std::string& name = *_names[i];
    if (name.empty()) return {};
    const Color* tint = baked ? &item.color : nullptr;
    std::string key = PaintBatch::PictureKey(name, where.width, where.height, tint);
    if (!lacks(key)) return key;
    // The cheaper sources come first: a held screen-sized copy, then an image the warmer has
    // ready, and only then new painting. The held copy has a key of its own, which is returned so
    // that drawing finds that texture and scales it.
    if (std::string held = HeldScreenPicture(name, where, tint); !held.empty()) return held;
    if (Image painted; _warmer.Take(key, painted)) {
        _cache.Insert(key, painted);
    } else {
        batch.AddPicture(name, where.width, where.height, tint);
    }
    return key;
}

std::string FrameRenderer::HeldScreenPicture(const std::string& name, const ScreenBox& where,
                                             const Color* tint) {
    // As the phone turns, a table is shown fitted into the screen for a moment: its background
    // is one already held at the screen's size or the turned size, copied smaller.
    if (!IsSoftPicture(name)) return {};
    // On a 720 x 1280 screen a box of 720 x 405 fails the first shape, which would be 228 wide at
    // that height. The turned shape gives 405 * 1280 / 720 = 720, so the picture held at 1280 x
    // 720 is used.
    for (const auto& [width, height] : {std::pair{_width, _height}, std::pair{_height, _width}}) {
        if (height <= 0 || where.height > height) continue;
        const long fittedWidth = std::lround(static_cast<double>(where.height) * width / height);
        // Width and height are each rounded to whole pixels, so a fitted box may be one pixel off
        // the exact shape.
        if (std::abs(where.width - fittedWidth) > 1) continue;
        std::string key = PaintBatch::PictureKey(name, width, height, tint);
        if (SDL_Texture* texture = nullptr; _cache.Find(key, texture)) return key;
    }
    return {};
}

void FrameRenderer::Make(PaintBatch& batch) {
    if (batch.Empty()) return;
    // Only painting done by the batch is counted; images taken from the warmer are not.
    _stats.rasterised += batch.PaintAll();
    batch.HandOver([&](const std::string& key, const Image& image) { _cache.Insert(key, image); });
}

SDL_Texture* FrameRenderer::TextureOf(const DrawList& list, std::size_t i) {
    SDL_Texture* texture = nullptr;
    // A known key does not promise a texture, since the cache works within a byte budget. When the
    // lookup fails the item is planned and painted by itself; the result stays null if nothing
    // came of it, and the callers then skip the item.
    if (!_keys[i].empty() && _cache.Find(_keys[i], texture)) return texture;
    PaintBatch batch(_art);
    _keys[i] = Plan(batch, list, i);
    Make(batch);
    if (!_keys[i].empty()) _cache.Find(_keys[i], texture);
    return texture;
}

void FrameRenderer::DrawStack(const DrawList& list, std::size_t first) {
    SDL_Texture* texture = TextureOf(list, first);
    if (!texture) return;
    // SDL keeps a texture's colour and alpha factors from one copy to the next, so they are set
    // back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect dst = ToSdl(_boxes[first]);
    SDL_RenderCopy(_renderer, texture, nullptr, &dst);
    ++_stats.itemsDrawn;
}

void FrameRenderer::DrawOne(const DrawList& list, std::size_t i) {
    const DrawItem& item = list[i];
    if (_plain[i]) {
        FillPlain(item, _boxes[i]);
        return;
    }
    SDL_Texture* texture = TextureOf(list, i);
    if (!texture) return;
    // Textures are shared between items, so every copy sets its own tint. An opaque picture
    // is copied without blending unless it fades.
    const Color tint = BakesTint(item) ? Color::White() : item.color;
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    const bool fades = tint.a < 1.0f && TextureCache::Opaque(texture);
    if (fades) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst = ToSdl(_boxes[i]);
    SDL_RenderCopy(_renderer, texture, nullptr, &dst);
    // Other items may share this texture, so blending is on for this one copy only.
    if (fades) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    ++_stats.itemsDrawn;
}

void FrameRenderer::FillPlain(const DrawItem& item, const ScreenBox& box) {
    const Uint8 alpha = Channel(item.color.a);
    // Tested after rounding, so an alpha of 0.001 becomes 0 and is skipped as well.
    if (alpha == 0) return;
    SDL_SetRenderDrawBlendMode(_renderer, alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                           alpha);
    const SDL_Rect dst = ToSdl(box);
    SDL_RenderFillRect(_renderer, &dst);
    ++_stats.itemsDrawn;
}

bool FrameRenderer::BakesTint(const DrawItem& item) const {
    // White changes nothing, so such an item uses the texture without a tint instead of a second
    // copy.
    return !(item.color == Color::White()) && TintSteady(item);
}

bool FrameRenderer::TintSteady(const DrawItem& item) const {
    // An item not in the last list is not steady, so its first frame is tinted while copying. The
    // records stay untouched during a frame, so planning and drawing get the same answer.
    const auto before = _lastTints.find(TintKeyOf(item));
    return before != _lastTints.end() && before->second.color == item.color;
}

std::uint64_t FrameRenderer::TintKeyOf(const DrawItem& item) {
    // An object may have both a picture and a text with different tints: object 7 uses 14 for its
    // picture and 15 for its text.
    return item.object * 2 + (item.kind == DrawItem::Kind::Text ? 1 : 0);
}

void FrameRenderer::Present() {
    if (_direct) {
        ShowBoxes(_unshown);
    } else {
        ShowTarget();
    }
    _unshown.clear();
}

void FrameRenderer::PresentAll() {
    if (_direct) {
        ShowBoxes({ScreenBox{0, 0, _width, _height}});
    } else {
        ShowTarget();
    }
    _unshown.clear();
}

void FrameRenderer::ShowBoxes(const std::vector<ScreenBox>& boxes) {
    // SDL may still hold queued drawing; it must reach the window's surface before that surface is
    // shown.
    SDL_RenderFlush(_renderer);
    // The boxes may come from several Draws and overlap each other.
    const std::vector<ScreenBox> merged = DamageTracker::Merge(boxes);
    if (merged.empty()) return;
    std::vector<SDL_Rect> rects;
    for (const ScreenBox& box : merged) rects.push_back(ToSdl(box));
    SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(_renderer), rects.data(),
                                 static_cast<int>(rects.size()));
    _stats.presentedPixels = 0;
    for (const ScreenBox& box : merged) _stats.presentedPixels += box.Area();
}

void FrameRenderer::ShowTarget() {
    SDL_SetRenderTarget(_renderer, nullptr);
    // There is no target before the first Draw or after ResetTextures, so the window is cleared to
    // the background instead.
    if (_target) {
        SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawColor(_renderer, BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], BACKGROUND[3]);
        SDL_RenderClear(_renderer);
    }
    SDL_RenderPresent(_renderer);
    _stats.presentedPixels = static_cast<long long>(_width) * _height;
}

bool FrameRenderer::ReadPixels(Image& out) {
    if (!(_target || _direct) || !_valid) return false;
    Image image(_width, _height);
    // A null target reads from the window, which is where direct mode draws.
    SDL_SetRenderTarget(_renderer, _target);
    const int result =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), _width * 4);
    SDL_SetRenderTarget(_renderer, nullptr);
    if (result != 0) return false;
    // Every fourth byte is alpha. It is set to full because blending, or a window surface without
    // alpha, may leave other values there. The caller's image is replaced only once the read has
    // succeeded.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    out = std::move(image);
    return true;
}

void FrameRenderer::Invalidate() {
    // Only the trust in the drawn pixels goes; the target and the cached textures are kept and
    // used again.
    _valid = false;
}

void FrameRenderer::ResetTextures() {
    _cache.Clear();
    if (_target) SDL_DestroyTexture(_target);
    _target = nullptr;
    // Clearing the flag, the target and the size together keeps EnsureTarget from returning early,
    // so the next Draw sets up its surface anew.
    _direct = false;
    _width = 0;
    _height = 0;
    _valid = false;
}

}  // namespace velmora
