/*
 * Registers the audio types and the clip loader once per process, however many engines or sources
 * ask; the flag is set first, so a nested call returns at once.
 */
#include "host/audio/register.h"

#include "host/audio/audio_clip.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_source.h"
#include "host/resources.h"

namespace host::audio {

void RegisterAudioComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<AudioSource, AudioListener>();
  Resources::RegisterLoader("audio clip", [](const std::string& path) -> std::shared_ptr<Resource> {
    return AudioClip::FromAssets(path);
  });
}

}  // namespace host::audio
