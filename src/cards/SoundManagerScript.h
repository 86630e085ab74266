#pragma once

#include <memory>

#include "platform/AudioDevice.h"
#include "platform/Component.h"

namespace velmora {

/// The game's sound effects on two sources: clicks, moves and placings share SoundSource (a new
/// one cuts the one before); the deal's riffle runs on DistSource beside them. Every play
/// obeys "Sounds" (1 on); a sound still running is cut even when sound is off.
class SoundManagerScript : public Component {
public:
    std::unique_ptr<AudioSource> SoundSource;
    std::unique_ptr<AudioSource> DistSource;
    AudioClip ClickSFX;
    AudioClip SwapSFX;
    AudioClip DistSFX;
    AudioClip PlacedSFX1;
    AudioClip PlacedSFX2;

    void PlayClickSound();
    void PlayCardSwapping();
    void PlayCardReveal();
    void PlayDistribute();
    void StopDistribute();

private:
    void PlayOn(AudioSource& source, const AudioClip& clip);
};

}  // namespace velmora
