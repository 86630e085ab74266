#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Image.h"
#include "platform/backend/ArtCallbacks.h"
#include "platform/backend/FormerTextKeys.h"
#include "platform/backend/ScreenBox.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TurnWarmer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace velmora {

class PaintBatch;

/// Draws the engine's draw lists with one SDL renderer, the same way for every window.
/// The picture of the screen lives in a target texture that survives between frames (or, with
/// SDL's software renderer, in the window's own surface): a new
/// list redraws only the boxes DamageTracker finds changed (clipped: every item that touches the
/// box and is not wholly under a large opaque picture, in order, over the background colour
/// unless an opaque picture covers the box), and Present shows the target.
/// Pictures and texts are rasterised at the exact whole pixels they cover, then cached; a stack
/// of layers (LayerBaker: a card's shadow, base and face) is baked and cached as one picture.
/// What a Draw lacks is painted before it draws, side by side on the cores (PaintBatch); a
/// full-screen picture is painted ahead at the size a turn of the phone gives it (TurnWarmer).
class FrameRenderer {
public:
    /// What the last Draw did.
    struct Stats {
        std::size_t boxes = 0;
        long long damagedPixels = 0;
        std::size_t itemsDrawn = 0;
        std::size_t rasterised = 0;     ///< pictures and texts painted by the art callbacks
        long long presentedPixels = 0;  ///< shown in the window by the last Present
    };

    /// The texture cache holds as many bytes as CACHED_SCREENS full screens (within the
    /// bounds), so that a table's pictures, their lifted sizes and a panel or two stay
    /// rasterised at any screen size; a non-zero `cacheBudgetBytes` fixes the budget instead.
    static constexpr long long CACHED_SCREENS = 6;
    static constexpr std::size_t MIN_CACHE_BYTES = 32u << 20;
    static constexpr std::size_t MAX_CACHE_BYTES = 256u << 20;
    /// Only pictures of at least 1/MIN_COVER_SHARE of the screen are looked at as covers
    /// hiding what lies under them: few enough to check every item against.
    static constexpr long long MIN_COVER_SHARE = 32;

    FrameRenderer(SDL_Renderer* renderer, ArtCallbacks art, std::size_t cacheBudgetBytes = 0);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Brings the target up to `list` on a width x height screen; false when nothing changed
    /// (and nothing was drawn). A new size redraws everything.
    bool Draw(const DrawList& list, const PictureLibrary& pictures, int width, int height);
    /// Shows what the Draws since the last Present changed: in a window of SDL's software
    /// renderer at the screen's size only those boxes, otherwise the whole target, stretched
    /// if the output has another size.
    void Present();
    /// Shows the whole screen (the window was uncovered or resized).
    void PresentAll();
    /// The target's pixels, opaque; false before the first Draw or when reading fails.
    bool ReadPixels(Image& out);
    /// Forgets the last frame, so the next Draw redraws everything (the renderer was reset).
    void Invalidate();
    /// Drops every cached texture too (the renderer lost its textures).
    void ResetTextures();
    /// Always redraw the whole screen (to compare with the damage-limited redraw).
    void SetAlwaysFull(bool full) { _alwaysFull = full; }

    const Stats& LastStats() const { return _stats; }
    const TextureCache& Cache() const { return _cache; }

    static constexpr std::uint8_t BACKGROUND[4] = {0, 0, 0, 255};

private:
    bool DrawChanges(const DrawList& list, const PictureLibrary& pictures, int width, int height);
    bool DrawsIntoWindow(int width, int height) const;
    bool EnsureTarget(int width, int height);
    void ShowBoxes(const std::vector<ScreenBox>& boxes);
    void ShowTarget();
    void RedrawBox(const ScreenBox& box, const DrawList& list);
    /// Marks in _visible the items (stacks by their first layer) that show in `box`; true when
    /// an opaque picture covers all of it.
    bool FindVisible(const ScreenBox& box, const DrawList& list);
    /// Item `i` is a picture with no translucent pixel, drawn unfaded.
    bool Opaque(const DrawList& list, std::size_t i);
    /// Snaps every item and finds the stacks LayerBaker bakes into one copy.
    void FindStacks(const DrawList& list, const PictureLibrary& pictures, long long screenArea);
    /// Paints, in one batch, what the boxes will show and the cache lacks.
    void PaintAhead(const std::vector<ScreenBox>& boxes, const DrawList& list);
    /// Adds to `batch` the texture item `i` (a stack by its first layer) is drawn with, unless
    /// cached or planned already; its cache key (empty for a picture without a name).
    std::string Plan(PaintBatch& batch, const DrawList& list, std::size_t i);
    /// The key of the soft picture `name` held at the screen's size or its turned size, when
    /// `where` is that shape, no larger; empty when it is not, or not held.
    std::string HeldScreenPicture(const std::string& name, const ScreenBox& where, const Color* tint);
    /// Paints `batch` and caches what it made.
    void Make(PaintBatch& batch);
    /// The texture item `i` is drawn with, made now if the cache lacks it; null when the art
    /// gave nothing.
    SDL_Texture* TextureOf(const DrawList& list, std::size_t i);
    void DrawStack(const DrawList& list, std::size_t first);
    void DrawOne(const DrawList& list, std::size_t i);
    /// Draws a plain white picture as a fill of its box in its tint.
    void FillPlain(const DrawItem& item, const ScreenBox& box);
    /// The item had the same tint in the last list drawn.
    bool TintSteady(const DrawItem& item) const;
    /// The item's tint is baked into its texture: it has one, and it stays.
    bool BakesTint(const DrawItem& item) const;
    void RememberTints(const DrawList& list);
    bool AddSettledTints(const DrawList& list, const ScreenBox& screen, std::vector<ScreenBox>& boxes);
    static std::uint64_t TintKeyOf(const DrawItem& item);
    static std::size_t CacheBudgetFor(int width, int height);

    SDL_Renderer* _renderer;
    ArtCallbacks _art;
    TextureCache _cache;
    TurnWarmer _warmer{_art};
    SDL_Texture* _target = nullptr;
    int _width = 0;
    int _height = 0;
    bool _valid = false;
    bool _direct = false;             ///< drawing straight into the window's surface
    std::vector<ScreenBox> _unshown;  ///< drawn since the last Present
    bool _alwaysFull = false;
    bool _budgetFollowsScreen;
    DrawList _last;
    Stats _stats;
    // Of the list being drawn: each item's box, picture name and texture's key, and its stack's
    // bounds.
    std::vector<ScreenBox> _boxes;
    std::vector<const std::string*> _names;
    std::vector<bool> _plain;        ///< a plain white picture, filled rather than copied
    std::vector<std::string> _keys;  ///< the cache key of each item's texture, once known
    std::vector<std::size_t> _stackStart;
    std::vector<std::size_t> _stackEnd;
    std::vector<bool> _visible;  ///< in the box being redrawn
    struct TintRecord {
        Color color;
        bool baked = false;  ///< drawn with the tint baked in
    };
    std::unordered_map<std::uint64_t, TintRecord> _lastTints;  ///< by object and kind, of the last list
    FormerTextKeys _formerTexts;  ///< whose textures are dropped once the frame is drawn
};

}  // namespace velmora
