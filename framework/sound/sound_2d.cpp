/*
 * Plays music and effects through audio sources added to the player's own game object. Everything
 * shared sits in State: the current player, the music source, the map from id to effect source,
 * the pool of effect sources and the cached mute switches. OnWake has to run before anything can
 * play, since it sets the instance that Player checks. PlayEffect fills the id map, OnFrame
 * removes the ids whose sound has ended, and the sources stay in the pool for reuse. When the
 * current player is destroyed the whole State is reset.
 */
#include "framework/sound/sound_2d.h"

#include "framework/archive.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_tweens.h"
#include "host/audio/register.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/tween/tween_manager.h"

using host::audio::AudioSource;

namespace {

// Fade-outs of at most this many seconds are skipped: the music stops at once.
constexpr float kMinFade = 0.01f;
constexpr const char* kEffectMuteKey = "IsSoundEffectMute";
constexpr const char* kBackgroundMuteKey = "IsBackgroundMute";

}  // namespace

Sound2D::State& Sound2D::state() {
  if (auto* engine = host::Engine::Instance()) return engine->Service<State>();
  static State detached;  // without a running engine: nothing plays
  return detached;
}

Sound2D* Sound2D::Player(const char* operation) {
  if (!state()._instance)
    host::Log::Error(std::string("Sound2D::") + operation + ": no sound player");
  return state()._instance;
}

// Needs a live player: callers check Player first, because the instance is used here without a
// test.
AudioSource* Sound2D::AddSource() {
  auto* source = state()._instance->gameObject()->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

bool Sound2D::IsSoundEffectMute() {
  // The archive is read once; afterwards the cached value answers until the setter or a reset of
  // the state changes it.
  if (state().sFirstReadSoundEffectMute) {
    state().sIsSoundEffectMute = Archive::GetBool(kEffectMuteKey, false);
    state().sFirstReadSoundEffectMute = false;
  }
  return state().sIsSoundEffectMute;
}

void Sound2D::SetIsSoundEffectMute(bool mute) {
  Archive::SetBool(kEffectMuteKey, mute);
  Archive::Save();
  state().sIsSoundEffectMute = mute;
  state().sFirstReadSoundEffectMute = false;
  // Goes over the pool, not the id map, so idle sources are switched as well.
  for (auto& s : state().sAudioEffectSourceBuffer)
    if (s) s->SetMute(mute);
}

bool Sound2D::IsBackgroundMute() {
  if (state().sFirstReadBackgroundMute) {
    state().sIsBackgroundMute = Archive::GetBool(kBackgroundMuteKey, false);
    state().sFirstReadBackgroundMute = false;
  }
  return state().sIsBackgroundMute;
}

void Sound2D::SetIsBackgroundMute(bool mute) {
  Archive::SetBool(kBackgroundMuteKey, mute);
  Archive::Save();
  state().sIsBackgroundMute = mute;
  state().sFirstReadBackgroundMute = false;
  if (state().sAudioBackgroundSource) state().sAudioBackgroundSource->SetMute(mute);
}

void Sound2D::PlayBackground(const std::string& clipResName, float volume, float fadeInDuration,
                             float lastFadeoutDuration) {
  // Compares the path of the current piece. StopBackground clears that path, so the same clip can
  // start again after a stop.
  if (clipResName == state().sLastClipResName) return;
  if (!Player("PlayBackground")) return;
  StopBackground(lastFadeoutDuration);
  // Has to follow StopBackground, which clears the name; set earlier, it would be lost and a
  // repeated call would restart the music.
  state().sLastClipResName = clipResName;
  auto* source = AddSource();
  state().sAudioBackgroundSource = source;
  source->SetClip(LoadAudioClip(clipResName));
  source->SetLoop(true);
  source->SetMute(IsBackgroundMute());
  source->SetVolume(0);
  host::audio::FadeVolume(*source, volume, fadeInDuration).SetUnscaled();
  source->Play();
}

void Sound2D::StopBackground(float fadeoutDuration) {
  if (auto* source = state().sAudioBackgroundSource.get()) {
    if (fadeoutDuration > kMinFade) {
      // Ends a fade-in that may still be running, so that two tweens don't both drive the volume.
      host::tween::KillTarget(source);
      host::audio::FadeVolume(*source, 0, fadeoutDuration).SetUnscaled().OnComplete([source] {
        host::GameObject::Destroy(source);  // runs only while the source lives
      });
    } else {
      source->Stop();
      host::GameObject::Destroy(source);
    }
  }
  // The slot is freed at once, even while the old piece is still fading; the tween holds its own
  // pointer to that source. This lets PlayBackground put the next piece here straight away.
  state().sAudioBackgroundSource.reset();
  state().sLastClipResName.clear();
}

int Sound2D::PlayEffect(const std::string& clipResName, bool isLoop, float delay, float volume) {
  if (!Player("PlayEffect")) return 0;
  int id = ++state().sAutomaticId;
  AudioSource* source = nullptr;
  // Takes the first idle source in pool order. One that is waiting out a delay counts as playing
  // and is passed over, and so are handles whose source is gone.
  for (auto& s : state().sAudioEffectSourceBuffer)
    if (s && !s->isPlaying()) {
      source = s.get();
      break;
    }
  if (source) {
    // Ids of effects that ended on this source must not reach the new one.
    std::erase_if(state().sAudioEffectSources, [source](auto& e) { return e.second == source; });
  } else {
    source = AddSource();
    state().sAudioEffectSourceBuffer.emplace_back(source);
  }
  state().sAudioEffectSources[id] = source;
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
  auto it = state().sAudioEffectSources.find(id);
  if (it == state().sAudioEffectSources.end()) return;
  if (it->second) it->second->Stop();
  // Only the id goes; the source stays in the pool, idle and ready for the next effect.
  state().sAudioEffectSources.erase(it);
}

void Sound2D::StopAllEffect() {
  for (auto& [id, s] : state().sAudioEffectSources)
    if (s) s->Stop();
  state().sAudioEffectSources.clear();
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
  auto it = state().sAudioEffectSources.find(id);
  return it == state().sAudioEffectSources.end() ? nullptr : it->second.get();
}

std::shared_ptr<const host::audio::AudioClip> Sound2D::LoadAudioClip(
    const std::string& clipResName) {
  if (loadAudioClip) return loadAudioClip(clipResName);
  host::audio::RegisterAudioComponents();
  return host::Resources::Load<host::audio::AudioClip>(clipResName);
}

void Sound2D::OnWake() {
  state()._instance = this;
  if (!gameObject()->GetComponent<host::audio::AudioListener>())
    gameObject()->AddComponent<host::audio::AudioListener>();
}

void Sound2D::OnFrame() {
  if (state().sAudioEffectSources.empty()) return;
  // Ids are collected first and erased afterwards, because erasing the current entry inside the
  // loop would invalidate its iterator.
  for (auto& [id, s] : state().sAudioEffectSources)
    if (!s || !s->isPlaying()) mWaitRemoveList.push_back(id);
  for (int id : mWaitRemoveList) state().sAudioEffectSources.erase(id);
  mWaitRemoveList.clear();
}

void Sound2D::OnDestroyed() {
  // Only the current player may reset the state; a replaced one leaves its successor's sounds
  // alone. The reset also brings back the first-read flags, so the mute switches are read from the
  // archive again.
  if (state()._instance != this) return;
  // The run's player is gone: so is everything it played.
  state() = State{};
}
