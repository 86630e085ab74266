/*
 * Plays each effect through one private step that cuts what its source is playing, checks the
 * setting and only then starts the new clip.
 */
#include "cards/SoundManagerScript.h"

#include "cards/PreferenceKeys.h"
#include "platform/Engine.h"

namespace velmora {

void SoundManagerScript::PlayOn(AudioSource& source, const AudioClip& clip) {
    if (source.IsPlaying()) source.Stop();
    // A setting not yet stored counts as on, through the default of 1.
    if (GetEngine().Store().GetInt(PreferenceKeys::SOUNDS, 1) != 1) return;
    source.clip = clip;
    source.Play();
}

void SoundManagerScript::PlayClickSound() {
    PlayOn(*SoundSource, ClickSFX);
}

void SoundManagerScript::PlayCardSwapping() {
    PlayOn(*SoundSource, SwapSFX);
}

void SoundManagerScript::PlayCardReveal() {
    PlayOn(*SoundSource, GetEngine().Random().Range(0, 2) == 1 ? PlacedSFX1 : PlacedSFX2);
}

void SoundManagerScript::PlayDistribute() {
    PlayOn(*DistSource, DistSFX);
}

void SoundManagerScript::StopDistribute() {
    // Does not look at the setting, so a riffle begun before sounds were turned off can still be
    // stopped.
    if (DistSource->IsPlaying()) DistSource->Stop();
}

}  // namespace velmora
