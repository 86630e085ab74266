#pragma once

#include <vector>

#include "platform/Component.h"

namespace velmora {

class Object;

/// The game panel's furniture (the table and the counters), scaled for the screen's ratio.
class GameOrientationHandle : public Component {
public:
    std::vector<Object*> scalable;
    std::vector<Object*> txtFields;

    void AlignObjects();
    void AlignInPortrait();
    void AlignInLandscape();
    static float PortraitScale(double ratio);
    static float LandscapeScale(double ratio);

private:
    void ScaleAll(float s);
};

}  // namespace velmora
