#pragma once
#include "host/audio/audio_source.h"
#include "host/tween/tween.h"

namespace host::audio {

// A tween of the source's volume, bound to the source.
tween::Tween FadeVolume(AudioSource& source, float to, float duration);

}  // namespace host::audio
