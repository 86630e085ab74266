/*
 * Gives card pictures their common outline, paper, ink and shadow. Distance is the one definition
 * of the outline, and PaintPaper uses it for both the sheet and its edge line, so the two cannot
 * drift apart. Paper keeps recently used sheets in a list shared by all callers under a lock and
 * hands out copies.
 */
#include "art/CardBody.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

#include "art/Sdf.h"

namespace velmora {

Color CardBody::Ink(SuitShapes::Suit suit, Inks inks) {
    if (inks == Inks::FourColour && suit == SuitShapes::Suit::Diamonds) return INK_BLUE;
    if (inks == Inks::FourColour && suit == SuitShapes::Suit::Clubs) return INK_GREEN;
    return SuitShapes::IsRed(suit) ? INK_RED : INK_BLACK;
}

namespace {

/// Sizes of paper kept: the table's cards, their lifted size and a panel's, in both layouts.
constexpr std::size_t PAPER_SIZES = 4;

}  // namespace

float CardBody::CornerRadius(int width, int height) {
    // A card 84 x 118 gets 0.075 * 84 = 6.3 pixels; the floor of 1.5 takes over once the shorter
    // side is below 20.
    return std::max(1.5f, 0.075f * static_cast<float>(std::min(width, height)));
}

float CardBody::Distance(Vector2 p, int width, int height) {
    const Vector2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    return Sdf::RoundBox(p, half, half, CornerRadius(width, height));
}

void CardBody::PaintPaper(Raster& raster) {
    const int w = raster.Width();
    const int h = raster.Height();
    const float edge = std::max(1.0f, static_cast<float>(std::min(w, h)) / 84.0f);
    const float height = static_cast<float>(h);
    const auto outline = [&](Vector2 p) { return Distance(p, w, h); };
    raster.FillShaded(raster.Whole(), outline, [&](Vector2 p) {
        // Paper warms very slightly toward the bottom, as if lit from above.
        const float shade = 1.0f - 0.035f * (p.y / height);
        return Color{shade, shade, shade * 0.985f, 1};
    });
    // Shifting the distance by half the edge puts the line wholly inside the outline: with an edge
    // of 2, distances 0 and -2 give 0 and -1 gives -1, the middle of the line.
    const float half = 0.5f * edge;
    raster.FillShape(
        raster.Whole(), [&](Vector2 p) { return std::fabs(outline(p) + half) - half; },
        Color{0.66f, 0.68f, 0.72f, 1});
}

Raster CardBody::Paper(int width, int height) {
    static std::mutex lock;
    static std::deque<Raster> painted;  // the most recently used first
    // Held until the result has been copied, since another thread could otherwise reorder or drop
    // the front sheet during the copy.
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = std::find_if(painted.begin(), painted.end(), [&](const Raster& paper) {
        return paper.Width() == width && paper.Height() == height;
    });
    if (found != painted.end()) {
        // Moves the found sheet to the front and keeps the others in order (A B C becomes C A B),
        // so the last is the one longest unused.
        std::rotate(painted.begin(), found, found + 1);
    } else {
        Raster paper(width, height);
        PaintPaper(paper);
        painted.push_front(std::move(paper));
        if (painted.size() > PAPER_SIZES) painted.pop_back();
    }
    return painted.front();
}

void CardBody::PaintShadow(Raster& raster) {
    const int w = raster.Width();
    const int h = raster.Height();
    const float blur = std::max(1.0f, 0.09f * static_cast<float>(std::min(w, h)));
    const Vector2 half{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
    const Vector2 inner{std::max(half.x - blur, 0.5f), std::max(half.y - blur, 0.5f)};
    const float radius = std::min(CornerRadius(w, h), std::min(inner.x, inner.y));
    // The constant -1 counts every pixel as inside, leaving the fade to the alpha alone.
    raster.FillShaded(
        raster.Whole(), [](Vector2) { return -1.0f; },
        [&](Vector2 p) {
            const float d = Sdf::RoundBox(p, half, inner, radius);
            // Runs from 1 at `blur` inside the inner box to 0 at `blur` outside it, which is the
            // picture's edge. On the box's own outline t is 0.5 and the alpha 0.25.
            const float t = std::clamp(0.5f - d / (2 * blur), 0.0f, 1.0f);
            return Color{0, 0, 0, 0.5f * t * t * (3 - 2 * t)};
        });
}

}  // namespace velmora
