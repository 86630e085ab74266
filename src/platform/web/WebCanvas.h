#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/backend/ArtCallbacks.h"
#include "platform/backend/FormerTextKeys.h"
#include "platform/backend/ScreenBox.h"
#include "platform/web/WebImageCache.h"

namespace velmora {

/// Draws the engine's draw lists on the page's canvas. The canvas keeps its pixels between
/// frames: a new list redraws only the boxes DamageTracker finds changed (clipped, black
/// first, then every item that touches the box, in order). Pictures and texts are rasterised
/// at the exact whole pixels they cover (the table's background at half of them, stretched)
/// and uploaded to the page once each; a tint other than white is painted into the picture,
/// and the tint's alpha is the drawing's. With a paint budget, a frame paints new pictures and
/// texts only until the budget is spent (at least one, and all of the very first frame): the
/// rest keep their boxes for the next frames, so that no frame stalls the page for long. A text
/// whose value changes gives up the images of its former value once the frame is drawn.
class WebCanvas {
public:
    struct Stats {
        std::size_t boxes = 0;
        long long damagedPixels = 0;
        std::size_t itemsDrawn = 0;
        std::size_t rasterised = 0;
        std::size_t leftForLater = 0;
    };

    /// Command codes of the encoding the page runs: a box is cleared and clipped, images are
    /// drawn and plain rectangles filled into it, and the box ends.
    enum Command { BEGIN_BOX = 1, IMAGE = 2, END_BOX = 3, FILL = 4 };

    static constexpr long long CACHED_SCREENS = 6;
    static constexpr std::size_t MIN_CACHE_BYTES = 32u << 20;
    static constexpr std::size_t MAX_CACHE_BYTES = 256u << 20;

    explicit WebCanvas(ArtCallbacks art);

    /// Brings the canvas up to `list` on a width x height screen; false when nothing changed.
    bool Draw(const DrawList& list, const PictureLibrary& pictures, int width, int height);
    /// Milliseconds of new painting a frame may spend; 0 (the default) for no limit.
    void SetPaintBudget(double milliseconds) { _paintBudgetMs = milliseconds; }
    /// Whether the last Draw left pictures to paint: the next frames should come soon.
    bool HasLateWork() const { return !_late.empty(); }
    /// The next Draw redraws everything.
    void Invalidate() { _valid = false; }

    const Stats& LastStats() const { return _stats; }
    const WebImageCache& Cache() const { return _cache; }

private:
    void RedrawBox(const ScreenBox& box, const DrawList& list, const PictureLibrary& pictures);
    void DrawOne(const DrawItem& item, const ScreenBox& where, const PictureLibrary& pictures);
    /// A plain white picture in `color`: a fill of its box, with no image to keep.
    void Fill(const Color& color, const ScreenBox& where);
    int PictureImage(const std::string& name, const DrawItem& item, const ScreenBox& where);
    int TextImage(const DrawItem& item, const ScreenBox& where);
    static std::string TintKey(const Color& color);
    /// Whether a picture not yet made must wait for a later frame; if so, its box is kept.
    bool LeaveForLater(const ScreenBox& where);

    ArtCallbacks _art;
    WebImageCache _cache;
    FormerTextKeys _formerTexts;
    std::vector<float> _commands;
    int _width = 0;
    int _height = 0;
    bool _valid = false;
    bool _drawnOnce = false;
    double _paintBudgetMs = 0;
    double _deadline = 0;  ///< the page's clock, in milliseconds
    std::size_t _paintedThisFrame = 0;
    std::vector<ScreenBox> _late;
    DrawList _last;
    Stats _stats;
};

}  // namespace velmora
