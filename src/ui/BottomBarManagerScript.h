#pragma once

#include "platform/Component.h"

namespace velmora {

/// Places the bar's buttons and scales the button row for the screen's ratio. The shown
/// buttons share the bar's width in equal slots, in row order, on every screen, so the bar
/// takes as many buttons as it is given; the left-handed layout mirrors their order.
class BottomBarManagerScript : public Component {
public:
    /// The narrowest slot, in the row's units; a bar with more buttons than fit grows past the
    /// bar's edges rather than squeezing its buttons under a finger's width.
    static constexpr float MIN_SLOT_WIDTH = 120;
    /// A button's height in the row's units: a thumb's width (48 CSS px) on a 360 x 640 phone,
    /// and still on a 20:9 phone, where the row is scaled down the most.
    static constexpr float BUTTON_HEIGHT = 100;
    /// The blank between two buttons' touch boxes, so that a thumb between them hits neither.
    static constexpr float BUTTON_GAP = 20;

    void AlignBottomBar();
    void AlignForLand(double ratio);
    void AlignForPort(double ratio);
    void PlaceXForPort();
    /// The table background's touch lands here; the bar has nothing to do with it.
    void ArrowFn(int /*i*/) {}
    /// The row's portrait scale for a screen ratio; negative when it stays as it is.
    static float PortraitScale(double ratio);
    /// The centre x of slot `i` of `count` equal slots across `width`, centred on 0.
    static float SlotCentre(int i, int count, float width);

private:
    /// Lays the shown buttons out in equal slots over the bar's width, in the row's units.
    void PlaceButtons();
};

}  // namespace velmora
