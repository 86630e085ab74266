/*
 * Loads two font faces through stb_truetype and turns UTF-8 text into pixel coverage. A request
 * picks a face, Arrange decodes the text and places its glyphs at a given scale, and Draw
 * rasterises them into an image's alpha channel. Measure needs only the arranged width,
 * RenderTextBox uses that width to shrink and align a line, and RenderMask first finds the bounds
 * of the ink so that it can crop to it. Faces are loaded only in the constructor; one that fails
 * stays null, and with neither face the methods give zero, empty or uninked results.
 */
#include "art/FontRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/BoundedFile.h"

namespace velmora {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
/// Far above any font the game packs or finds on a desktop; a larger file is not a font to load.
constexpr std::size_t MAX_FONT_BYTES = 64u << 20;

/// Decodes UTF-8, turning each malformed byte into U+FFFD.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot
        // start a character, such as a stray continuation byte.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // The sign is tested first because adding -1 to the unsigned index would wrap. The second
        // test catches a sequence cut off by the end of the text, whose bytes are then replaced
        // one at a time.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes. For E2 82 AC this gives 2, then 0x82, then 0x20AC, the euro sign.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : REPLACEMENT);
        // After a broken sequence only the lead is skipped, so a good character that follows it
        // directly is still decoded.
        i += valid ? extra + 1 : 1;
    }
    return out;
}

}  // namespace

struct FontRasterizer::Face {
    // `info` keeps a pointer into these bytes, so they must stay in place, unchanged, for as long
    // as the face is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerLine = 1;  ///< ascent - descent in font units
    float ascent = 0;
    float capHeight = 0;

    bool Load(const std::string& path) {
        std::string bytes;
        if (BoundedFile::Read(path, MAX_FONT_BYTES, bytes) != BoundedFile::Outcome::Read) {
            return false;
        }
        data.assign(bytes.begin(), bytes.end());
        // An empty file has no header to inspect, so it takes the same failure path as data that
        // is not a font.
        const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
            return false;
        }
        int asc = 0;
        int desc = 0;
        int gap = 0;
        stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
        ascent = static_cast<float>(asc);
        // Descent is negative below the baseline, so an ascent of 1900 and a descent of -500 give
        // 2400 units, and at 24 pixels one unit is 0.01 pixel. The minimum of 1 keeps Scale from
        // dividing by zero.
        unitsPerLine = static_cast<float>(std::max(asc - desc, 1));
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        // In font units y points up from the baseline, so y1 is the height of the H. A font
        // without that outline gets an estimate from its ascent.
        capHeight =
            stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1) ? static_cast<float>(y1) : ascent * 0.7f;
        return true;
    }

    float Scale(float pixelHeight) const { return pixelHeight / unitsPerLine; }
};

// Glyph positions are pixels from the start of the line. The scales travel with them because Draw
// must rasterise at the same scales that set the spacing.
struct FontRasterizer::Layout {
    struct Glyph {
        int index;
        float x;
    };
    std::vector<Glyph> glyphs;
    float advance = 0;
    float scaleX = 1;
    float scaleY = 1;
};

FontRasterizer::FontRasterizer(const std::string& fontDir) {
    // An empty folder stays empty rather than becoming "/", so the files are then looked up
    // relative to the working directory.
    const std::string dir = fontDir.empty() || fontDir.back() == '/' ? fontDir : fontDir + "/";
    std::string missing;
    for (auto [face, file] :
         {std::pair{&_regular, "DejaVuSans.ttf"}, std::pair{&_bold, "DejaVuSans-Bold.ttf"}}) {
        // The member is set only after a successful load, so a non-null face is one that can be
        // used.
        auto loaded = std::make_unique<Face>();
        if (loaded->Load(dir + file)) {
            *face = std::move(loaded);
        } else {
            missing += (missing.empty() ? "" : ", ") + dir + file;
        }
    }
    // One missing file is enough to set the error, so Ready can be true while LastError has text.
    if (!missing.empty()) {
        _error = std::string("Font file missing or unreadable: ") + missing + " (set " + FONT_DIR_VARIABLE +
                 " to the folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf)";
    }
}

