#include "ui/ScreenFillScript.h"

#include "platform/Engine.h"

namespace velmora {

void ScreenFillScript::Fill() {
    const Engine& engine = GetEngine();
    const SafeInsets& insets = engine.GetScreen().insets;
    // The object's parent spans the safe area, and the object's scale is 1 on every layout.
    const float unit = engine.UnitPixels();
    const auto units = [unit](int pixels) { return static_cast<float>(pixels) / unit; };
    GameObject().SetOffsets({-units(insets.left), -units(insets.bottom)},
                            {units(insets.right), units(insets.top)});
}

}  // namespace velmora
