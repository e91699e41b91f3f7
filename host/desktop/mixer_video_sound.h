#pragma once
// A video's own sound on SDL_mixer: one mixer channel kept for videos, so the
// game's sounds never take it or stop it.
#include <memory>

#include "host/desktop/mixer_audio_backend.h"
#include "host/video/video_sound.h"

namespace host::desktop {

// Outputs on the open device; the factory gives null when the mixer does not
// play 16-bit samples.
video::VideoSoundFactory MixerVideoSoundFactory(std::shared_ptr<MixerDevice> device);

}  // namespace host::desktop
