/*
 * Turns a draw list into one buffer of float commands that the page runs in a single call. Draw
 * works out the boxes to redraw, RedrawBox writes each as a clipped group, and DrawOne adds a fill
 * or an image for each visible item touching it. Images come from the cache by a key of everything
 * that shapes their pixels, and are painted on a miss if the frame's time allows. Items put off
 * leave their boxes in a list that the next Draw takes up, so a caller should keep drawing while
 * late work remains.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/backend/DamageTracker.h"
#include "platform/backend/SoftPicture.h"
#include "platform/web/PageBridge.h"

namespace velmora {

namespace {

/// Soft pictures are painted at half the screen's density and stretched by the page, a quarter
/// of the work in the frames that first show them (the splash's first, a turn of the phone).
constexpr int SOFT_PICTURE_SHRINK = 2;

bool IsWhite(const Color& color) {
    return color.r >= 1.0f && color.g >= 1.0f && color.b >= 1.0f;
}

/// The same pixels as drawing the picture through a colour-modulating tint.
void PaintTint(Image& image, const Color& color) {
    // Alpha is left alone, since the draw command carries it; a red byte of 200 under a factor of
    // 0.5 becomes 100.
    const float factors[3] = {std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
                              std::clamp(color.b, 0.0f, 1.0f)};
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<std::uint8_t>(std::lround(image.rgba[i + c] * factors[c]));
    }
}

// Four bytes a pixel: 1080 x 1920 gives 49,766,400 bytes, within the limits, while 640 x 480 gives
// 7,372,800 and is raised to the minimum of 33,554,432.
std::size_t CacheBudgetFor(int width, int height) {
    const long long screens = WebCanvas::CACHED_SCREENS * width * height * 4;
    return std::clamp(static_cast<std::size_t>(screens), WebCanvas::MIN_CACHE_BYTES,
                      WebCanvas::MAX_CACHE_BYTES);
}

}  // namespace

// The minimum budget holds until the first Draw, whose size differs from the initial 0 x 0 and so
// sets the real one.
WebCanvas::WebCanvas(ArtCallbacks art) : _art(std::move(art)), _cache(MIN_CACHE_BYTES) {}

bool WebCanvas::Draw(const DrawList& list, const PictureLibrary& pictures, int width, int height) {
    _stats = Stats{};
    if (width <= 0 || height <= 0) return false;
    if (width != _width || height != _height) {
        velmora_page_canvas_size(width, height);
        _cache.SetBudget(CacheBudgetFor(width, height));
        _width = width;
        _height = height;
        // Resizing a canvas wipes its pixels, so the comparison with the last list no longer tells
        // what is on it.
        _valid = false;
    }
    const ScreenBox screen{0, 0, width, height};
    std::vector<ScreenBox> boxes =
        _valid ? DamageTracker::Damage(_last, list, screen) : std::vector<ScreenBox>{screen};
    // What earlier frames left is drawn now, as if it had changed.
    for (const ScreenBox& late : _late) boxes.push_back(late.Intersection(screen));
    // Emptied before the boxes are redrawn, because DrawOne fills it again with what this frame
    // puts off.
    _late.clear();
    _last = list;
    _valid = true;
    if (boxes.empty()) return false;
    // A deadline of 0 means no limit, which is how the first frame gets painted whole.
    _deadline = _drawnOnce && _paintBudgetMs > 0 ? emscripten_get_now() + _paintBudgetMs : 0;
    _paintedThisFrame = 0;
    _commands.clear();
    for (const ScreenBox& box : boxes) RedrawBox(box, list, pictures);
    _drawnOnce = true;
    _stats.leftForLater = _late.size();
    // This must come before the former texts are retired, as the commands refer to images by id.
    velmora_page_draw(_commands.data(), static_cast<int>(_commands.size()));
    // Drawn: the texts' former values can go, their canvases kept for the next value.
    for (const std::string& former : _formerTexts.EndFrame(list)) _cache.Retire(former);
    _stats.boxes = boxes.size();
    return true;
}

void WebCanvas::RedrawBox(const ScreenBox& box, const DrawList& list, const PictureLibrary& pictures) {
    _commands.insert(_commands.end(),
                     {static_cast<float>(BEGIN_BOX), static_cast<float>(box.x), static_cast<float>(box.y),
                      static_cast<float>(box.width), static_cast<float>(box.height)});
    _stats.damagedPixels += box.Area();
    for (const DrawItem& item : list) {
        // Items are snapped to whole pixels before the test, so the box tested is the one drawn;
        // an item across two boxes is drawn, and counted, in both.
        const ScreenBox where = ScreenBox::Snap(item.rect);
        if (where.Intersects(box)) DrawOne(item, where, pictures);
    }
    _commands.push_back(static_cast<float>(END_BOX));
}

void WebCanvas::DrawOne(const DrawItem& item, const ScreenBox& where, const PictureLibrary& pictures) {
    const float alpha = std::clamp(item.color.a, 0.0f, 1.0f);
    // Invisible items stop here, before they could cost a painting or a share of the budget.
    if (alpha <= 0) return;
    int id = 0;
    if (item.kind == DrawItem::Kind::Image) {
        const std::string& name = pictures.NameOf(item.picture);
        if (_art.isPlainWhite && _art.isPlainWhite(name)) {
            Fill(item.color, where);
            return;
        }
        if (!name.empty()) id = PictureImage(name, item, where);
    } else {
        id = TextImage(item, where);
    }
    // An id of 0 means there is nothing to draw, as for a picture without a name or one left for
    // later.
    if (id == 0) return;
    _commands.insert(_commands.end(),
                     {static_cast<float>(IMAGE), static_cast<float>(id), static_cast<float>(where.x),
                      static_cast<float>(where.y), static_cast<float>(where.width),
                      static_cast<float>(where.height), alpha});
    ++_stats.itemsDrawn;
}

// Called only after a cache miss, and a false answer counts as one painting. With a budget of 8 ms
// and paintings of 5 ms, the first two start at 0 and 5 and are made, and the third, at 10, waits.
// The first is allowed whatever the clock says, so each frame that has work makes progress.
bool WebCanvas::LeaveForLater(const ScreenBox& where) {
    if (_deadline <= 0 || _paintedThisFrame == 0 || emscripten_get_now() < _deadline) {
        ++_paintedThisFrame;
        return false;
    }
    // An item meets several boxes of a frame: its box is kept once.
    if (std::find(_late.begin(), _late.end(), where) == _late.end()) _late.push_back(where);
    return true;
}

// Needs neither the cache nor the paint budget, so a fill is never put off.
void WebCanvas::Fill(const Color& color, const ScreenBox& where) {
    const auto channel = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    _commands.insert(_commands.end(),
                     {static_cast<float>(FILL), static_cast<float>(where.x), static_cast<float>(where.y),
                      static_cast<float>(where.width), static_cast<float>(where.height), channel(color.r),
                      channel(color.g), channel(color.b), channel(color.a)});
    ++_stats.itemsDrawn;
}

// Red 1, green 0.5 and blue 0 give "|255,128,0". Alpha is left out, so a fade keeps its key.
std::string WebCanvas::TintKey(const Color& color) {
    if (IsWhite(color)) return {};
    const auto channel = [](float v) { return std::to_string(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return '|' + channel(color.r) + ',' + channel(color.g) + ',' + channel(color.b);
}

int WebCanvas::PictureImage(const std::string& name, const DrawItem& item, const ScreenBox& where) {
    const int shrink = IsSoftPicture(name) ? SOFT_PICTURE_SHRINK : 1;
    // Rounding up keeps a soft picture at least one pixel wide: 1081 becomes 541 and 1 stays 1.
    // The draw command still covers the full box, which stretches the result.
    const int width = (where.width + shrink - 1) / shrink;
    const int height = (where.height + shrink - 1) / shrink;
    const std::string key =
        name + '|' + std::to_string(width) + 'x' + std::to_string(height) + TintKey(item.color);
    int id = 0;
    if (_cache.Find(key, id)) return id;
    if (LeaveForLater(where)) return 0;
    Image image;
    ++_stats.rasterised;
    // A failed render is replaced by an empty image, so that half-made pixels are not shown.
    if (!_art.renderPicture || !_art.renderPicture(name, width, height, image)) image = Image();
    if (!IsWhite(item.color)) PaintTint(image, item.color);
    return _cache.Insert(key, image);
}

int WebCanvas::TextImage(const DrawItem& item, const ScreenBox& where) {
    // Text is painted white and tinted like a picture, so a fading label reuses one image.
    const TextData& text = item.text;
    // The text size is keyed in sixteenths of a pixel, so 17.5 becomes 280 and tiny differences
    // share an image.
    const std::string key = "text|" + std::to_string(static_cast<int>(text.align)) +
                            std::to_string(static_cast<int>(text.weight)) + '|' +
                            std::to_string(std::lround(item.textPixelSize * 16)) + '|' +
                            std::to_string(where.width) + 'x' + std::to_string(where.height) +
                            TintKey(item.color) + '|' + text.value;
    // Noted before the lookup, so that texts found in the cache or left for later are tracked too.
    _formerTexts.Note(item, key);
    int id = 0;
    if (_cache.Find(key, id)) return id;
    if (LeaveForLater(where)) return 0;
    TextData white = text;
    white.color = Color::White();
    ++_stats.rasterised;
    Image image =
        _art.renderText ? _art.renderText(white, where.width, where.height, item.textPixelSize) : Image();
    // Text must fill its box pixel for pixel; an image of another size would be stretched, so it
    // is discarded.
    if (image.width != where.width || image.height != where.height) image = Image();
    if (!IsWhite(item.color)) PaintTint(image, item.color);
    return _cache.Insert(key, image);
}

}  // namespace velmora
