#include "framework/sound/sound_2d.h"

#include "framework/archive.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_tweens.h"
#include "host/audio/register.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/tween/tween_manager.h"

using host::audio::AudioSource;

namespace {

constexpr float kMinFade = 0.01f;
constexpr const char* kEffectMuteKey = "IsSoundEffectMute";
constexpr const char* kBackgroundMuteKey = "IsBackgroundMute";

}  // namespace

Sound2D* Sound2D::Player(const char* operation) {
  if (!_instance) host::Log::Error(std::string("Sound2D::") + operation + ": no sound player");
  return _instance;
}

AudioSource* Sound2D::AddSource() {
  auto* source = _instance->gameObject()->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

bool Sound2D::IsSoundEffectMute() {
  if (sFirstReadSoundEffectMute) {
    sIsSoundEffectMute = Archive::GetBool(kEffectMuteKey, false);
    sFirstReadSoundEffectMute = false;
  }
  return sIsSoundEffectMute;
}

void Sound2D::SetIsSoundEffectMute(bool mute) {
  Archive::SetBool(kEffectMuteKey, mute);
  Archive::Save();
  sIsSoundEffectMute = mute;
  sFirstReadSoundEffectMute = false;
  for (auto& s : sAudioEffectSourceBuffer)
    if (s) s->SetMute(mute);
}

bool Sound2D::IsBackgroundMute() {
  if (sFirstReadBackgroundMute) {
    sIsBackgroundMute = Archive::GetBool(kBackgroundMuteKey, false);
    sFirstReadBackgroundMute = false;
  }
  return sIsBackgroundMute;
}

void Sound2D::SetIsBackgroundMute(bool mute) {
  Archive::SetBool(kBackgroundMuteKey, mute);
  Archive::Save();
  sIsBackgroundMute = mute;
  sFirstReadBackgroundMute = false;
  if (sAudioBackgroundSource) sAudioBackgroundSource->SetMute(mute);
}

void Sound2D::PlayBackground(const std::string& clipResName, float volume, float fadeInDuration,
                             float lastFadeoutDuration) {
  if (clipResName == sLastClipResName) return;
  if (!Player("PlayBackground")) return;
  StopBackground(lastFadeoutDuration);
  sLastClipResName = clipResName;
  auto* source = AddSource();
  sAudioBackgroundSource = source;
  source->SetClip(LoadAudioClip(clipResName));
  source->SetLoop(true);
  source->SetMute(IsBackgroundMute());
  source->SetVolume(0);
  host::audio::FadeVolume(*source, volume, fadeInDuration).SetUnscaled();
  source->Play();
}

void Sound2D::StopBackground(float fadeoutDuration) {
  if (auto* source = sAudioBackgroundSource.get()) {
    if (fadeoutDuration > kMinFade) {
      host::tween::KillTarget(source);
      host::audio::FadeVolume(*source, 0, fadeoutDuration).SetUnscaled().OnComplete([source] {
        host::GameObject::Destroy(source);  // runs only while the source lives
      });
    } else {
      source->Stop();
      host::GameObject::Destroy(source);
    }
  }
  sAudioBackgroundSource.reset();
  sLastClipResName.clear();
}

int Sound2D::PlayEffect(const std::string& clipResName, bool isLoop, float delay, float volume) {
  if (!Player("PlayEffect")) return 0;
  int id = ++sAutomaticId;
  AudioSource* source = nullptr;
  for (auto& s : sAudioEffectSourceBuffer)
    if (s && !s->isPlaying()) {
      source = s.get();
      break;
    }
  if (source) {
    // Ids of effects that ended on this source must not reach the new one.
    std::erase_if(sAudioEffectSources, [source](auto& e) { return e.second == source; });
  } else {
    source = AddSource();
    sAudioEffectSourceBuffer.emplace_back(source);
  }
  sAudioEffectSources[id] = source;
  source->SetClip(LoadAudioClip(clipResName));
  source->SetLoop(isLoop);
  source->SetMute(IsSoundEffectMute());
  source->SetVolume(volume);
  source->SetPlayOnAwake(false);
  if (delay > 0)
    source->PlayDelayed(delay);
  else
    source->Play();
  return id;
}

void Sound2D::StopEffect(int id) {
  auto it = sAudioEffectSources.find(id);
  if (it == sAudioEffectSources.end()) return;
  if (it->second) it->second->Stop();
  sAudioEffectSources.erase(it);
}

void Sound2D::StopAllEffect() {
  for (auto& [id, s] : sAudioEffectSources)
    if (s) s->Stop();
  sAudioEffectSources.clear();
}

bool Sound2D::IsEffectPlaying(int id) {
  auto* s = QueryEffect(id);
  return s && s->isPlaying();
}

float Sound2D::GetEffectTime(int id) {
  auto* s = QueryEffect(id);
  return s ? s->time() : 0;
}

AudioSource* Sound2D::QueryEffect(int id) {
  auto it = sAudioEffectSources.find(id);
  return it == sAudioEffectSources.end() ? nullptr : it->second.get();
}

std::shared_ptr<const host::audio::AudioClip> Sound2D::LoadAudioClip(
    const std::string& clipResName) {
  if (loadAudioClip) return loadAudioClip(clipResName);
  host::audio::RegisterAudioComponents();
  return host::Resources::Load<host::audio::AudioClip>(clipResName);
}

void Sound2D::OnWake() {
  _instance = this;
  if (!gameObject()->GetComponent<host::audio::AudioListener>())
    gameObject()->AddComponent<host::audio::AudioListener>();
}

void Sound2D::OnFrame() {
  if (sAudioEffectSources.empty()) return;
  for (auto& [id, s] : sAudioEffectSources)
    if (!s || !s->isPlaying()) mWaitRemoveList.push_back(id);
  for (int id : mWaitRemoveList) sAudioEffectSources.erase(id);
  mWaitRemoveList.clear();
}

void Sound2D::OnDestroyed() {
  if (_instance != this) return;
  // The run's player is gone: so is everything it played.
  _instance = nullptr;
  sFirstReadSoundEffectMute = sFirstReadBackgroundMute = true;
  sIsSoundEffectMute = sIsBackgroundMute = false;
  sAudioBackgroundSource.reset();
  sLastClipResName.clear();
  sAudioEffectSources.clear();
  sAudioEffectSourceBuffer.clear();
  sAutomaticId = 0;
}
