#include "host/audio/audio_tweens.h"

#include "host/tween/value_tweens.h"

namespace host::audio {

tween::Tween FadeVolume(AudioSource& source, float to, float duration) {
  AudioSource* s = &source;  // the tween runs only while the source lives
  return tween::To<float>(
      s, [s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, to, duration);
}

}  // namespace host::audio
