// Every text of the scene against what lies behind it: a contrast of 4.5:1 or more, as the
// relative luminance of sRGB colours gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/CardBody.h"
#include "platform/Color.h"
#include "scene/SceneStyle.h"

namespace velmora {
namespace {

constexpr double LEAST_CONTRAST = 4.5;

double Linear(float channel) {
    const double c = channel;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

/// `top` drawn at its alpha over an opaque `under`.
Color Over(Color top, Color under) {
    const auto mix = [&](float a, float b) { return a * top.a + b * (1 - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

double Contrast(Color text, Color behind) {
    const double a = Luminance(Over(text, behind));
    const double b = Luminance(behind);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(ContrastTest, EveryTextStandsOutFromWhatLiesBehindIt) {
    // The brightest felt any background paints: the green cloth's centre.
    constexpr Color BRIGHTEST_FELT{0.15f, 0.47f, 0.27f, 1};
    constexpr Color CARD_PAPER_FOOT{0.965f, 0.965f, 0.95f, 1};
    struct Case {
        const char* what;
        Color text;
        Color behind;
    };
    const Case cases[] = {
        {"the score, the verdict and the banner's text on the felt", SceneStyle::TEXT, BRIGHTEST_FELT},
        {"the bar's captions on the bar over the felt", SceneStyle::TEXT,
         Over(SceneStyle::BAR, BRIGHTEST_FELT)},
        {"the menu sheet's captions", SceneStyle::TEXT, SceneStyle::SHEET},
        {"the hint banner", SceneStyle::TEXT, Over(SceneStyle::BANNER, BRIGHTEST_FELT)},
        {"a dialog's lines on its card", SceneStyle::INK, SceneStyle::CARD},
        {"a second choice's label", SceneStyle::INK, SceneStyle::SECONDARY},
        {"the call to action's label", SceneStyle::CARD, SceneStyle::PRIMARY},
        {"a listed row on its band", SceneStyle::INK, Over(SceneStyle::RULE, SceneStyle::CARD)},
        // The paper is at its darkest at a card's foot.
        {"the red suits' ink on the paper", CardBody::INK_RED, CARD_PAPER_FOOT},
        {"the four-colour diamonds' blue on the paper", CardBody::INK_BLUE, CARD_PAPER_FOOT},
        {"the four-colour clubs' green on the paper", CardBody::INK_GREEN, CARD_PAPER_FOOT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(Contrast(c.text, c.behind), LEAST_CONTRAST);
    }
}

}  // namespace
}  // namespace velmora
