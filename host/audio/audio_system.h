#pragma once
// The running engine's audio: the backend that plays (headless unless a
// factory says otherwise), the master volume, and the audio sources, whose
// delayed starts it counts down every frame in unscaled time.
#include <functional>
#include <memory>
#include <vector>

#include "host/audio/audio_backend.h"
#include "host/frame_slot.h"
#include "host/handle.h"

namespace host {
class Engine;
}

namespace host::audio {

class AudioSource;
class HeadlessAudioBackend;

class AudioSystem {
 public:
  static constexpr FrameSlot kFrameSlot = FrameSlot::Audio;
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  static AudioSystem* Current(bool create = true);

  using BackendFactory = std::function<std::unique_ptr<AudioBackend>()>;
  // How that engine's audio is played, from when its audio system is made;
  // null (and every new engine): headless.
  static void SetBackendFactory(Engine& engine, BackendFactory factory);

  AudioBackend& backend() { return *backend_; }
  // The headless backend, or null when another one plays.
  HeadlessAudioBackend* headless();

  float masterVolume() const { return master_; }
  void SetMasterVolume(float volume);

  void Add(AudioSource* source);
  void Update();

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  float master_ = 1;
  std::vector<Handle<AudioSource>> sources_;
};

// The master volume of the running engine (1 without one): every source is
// heard at its volume times this.
float MasterVolume();
void SetMasterVolume(float volume);

}  // namespace host::audio
