/*
 * Connects the art generators to the table of callbacks a back-end draws and plays from. The
 * lambdas capture nothing and only pass their arguments on, so each call can build a new table,
 * while all texts share one rasteriser.
 */
#include "app/GameArt.h"

#include "art/FontRasterizer.h"
#include "art/PictureArt.h"
#include "art/SoundSynth.h"

namespace velmora {

ArtCallbacks GameArt::Callbacks() {
    return ArtCallbacks{
        .renderPicture = [](const std::string& name, int w, int h,
                            Image& out) { return PictureArt::Render(name, w, h, out); },
        .renderText =
            [](const TextData& text, int w, int h, float pixelHeight) {
                return FontRasterizer::Shared().RenderTextBox(text, w, h, pixelHeight);
            },
        .synthesizeSound = [](const std::string& name,
                              PcmBuffer& out) { return SoundSynth::Synthesize(name, out); },
        .isPlainWhite = [](const std::string& name) { return PictureArt::IsPlainWhite(name); },
    };
}

}  // namespace velmora
