#pragma once

#include "platform/Component.h"

namespace velmora {

class Canvas;

/// Watches the device's physical orientation and switches the layout between portrait and
/// landscape: the cover panel hides the turn, the canvas takes the new reference resolution,
/// and everything is laid out again. Flat and upside-down readings change nothing.
class OrientationDetector : public Component {
public:
    Canvas* canvas = nullptr;
    bool isChanged = false;
    int Orient = 0;

    void OnEnable() override;
    void Update() override;
    void DetectChange();

private:
    Routine SetCanvasResolution();
    RoutineId _resolutionRoutine = 0;
};

}  // namespace velmora
