#include "platform/sdl/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/backend/DamageTracker.h"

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

bool FrameRenderer::EnsureTarget(int width, int height) {
    if (_target && width == _width && height == _height) return true;
    if (_budgetFollowsScreen) _cache.SetBudget(CacheBudgetFor(width, height));
    if (_target) SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    _width = _target ? width : 0;
    _height = _target ? height : 0;
    _valid = false;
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
    SDL_SetRenderTarget(_renderer, _target);
    for (const ScreenBox& box : boxes) RedrawBox(box, list, pictures);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderTarget(_renderer, nullptr);
    _stats.boxes = boxes.size();
    return true;
}

void FrameRenderer::RedrawBox(const ScreenBox& box, const DrawList& list, const PictureLibrary& pictures) {
    const SDL_Rect clip = ToSdl(box);
    SDL_RenderSetClipRect(_renderer, &clip);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], BACKGROUND[3]);
    SDL_RenderFillRect(_renderer, &clip);
    _stats.damagedPixels += box.Area();
    for (const DrawItem& item : list) {
        const ScreenBox where = ScreenBox::Snap(item.rect);
        if (where.Intersects(box)) DrawOne(item, where, pictures);
    }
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
    // Textures are shared between items, so every copy sets its own tint.
    SDL_SetTextureColorMod(texture, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b));
    SDL_SetTextureAlphaMod(texture, Channel(item.color.a));
    const SDL_Rect dst = ToSdl(where);
    SDL_RenderCopy(_renderer, texture, nullptr, &dst);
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
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], BACKGROUND[3]);
    SDL_RenderClear(_renderer);
    if (_target) SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

bool FrameRenderer::ReadPixels(Image& out) {
    if (!_target || !_valid) return false;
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
    _width = 0;
    _height = 0;
    _valid = false;
}

}  // namespace velmora
