#pragma once

#include <string_view>

#include "art/Raster.h"
#include "platform/Vector.h"

namespace velmora {

/// White glyph icons on transparent, centred in the picture at the size of its shorter side,
/// to be tinted when drawn. "sound_waves" sits where it belongs beside "sound" in the same box.
class IconArt {
public:
    /// `icon` without its "icon/" prefix; false when unknown.
    static bool Paint(Raster& raster, std::string_view icon);
    /// Signed distance to the glyph in a unit box centred on the origin (y down); a large
    /// positive value for an unknown icon.
    static float Distance(std::string_view icon, Vector2 p);

private:
    static float Plus(Vector2 p);
    static float Undo(Vector2 p);
    static float Gear(Vector2 p);
    static float Question(Vector2 p);
    static float Speaker(Vector2 p);
    static float Waves(Vector2 p);
    static float Trophy(Vector2 p);
    static float Bars(Vector2 p);
    static float Grid(Vector2 p);
    static float Lines(Vector2 p);
    static float Cross(Vector2 p);
    static float Bulb(Vector2 p);
    static float Calendar(Vector2 p);
};

}  // namespace velmora
