/*
 * Paints the screen-filling picture at swapped dimensions in a background task and puts it in the
 * texture cache on a later idle frame. AfterDraw starts a task or collects a finished one, while
 * Take claims the result early. _painting holds at most one task, and _key names its picture.
 */
#include "platform/sdl/TurnWarmer.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "platform/backend/ScreenBox.h"
#include "platform/sdl/PaintBatch.h"
#include "platform/sdl/TextureCache.h"

namespace velmora {

void TurnWarmer::AfterDraw(const DrawList& list, const PictureLibrary& pictures, int width, int height,
                           TextureCache& cache, bool idle) {
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        // A task already running is not cancelled; its result is still collected under its own
        // key.
        _started.clear();
    }
    if (!idle) return;
    if (!_painting.valid()) {
        Start(list, pictures, width, height, cache);
        return;
    }
    // A zero wait only polls, so an unfinished painting does not hold up the frame.
    if (_painting.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const Image image = _painting.get();
    if (!cache.Contains(_key)) cache.Insert(_key, image);
}

bool TurnWarmer::Take(const std::string& key, Image& out) {
    if (!_painting.valid() || key != _key) return false;
    // get() blocks until the task ends and leaves the future invalid, so AfterDraw will not
    // collect the same picture again.
    out = _painting.get();
    return true;
}

void TurnWarmer::Start(const DrawList& list, const PictureLibrary& pictures, int width, int height,
                       const TextureCache& cache) {
    if (width == height) return;
    const ScreenBox screen{0, 0, width, height};
    for (const DrawItem& item : list) {
        if (item.kind != DrawItem::Kind::Image || !(item.color == Color::White()) ||
            !(ScreenBox::Snap(item.rect) == screen))
            continue;
        const std::string& name = pictures.NameOf(item.picture);
        // On a 1080 x 1920 screen this is the key for 1920 x 1080.
        std::string key = PaintBatch::PictureKey(name, height, width, nullptr);
        if (name.empty() || cache.Contains(key) || !_started.insert(key).second) return;
        // The task outlives this call, so it captures copies and touches neither the list nor the
        // cache.
        const auto paint = [art = _art, name, turnedWidth = height, turnedHeight = width] {
            Image image;
            if (!art.renderPicture || !art.renderPicture(name, turnedWidth, turnedHeight, image))
                image = Image();
            return image;
        };
        try {
            _painting = std::async(std::launch::async, paint);
            _key = std::move(key);
        } catch (const std::system_error&) {
            // No thread to be had: the turn paints it when it comes.
        }
        return;
    }
}

}  // namespace velmora
