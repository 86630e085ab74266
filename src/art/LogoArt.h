#pragma once

#include "art/Raster.h"

namespace velmora {

/// The splash picture: the four aces fanned out over a soft golden glow, on transparent.
class LogoArt {
public:
    static void Paint(Raster& raster);
};

}  // namespace velmora
