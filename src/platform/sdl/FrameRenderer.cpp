#include "platform/sdl/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/backend/DamageTracker.h"
#include "platform/backend/LayerBaker.h"

namespace velmora {

namespace {

Uint8 Channel(float value) {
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
    if (_target) SDL_DestroyTexture(_target);
}

std::size_t FrameRenderer::CacheBudgetFor(int width, int height) {
    const long long screens = CACHED_SCREENS * width * height * 4;
    return std::clamp(static_cast<std::size_t>(screens), MIN_CACHE_BYTES, MAX_CACHE_BYTES);
}

bool FrameRenderer::DrawsIntoWindow(int width, int height) const {
    // SDL's software renderer draws into the window's own surface, which keeps its pixels from
    // frame to frame and can be shown box by box: no target, and no copy of it, is needed.
    SDL_RendererInfo info;
    int outputWidth = 0;
    int outputHeight = 0;
    return SDL_RenderGetWindow(_renderer) && SDL_GetRendererInfo(_renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight) == 0 && outputWidth == width &&
           outputHeight == height;
}

bool FrameRenderer::EnsureTarget(int width, int height) {
    const bool direct = DrawsIntoWindow(width, height);
    if ((direct ? _direct : _target != nullptr) && width == _width && height == _height) return true;
    if (_budgetFollowsScreen) _cache.SetBudget(CacheBudgetFor(width, height));
    if (_target) SDL_DestroyTexture(_target);
    _target = nullptr;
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
    _width = _target ? width : 0;
    _height = _target ? height : 0;
    return _target != nullptr;
}

bool FrameRenderer::Draw(const DrawList& list, const PictureLibrary& pictures, int width, int height) {
    _stats = Stats{};
    if (width <= 0 || height <= 0 || !EnsureTarget(width, height)) return false;
    const ScreenBox screen{0, 0, width, height};
    const std::vector<ScreenBox> boxes =
        _valid && !_alwaysFull ? DamageTracker::Damage(_last, list, screen) : std::vector<ScreenBox>{screen};
    _last = list;
    _valid = true;
    if (boxes.empty()) return false;
    FindStacks(list, pictures, screen.Area());
    SDL_SetRenderTarget(_renderer, _target);
    for (const ScreenBox& box : boxes) RedrawBox(box, list, pictures);
    _unshown.insert(_unshown.end(), boxes.begin(), boxes.end());
    if (_unshown.size() > DamageTracker::MAX_BOXES) {
        ScreenBox all;
        for (const ScreenBox& box : _unshown) all = all.Union(box);
        _unshown = {all};
    }
    _layerImages.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderTarget(_renderer, nullptr);
    _stats.boxes = boxes.size();
    return true;
}

void FrameRenderer::RedrawBox(const ScreenBox& box, const DrawList& list, const PictureLibrary& pictures) {
    const SDL_Rect clip = ToSdl(box);
    SDL_RenderSetClipRect(_renderer, &clip);
    const std::size_t cover = TopmostCover(box, list, pictures);
    const std::size_t first = cover < list.size() ? _stackStart[cover] : 0;
    if (cover == list.size()) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], BACKGROUND[3]);
        SDL_RenderFillRect(_renderer, &clip);
    }
    _stats.damagedPixels += box.Area();
    for (std::size_t i = first; i < list.size(); i = _stackEnd[i]) {
        if (!_boxes[i].Intersects(box)) continue;
        if (_stackEnd[i] > i + 1) {
            DrawStack(i);
        } else {
            DrawOne(list[i], _boxes[i], pictures);
        }
    }
}

void FrameRenderer::FindStacks(const DrawList& list, const PictureLibrary& pictures, long long screenArea) {
    _boxes.clear();
    _names.clear();
    for (const DrawItem& item : list) {
        _boxes.push_back(ScreenBox::Snap(item.rect));
        _names.push_back(item.kind == DrawItem::Kind::Image ? &pictures.NameOf(item.picture) : nullptr);
    }
    _stackStart.assign(list.size(), 0);
    _stackEnd.assign(list.size(), 0);
    for (std::size_t first = 0; first < list.size();) {
        const std::size_t end = LayerBaker::StackEnd(list, _boxes, _names, first, screenArea);
        for (std::size_t i = first; i < end; ++i) {
            _stackStart[i] = first;
            _stackEnd[i] = end;
        }
        first = end;
    }
}

void FrameRenderer::DrawStack(std::size_t first) {
    const std::vector<LayerBaker::Layer> layers = LayerBaker::Layers(_boxes, _names, first, _stackEnd[first]);
    const std::string key = LayerBaker::Key(layers);
    SDL_Texture* texture = nullptr;
    if (!_cache.Find(key, texture)) {
        const ScreenBox& outer = _boxes[first];
        Image baked(outer.width, outer.height);
        for (const LayerBaker::Layer& layer : layers) {
            if (const Image* image = LayerImage(layer.picture, layer.box.width, layer.box.height))
                LayerBaker::Over(baked, *image, layer.box.x, layer.box.y);
        }
        texture = _cache.Insert(key, baked);
    }
    if (!texture) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect dst = ToSdl(_boxes[first]);
    SDL_RenderCopy(_renderer, texture, nullptr, &dst);
    ++_stats.itemsDrawn;
}

