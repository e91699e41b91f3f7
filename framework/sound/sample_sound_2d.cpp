/*
 * Translates calls made with a sound key into calls to the player, which knows only clip paths and
 * numeric ids. A play first asks the installed resolver for the clip, then hands it to Sound2D and
 * stores the returned id under the key, so that stop and query calls can find the effect again.
 * Ids kept here can outlive their effect: Sound2D drops an ended id by itself and then treats it
 * as unknown. The mute switches hold no state here and pass straight through.
 */
#include "framework/sound/sample_sound_2d.h"

#include "framework/sound/sound_2d.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/seam.h"
#include "host/time.h"

namespace {

constexpr const char* kNoResolver = "必须做一个Key转audio信息的代理！";

}  // namespace

SampleSound2D::State& SampleSound2D::state() {
  if (auto* engine = host::Engine::Instance()) return engine->Service<State>();
  static State detached;  // without a running engine
  return detached;
}

void SampleSound2D::SetKeyLookup(std::shared_ptr<SoundKeyLookup> lookup) {
  host::Seam<SoundKeyLookup>::Install(std::move(lookup));
}

SoundKeyLookup* SampleSound2D::KeyLookup() {
  return host::Seam<SoundKeyLookup>::Get();
}

bool SampleSound2D::IsSoundEffectMute() {
  return Sound2D::IsSoundEffectMute();
}
void SampleSound2D::SetIsSoundEffectMute(bool mute) {
  Sound2D::SetIsSoundEffectMute(mute);
}
bool SampleSound2D::IsBackgroundMute() {
  return Sound2D::IsBackgroundMute();
}
void SampleSound2D::SetIsBackgroundMute(bool mute) {
  Sound2D::SetIsBackgroundMute(mute);
}

void SampleSound2D::PlayBackground(const std::string& key, float fadeInDuration,
                                   float lastFadeoutDuration) {
  auto* lookup = KeyLookup();
  if (!lookup) {
    host::Log::Error(kNoResolver);
    return;
  }
  std::string clip;
  bool isLoop = false;
  float delay = 0, volume = 1;
  if (!lookup->Key2Audio(key, clip, isLoop, delay, volume)) return;
  Sound2D::PlayBackground(clip, volume, fadeInDuration, lastFadeoutDuration);
}

void SampleSound2D::StopBackground() {
  Sound2D::StopBackground();
}

void SampleSound2D::PlayEffect(const std::string& key) {
  if (key.empty()) return;
  // A new key starts at 0, an id no effect has because ids count up from 1. For a known key this
  // changes nothing, so its earlier id stays if the lookup below fails.
  state().sSoundKeys.try_emplace(key, 0);
  auto* lookup = KeyLookup();
  if (!lookup) {
    host::Log::Error(kNoResolver);
    return;
  }
  std::string clip;
  bool isLoop = false;
  float delay = 0, volume = 1;
  if (!lookup->Key2Audio(key, clip, isLoop, delay, volume)) return;
  // Overwrites the id of an earlier play. That effect plays on, but the key no longer reaches it;
  // StopAllEffect still does.
  state().sSoundKeys[key] = Sound2D::PlayEffect(clip, isLoop, delay, volume);
}

void SampleSound2D::PlayEffect(const std::string& key, bool isLoop, float delay, float volume) {
  if (key.empty()) return;
  state().sSoundKeys.try_emplace(key, 0);
  auto* lookup = KeyLookup();
  if (!lookup) {
    host::Log::Error(kNoResolver);
    return;
  }
  std::string clip;
  if (!lookup->Key2AudioNoParam(key, clip)) return;
  state().sSoundKeys[key] = Sound2D::PlayEffect(clip, isLoop, delay, volume);
}

bool SampleSound2D::PlayEffectByInterval(const std::string& key, float minInterval) {
  if (key.empty()) return false;
  float now = host::Time::time();
  // A key without an entry passes at once. With minInterval 0.5, a play at 2.0 s refuses one at
  // 2.3 s and lets one at 2.5 s through. A refused call leaves the stored time alone, so repeated
  // tries don't extend the wait.
  if (auto it = state().sLastSoundEffectPlayTime.find(key);
      it != state().sLastSoundEffectPlayTime.end() && now - it->second < minInterval)
    return false;
  state().sLastSoundEffectPlayTime[key] = now;
  PlayEffect(key);
  return true;
}

void SampleSound2D::StopEffect(const std::string& key) {
  auto it = state().sSoundKeys.find(key);
  if (it == state().sSoundKeys.end()) return;
  // The player erases from its own id map, not from this one, so the iterator is still valid for
  // the erase below.
  Sound2D::StopEffect(it->second);
  state().sSoundKeys.erase(it);
}

void SampleSound2D::StopAllEffect() {
  Sound2D::StopAllEffect();
  state().sSoundKeys.clear();
}

bool SampleSound2D::IsEffectPlaying(const std::string& key) {
  auto it = state().sSoundKeys.find(key);
  return it != state().sSoundKeys.end() && Sound2D::IsEffectPlaying(it->second);
}

float SampleSound2D::GetEffectTime(const std::string& key) {
  auto it = state().sSoundKeys.find(key);
  return it == state().sSoundKeys.end() ? 0 : Sound2D::GetEffectTime(it->second);
}

host::audio::AudioSource* SampleSound2D::QueryEffect(const std::string& key) {
  auto it = state().sSoundKeys.find(key);
  return it == state().sSoundKeys.end() ? nullptr : Sound2D::QueryEffect(it->second);
}
