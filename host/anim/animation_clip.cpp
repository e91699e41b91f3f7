/*
 * Turns clip JSON into tracks of key frames and reads values back out of them at a given time.
 * FromJson sets up what sampling relies on: a track it keeps has at least one key, its keys are in
 * time order and they all hold one kind of value.
 */
#include "host/anim/animation_clip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "host/log.h"

namespace host::anim {
namespace {

std::optional<AnimValue> ParseValue(const Json& v) {
  if (v.is_boolean()) return AnimValue(v.get<bool>());
  if (v.is_number()) return AnimValue(v.get<float>());
  if (v.is_string()) return AnimValue(v.get<std::string>());
  // An empty array passes all_of too, but has neither accepted size and so ends as nullopt.
  if (v.is_array() &&
      std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); })) {
    if (v.size() == 2) return AnimValue(Vec2(v[0].get<float>(), v[1].get<float>()));
    if (v.size() == 3)
      return AnimValue(Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>()));
  }
  return std::nullopt;
}

}  // namespace

AnimValue AnimationTrack::Sample(float time) const {
  // Around reads the first and last key, so an empty track has to return before it is called.
  if (keys.empty()) return AnimValue();
  const Between at = Around(time);
  // Flags and texts hold the earlier key until the next one is reached.
  const AnimValue& a = at.from->value;
  if (at.from == at.to || std::holds_alternative<bool>(a) || std::holds_alternative<std::string>(a))
    return a;
  return Blend(a, at.to->value, at.f);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json,
                                                       const std::string& source) {
  if (!json.is_object()) {
    Log::Error("animation clip is not a JSON object: " + source);
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = json.value("name", source);
  clip->loop = json.value("loop", false);
  float lastKey = 0;
  for (const auto& t : json.value("tracks", Json::array())) {
    AnimationTrack track;
    track.path = t.value("path", "");
    track.property = t.value("property", "");
    track.step = t.value("step", false);
    if (track.property.empty()) {
      Log::Warning("animation clip " + source + ": a track without a property is left out");
      continue;
    }
    for (const auto& k : t.value("keys", Json::array())) {
      std::optional<AnimValue> value;
      if (k.is_array() && k.size() == 2 && k[0].is_number()) value = ParseValue(k[1]);
      if (!value) {
        Log::Warning("animation clip " + source + ": bad key of " + track.property + " left out");
        continue;
      }
      // The first kept key fixes the kind of the track: after [0, 1] a key [0.5, true] is dropped,
      // because neighbouring keys get blended with each other.
      if (!track.keys.empty() && track.keys.front().value.index() != value->index()) {
        Log::Warning("animation clip " + source + ": key of another kind in " + track.property);
        continue;
      }
      track.keys.push_back({std::max(k[0].get<float>(), 0.0f), std::move(*value)});
    }
    if (track.keys.empty()) continue;
    // The sort is stable, so keys at the same time keep their JSON order: with b and then c at 0.5
    // in mid-track, values run towards b and jump to c at 0.5.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    lastKey = std::max(lastKey, track.keys.back().time);
    clip->tracks.push_back(std::move(track));
  }
  clip->length = std::max(json.value("length", lastKey), 0.0f);
  return clip;
}

}  // namespace host::anim
