/*
 * Owns the backend of one engine and keeps its sources' delayed starts moving. The backend is
 * chosen once, in the constructor, so a factory has to be installed before the system is first
 * asked for.
 */
#include "host/audio/audio_system.h"

#include <algorithm>

#include "host/audio/audio_source.h"
#include "host/audio/headless_audio_backend.h"
#include "host/engine.h"

namespace host::audio {
namespace {

// The engine's backend factory, a service of its own so that it can be
// installed before the audio system is made.
struct BackendFactoryService {
  AudioSystem::BackendFactory make;
};

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  if (auto* factory = engine.FindService<BackendFactoryService>(); factory && factory->make)
    backend_ = factory->make();
  // Covers both a missing factory and one that returns null, so backend_ is set from here on.
  if (!backend_) backend_ = std::make_unique<HeadlessAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current(bool create) {
  return RunningService<AudioSystem>(create);
}

void AudioSystem::SetBackendFactory(Engine& engine, BackendFactory factory) {
  engine.Service<BackendFactoryService>().make = std::move(factory);
}

HeadlessAudioBackend* AudioSystem::headless() {
  return dynamic_cast<HeadlessAudioBackend*>(backend_.get());
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterVolume(master_);
}

void AudioSystem::Add(AudioSource* source) {
  sources_.emplace_back(source);
}

void AudioSystem::Update() {
  float dt = engine_.unscaledDeltaTime();
  // The backend moves first: a delayed start already includes its share of this frame, and
  // advancing the voice afterwards would count that time twice.
  backend_->Update(dt);
  ForEachLive(sources_, [dt](AudioSource& s) { s.CountDownDelay(dt); });
}

float MasterVolume() {
  // Reading the volume does not create an audio system; setting it may.
  auto* s = AudioSystem::Current(false);
  return s ? s->masterVolume() : 1;
}

void SetMasterVolume(float volume) {
  if (auto* s = AudioSystem::Current()) s->SetMasterVolume(volume);
}

}  // namespace host::audio