const Image* FrameRenderer::LayerImage(const std::string& name, int width, int height) {
    // Kept for one Draw: the cards of a table share their shadow and base.
    const std::string key = name + '|' + std::to_string(width) + 'x' + std::to_string(height);
    const auto found = _layerImages.find(key);
    if (found != _layerImages.end()) return found->second.Empty() ? nullptr : &found->second;
    Image& image = _layerImages[key];
    ++_stats.rasterised;
    if (!_art.renderPicture || !_art.renderPicture(name, width, height, image)) image = Image();
    return image.Empty() ? nullptr : &image;
}

bool FrameRenderer::Covers(const ScreenBox& box, const DrawList& list, const PictureLibrary& pictures,
                           std::size_t index) {
    if (index >= list.size()) return false;
    const DrawItem& item = list[index];
    if (item.kind != DrawItem::Kind::Image || item.color.a < 1.0f) return false;
    const ScreenBox& where = _boxes[index];
    if (where.Intersection(box) != box) return false;
    const std::string& name = pictures.NameOf(item.picture);
    return !name.empty() && TextureCache::Opaque(PictureTexture(name, where));
}

std::size_t FrameRenderer::TopmostCover(const ScreenBox& box, const DrawList& list,
                                        const PictureLibrary& pictures) {
    // Whatever lies under an opaque picture that covers the whole box cannot show: drawing
    // starts at the topmost such picture, and nothing needs clearing under it.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (Covers(box, list, pictures, i)) return i;
    }
    return list.size();
}

void FrameRenderer::DrawOne(const DrawItem& item, const ScreenBox& where, const PictureLibrary& pictures) {
    SDL_Texture* texture = nullptr;
    if (item.kind == DrawItem::Kind::Image) {
        const std::string& name = pictures.NameOf(item.picture);
        if (!name.empty()) texture = PictureTexture(name, where);
    } else {
        texture = TextTexture(item, where);
    }
    if (!texture) return;
    // Textures are shared between items, so every copy sets its own tint. An opaque picture
    // is copied without blending unless it fades.
    SDL_SetTextureColorMod(texture, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b));
    SDL_SetTextureAlphaMod(texture, Channel(item.color.a));
    const bool fades = item.color.a < 1.0f && TextureCache::Opaque(texture);
    if (fades) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst = ToSdl(where);
    SDL_RenderCopy(_renderer, texture, nullptr, &dst);
    if (fades) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    ++_stats.itemsDrawn;
}

SDL_Texture* FrameRenderer::PictureTexture(const std::string& name, const ScreenBox& where) {
    const std::string key = name + '|' + std::to_string(where.width) + 'x' + std::to_string(where.height);
    SDL_Texture* texture = nullptr;
    if (_cache.Find(key, texture)) return texture;
    Image image;
    ++_stats.rasterised;
    if (!_art.renderPicture || !_art.renderPicture(name, where.width, where.height, image)) image = Image();
    return _cache.Insert(key, image);
}

std::string FrameRenderer::TextKey(const DrawItem& item, const ScreenBox& where) {
    const TextData& text = item.text;
    return "text|" + std::to_string(static_cast<int>(text.align)) +
           std::to_string(static_cast<int>(text.weight)) + '|' +
           std::to_string(std::lround(item.textPixelSize * 16)) + '|' + std::to_string(where.width) + 'x' +
           std::to_string(where.height) + '|' + text.value;
}

SDL_Texture* FrameRenderer::TextTexture(const DrawItem& item, const ScreenBox& where) {
    // Text is painted white and tinted when drawn, so a fading or recoloured label reuses one
    // texture; the tint gives the same pixels as painting in the colour.
    const std::string key = TextKey(item, where);
    SDL_Texture* texture = nullptr;
    if (_cache.Find(key, texture)) return texture;
    TextData white = item.text;
    white.color = Color::White();
    ++_stats.rasterised;
    const Image image =
        _art.renderText ? _art.renderText(white, where.width, where.height, item.textPixelSize) : Image();
    const bool sized = image.width == where.width && image.height == where.height;
    return _cache.Insert(key, sized ? image : Image());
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
    SDL_RenderFlush(_renderer);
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
    SDL_SetRenderTarget(_renderer, _target);
    const int result =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), _width * 4);
    SDL_SetRenderTarget(_renderer, nullptr);
    if (result != 0) return false;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    out = std::move(image);
    return true;
}

void FrameRenderer::Invalidate() {
    _valid = false;
}

void FrameRenderer::ResetTextures() {
    _cache.Clear();
    if (_target) SDL_DestroyTexture(_target);
    _target = nullptr;
    _direct = false;
    _width = 0;
    _height = 0;
    _valid = false;
}

}  // namespace velmora