FontRasterizer::~FontRasterizer() = default;

FontRasterizer& FontRasterizer::Shared() {
    // Built on the first call and kept, so later changes to the environment variable have no
    // effect. A variable set to nothing counts as unset.
    static FontRasterizer shared([] {
        const char* dir = std::getenv(FONT_DIR_VARIABLE);
        return std::string(dir != nullptr && *dir != '\0' ? dir : DEFAULT_FONT_DIR);
    }());
    return shared;
}

bool FontRasterizer::Ready() const {
    return _regular != nullptr || _bold != nullptr;
}

// Falls back to the other weight and returns null only when neither face loaded.
const FontRasterizer::Face* FontRasterizer::Pick(FontWeight weight) const {
    const Face* preferred = weight == FontWeight::Bold ? _bold.get() : _regular.get();
    return preferred != nullptr ? preferred : weight == FontWeight::Bold ? _regular.get() : _bold.get();
}

bool FontRasterizer::HasGlyph(char32_t codepoint, FontWeight weight) const {
    const Face* face = Pick(weight);
    // Glyph 0 is the font's own sign for a missing character, so it does not count as a match.
    return face != nullptr && stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint)) != 0;
}

FontRasterizer::Layout FontRasterizer::Arrange(const Face& face, std::string_view utf8, float scaleX,
                                               float scaleY) const {
    Layout layout;
    layout.scaleX = scaleX;
    layout.scaleY = scaleY;
    int previous = 0;
    for (const char32_t cp : DecodeUtf8(utf8)) {
        const int glyph = stbtt_FindGlyphIndex(&face.info, static_cast<int>(cp));
        // Kerning moves the pen before the glyph is placed. Zero means either the start of the
        // line or a missing glyph before this one, and neither is kerned.
        if (previous != 0) {
            layout.advance +=
                scaleX * static_cast<float>(stbtt_GetGlyphKernAdvance(&face.info, previous, glyph));
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
        // The left bearing is not added here because the bitmap box used for drawing already
        // includes it.
        layout.glyphs.push_back({glyph, layout.advance});
        layout.advance += scaleX * static_cast<float>(advance);
        previous = glyph;
    }
    return layout;
}

void FontRasterizer::Draw(const Face& face, const Layout& layout, float originX, float baseline,
                          Image& target) {
    std::vector<unsigned char> bitmap;
    const float baseFloor = std::floor(baseline);
    for (const auto& glyph : layout.glyphs) {
        const float penX = originX + glyph.x;
        const float penFloor = std::floor(penX);
        // The whole part of the pen places the bitmap and the fraction goes to the rasteriser,
        // which keeps spacing even. Floor also suits negative positions: -0.3 becomes -1 with a
        // shift of 0.7.
        const float shiftX = penX - penFloor;
        const float shiftY = baseline - baseFloor;
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&face.info, glyph.index, layout.scaleX, layout.scaleY, shiftX, shiftY,
                                        &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        // A space has no ink; its advance is already in the positions of the glyphs after it.
        if (w <= 0 || h <= 0) {
            continue;
        }
        bitmap.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmapSubpixel(&face.info, bitmap.data(), w, h, w, layout.scaleX, layout.scaleY,
                                      shiftX, shiftY, glyph.index);
        const int left = static_cast<int>(penFloor) + x0;
        const int top = static_cast<int>(baseFloor) + y0;
        // Both loops clip to the target: a glyph starting at column -3 is read from its own column
        // 3, and rows and columns past the far edges are left out.
        for (int y = std::max(0, -top); y < h && top + y < target.height; ++y) {
            for (int x = std::max(0, -left); x < w && left + x < target.width; ++x) {
                std::uint8_t& alpha = target.Pixel(left + x, top + y)[3];
                // Coverage adds up where neighbouring glyphs touch and stops at 255, so 200 + 100
                // does not wrap. Only alpha is written, which is why callers fill in the colour
                // first.
                alpha = static_cast<std::uint8_t>(
                    std::min(255, alpha + bitmap[static_cast<std::size_t>(y) * w + x]));
            }
        }
    }
}

Vector2 FontRasterizer::Measure(std::string_view utf8, float pixelHeight, FontWeight weight) const {
    const Face* face = Pick(weight);
    if (face == nullptr || pixelHeight <= 0) {
        return {};
    }
    const float scale = face->Scale(pixelHeight);
    return {Arrange(*face, utf8, scale, scale).advance, pixelHeight};
}

float FontRasterizer::CapHeight(float pixelHeight, FontWeight weight) const {
    const Face* face = Pick(weight);
    return face == nullptr ? 0.0f : face->capHeight * face->Scale(pixelHeight);
}

Image FontRasterizer::RenderTextBox(const TextData& text, int boxW, int boxH, float pixelHeight) const {
    Image out(std::max(boxW, 0), std::max(boxH, 0));
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const std::uint8_t red = channel(text.color.r);
    const std::uint8_t green = channel(text.color.g);
    const std::uint8_t blue = channel(text.color.b);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        out.rgba[i] = red;
        out.rgba[i + 1] = green;
        out.rgba[i + 2] = blue;
    }
    const Face* face = Pick(text.weight);
    if (face == nullptr || out.Empty() || pixelHeight <= 0) {
        return out;
    }
    float scale = face->Scale(pixelHeight);
    Layout layout = Arrange(*face, text.value, scale, scale);
    // Advances grow in proportion to the scale, so one correction is enough: 200 pixels of text in
    // a box of 150 is laid out again at 0.75 of the scale, in both directions.
    if (layout.advance > static_cast<float>(boxW)) {
        scale *= static_cast<float>(boxW) / layout.advance;
        layout = Arrange(*face, text.value, scale, scale);
    }
    const float spare = static_cast<float>(boxW) - layout.advance;
    const float originX = text.align == TextAlign::Left    ? 0.0f
                          : text.align == TextAlign::Right ? spare
                                                           : spare * 0.5f;
    // Centres the capitals, ignoring descenders: in a box 40 high, capitals of 20 get a baseline
    // at 30 and fill rows 10 to 30.
    const float baseline = 0.5f * (static_cast<float>(boxH) + face->capHeight * scale);
    Draw(*face, layout, originX, baseline, out);
    if (text.color.a < 1) {
        for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
            out.rgba[i] = channel(out.rgba[i] / 255.0f * text.color.a);
        }
    }
    return out;
}

