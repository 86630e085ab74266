#pragma once

#include "platform/backend/ArtCallbacks.h"

namespace velmora {

/// The game's art as a back-end asks for it: pictures from PictureArt, texts from the shared
/// font rasteriser, sounds from SoundSynth.
class GameArt {
public:
    static ArtCallbacks Callbacks();
};

}  // namespace velmora
