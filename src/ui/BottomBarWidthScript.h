#pragma once

#include "platform/Component.h"

namespace velmora {

/// Sizes the bottom bar: the whole bottom edge in portrait, a centred strip in landscape.
class BottomBarWidthScript : public Component {
public:
    static constexpr float BAR_HEIGHT = 89;
    static constexpr float LANDSCAPE_WIDTH = 720;

    void OnEnable() override { FixScaler(); }
    void FixScaler();
    void FixPortraitBar();
    void FixLandscapeBar();
};

}  // namespace velmora
