#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Vector.h"

namespace velmora {

/// The ink of a line of text: white pixels whose alpha is coverage, cropped to the ink.
struct TextMask {
    Image image;
    int left = 0;  ///< the ink's left edge, in pixels right of the pen's start
    int top = 0;   ///< the ink's top edge, in pixels below the baseline (negative above it)
};

/// Draws UTF-8 text with DejaVu Sans (regular and bold), loaded at run time from a folder.
/// Sizes are line heights in pixels: ascent to descent of the face. All drawing is const and
/// keeps no caches, so one rasteriser may serve several threads.
class FontRasterizer {
public:
    static constexpr const char* FONT_DIR_VARIABLE = "VELMORA_FONT_DIR";
    static constexpr const char* DEFAULT_FONT_DIR = "/usr/share/fonts/truetype/dejavu";

    explicit FontRasterizer(const std::string& fontDir);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    /// The rasteriser for the folder named by VELMORA_FONT_DIR, or the system's DejaVu folder.
    static FontRasterizer& Shared();

    /// True when at least one face loaded; a missing weight falls back to the other.
    bool Ready() const;
    /// Why a face is missing; empty when both loaded.
    const std::string& LastError() const { return _error; }
    bool HasGlyph(char32_t codepoint, FontWeight weight) const;

    /// Advance width and line height of `utf8` at `pixelHeight`; zero when not Ready.
    Vector2 Measure(std::string_view utf8, float pixelHeight, FontWeight weight) const;
    /// Height of a capital letter's ink at `pixelHeight`.
    float CapHeight(float pixelHeight, FontWeight weight) const;

    /// A boxW x boxH image of `text` in its colour, aligned per `text.align`, its capitals
    /// centred vertically, shrunk to fit the width when too wide. Transparent when not Ready.
    Image RenderTextBox(const TextData& text, int boxW, int boxH, float pixelHeight) const;
    /// The ink of `utf8`, optionally narrowed (widthScale < 1) without changing its height.
    TextMask RenderMask(std::string_view utf8, float pixelHeight, FontWeight weight,
                        float widthScale = 1) const;

private:
    struct Face;
    struct Layout;

    const Face* Pick(FontWeight weight) const;
    Layout Arrange(const Face& face, std::string_view utf8, float scaleX, float scaleY) const;
    static void Draw(const Face& face, const Layout& layout, float originX, float baseline, Image& target);

    std::unique_ptr<Face> _regular;
    std::unique_ptr<Face> _bold;
    std::string _error;
};

}  // namespace velmora
