#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/backend/ArtCallbacks.h"
#include "platform/backend/ScreenBox.h"
#include "platform/web/WebImageCache.h"

namespace velmora {

/// Draws the engine's draw lists on the page's canvas. The canvas keeps its pixels between
/// frames: a new list redraws only the boxes DamageTracker finds changed (clipped, black
/// first, then every item that touches the box, in order). Pictures and texts are rasterised
/// at the exact whole pixels they cover (the table's background at half of them, stretched)
/// and uploaded to the page once each; a tint other than white is painted into the picture,
/// and the tint's alpha is the drawing's.
class WebCanvas {
public:
    struct Stats {
        std::size_t boxes = 0;
        long long damagedPixels = 0;
        std::size_t itemsDrawn = 0;
        std::size_t rasterised = 0;
    };

    /// Command codes of the encoding the page runs: a box is cleared and clipped, images are
    /// drawn into it, and the box ends.
    enum Command { BEGIN_BOX = 1, IMAGE = 2, END_BOX = 3 };

    static constexpr long long CACHED_SCREENS = 6;
    static constexpr std::size_t MIN_CACHE_BYTES = 32u << 20;
    static constexpr std::size_t MAX_CACHE_BYTES = 256u << 20;

    explicit WebCanvas(ArtCallbacks art);

    /// Brings the canvas up to `list` on a width x height screen; false when nothing changed.
    bool Draw(const DrawList& list, const PictureLibrary& pictures, int width, int height);
    /// The next Draw redraws everything.
    void Invalidate() { _valid = false; }

    const Stats& LastStats() const { return _stats; }
    const WebImageCache& Cache() const { return _cache; }

private:
    void RedrawBox(const ScreenBox& box, const DrawList& list, const PictureLibrary& pictures);
    void DrawOne(const DrawItem& item, const ScreenBox& where, const PictureLibrary& pictures);
    int PictureImage(const std::string& name, const DrawItem& item, const ScreenBox& where);
    int TextImage(const DrawItem& item, const ScreenBox& where);
    static std::string TintKey(const Color& color);

    ArtCallbacks _art;
    WebImageCache _cache;
    std::vector<float> _commands;
    int _width = 0;
    int _height = 0;
    bool _valid = false;
    DrawList _last;
    Stats _stats;
};

}  // namespace velmora
