#pragma once

#include "platform/Component.h"

namespace velmora {

/// Stretches its object, laid out to fill the safe area, over the whole screen: the table's
/// background, the splash, the cover and the panels' backdrops reach under a notch and a home
/// bar while everything to touch or read stays inside. The insets can change at any frame (the
/// phone turns), so it follows them every frame.
class ScreenFillScript : public Component {
public:
    void OnEnable() override { Fill(); }
    void Update() override { Fill(); }

private:
    void Fill();
};

}  // namespace velmora
