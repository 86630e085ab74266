#pragma once

#include "platform/Component.h"

namespace velmora {

/// Sizes the bottom bar: the whole bottom edge in portrait, a centred strip in landscape.
class BottomBarWidthScript : public Component {
public:
    /// Tall enough for the buttons' touch boxes with a margin above and below.
    static constexpr float BAR_HEIGHT = 116;
    static constexpr float LANDSCAPE_WIDTH = 720;

    void OnEnable() override { FixScaler(); }
    void FixScaler();
    void FixPortraitBar();
    void FixLandscapeBar();
    /// The strip's height: BAR_HEIGHT, grown with the canvas's thumb scale as the buttons are.
    float Height() const;
};

}  // namespace velmora
