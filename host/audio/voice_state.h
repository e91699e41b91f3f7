#pragma once
// What a backend keeps of one voice, whether or not anything is heard: the
// clip, the play position and the settings. Every backend keeps time through
// this, so positions, loops and ends read the same in a window and headless.
#include <algorithm>
#include <cmath>
#include <memory>

#include "host/audio/audio_clip.h"

namespace host::audio {

struct VoiceState {
  std::shared_ptr<const AudioClip> clip;
  float position = 0;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool playing = false;
  bool paused = false;

  float length() const { return clip ? clip->length : 0; }
  // Started and neither stopped, paused nor run to its end.
  bool running() const { return playing && !paused; }

  void Start(std::shared_ptr<const AudioClip> from, float at) {
    clip = std::move(from);
    position = std::clamp(at, 0.0f, length());
    playing = true;
    paused = false;
  }
  void Stop() {
    playing = false;
    paused = false;
    position = 0;
  }
  void SeekTo(float at) { position = std::clamp(at, 0.0f, length()); }

  enum class Step { Running, Looped, Ended };
  // Moves a running voice on by dt seconds: past the clip's end it wraps
  // round when looping, else it stops back at the start.
  Step Advance(float dt) {
    if (!running()) return Step::Running;
    position += dt;
    if (position < length()) return Step::Running;
    if (loop && length() > 0) {
      position = std::fmod(position, length());
      return Step::Looped;
    }
    Stop();
    return Step::Ended;
  }
};

}  // namespace host::audio