TextMask FontRasterizer::RenderMask(std::string_view utf8, float pixelHeight, FontWeight weight,
                                    float widthScale) const {
    const Face* face = Pick(weight);
    if (face == nullptr || pixelHeight <= 0 || widthScale <= 0) {
        return {};
    }
    const float scale = face->Scale(pixelHeight);
    const Layout layout = Arrange(*face, utf8, scale * widthScale, scale);
    // The bounds start inside out, so the first glyph with ink replaces all four; if none has ink
    // they stay crossed and the result is empty.
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -(1 << 20);
    int bottom = -(1 << 20);
    for (const auto& glyph : layout.glyphs) {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        // This must be the same fraction that Draw will use, or the measured box would not match
        // the drawn glyph. The vertical shift is 0 because the baseline falls on a whole pixel.
        const float shiftX = glyph.x - std::floor(glyph.x);
        stbtt_GetGlyphBitmapBoxSubpixel(&face->info, glyph.index, layout.scaleX, layout.scaleY, shiftX, 0,
                                        &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            const int penX = static_cast<int>(std::floor(glyph.x));
            left = std::min(left, penX + x0);
            right = std::max(right, penX + x1);
            top = std::min(top, y0);
            bottom = std::max(bottom, y1);
        }
    }
    if (right <= left || bottom <= top) {
        return {};
    }
    TextMask mask{Image(right - left, bottom - top), left, top};
    std::fill(mask.image.rgba.begin(), mask.image.rgba.end(), std::uint8_t{255});
    for (std::size_t i = 3; i < mask.image.rgba.size(); i += 4) {
        mask.image.rgba[i] = 0;
    }
    // Moves the ink's top left corner to pixel (0, 0): a top of -18 puts the baseline at row 18.
    Draw(*face, layout, static_cast<float>(-left), static_cast<float>(-top), mask.image);
    return mask;
}

}  // namespace velmora
