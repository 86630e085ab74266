#pragma once

#include "platform/Component.h"

namespace velmora {

class Canvas;

/// Watches the device's physical orientation and switches the layout between portrait and
/// landscape: the cover panel hides the turn, the canvas takes the new reference resolution,
/// and everything is laid out again. Flat and upside-down readings change nothing. Any other
/// change of the screen's size lays everything out again at once.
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
    /// Lays the whole screen out for its present size and remembers that size.
    void Relayout();
    /// A window, a fold or a split screen changed the screen's size without a turn.
    bool ResizedSinceLayout() const;

    RoutineId _resolutionRoutine = 0;
    int _laidOutWidth = 0;
    int _laidOutHeight = 0;
};

}  // namespace velmora
