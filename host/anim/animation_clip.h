#pragma once
// An animation clip: key frames of named properties of the object that plays
// it and of its descendants, read from JSON (an inline clip of a controller,
// or the file <assets>/<path>.anim):
//   {"name": "UIStop", "length": 0.5, "loop": false,
//    "tracks": [
//      {"path": "Frame", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
//      {"path": "", "property": "active", "keys": [[0, true], [0.5, false]]},
//      {"path": "Frame", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [0.8, 0.8, 1]]]},
//      {"path": "Icon", "property": "sprite", "keys": [[0, "a"], [0.25, "b"]]}]}
// "path" is a child path from the playing object ("" for the object itself);
// "property" one of AnimatedProperties. A key is [time, value]: a bool, a
// number, [x, y], [x, y, z] or a text. Numbers and vectors are interpolated
// linearly ("step": true holds each key instead); flags and texts hold each
// key until the next. Before the first key the first key's value applies.
// "length" defaults to the last key's time.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/anim/animated_property.h"
#include "host/resources.h"

namespace host::anim {

struct AnimationTrack {
  struct Key {
    float time;
    AnimValue value;
  };
  std::string path;
  std::string property;
  bool step = false;
  std::vector<Key> keys;  // by time

  AnimValue Sample(float time) const;
  // True when there are keys and every one holds a T.
  template <class T>
  bool KeysHold() const {
    if (keys.empty()) return false;
    for (const auto& k : keys)
      if (!std::holds_alternative<T>(k.value)) return false;
    return true;
  }
  // Sample for a track whose keys all hold a T (KeysHold<T>()), without the
  // value's wrapper: the same value.
  template <class T>
  T SampleAs(float time) const {
    const Between at = Around(time);
    const T& a = std::get<T>(at.from->value);
    return at.from == at.to ? a : Lerp(a, std::get<T>(at.to->value), at.f);
  }

 private:
  // The keys a time falls between and the fraction of the way from one to
  // the other; one key (from == to) before the first, after the last and
  // on a step track. There are keys.
  struct Between {
    const Key* from;
    const Key* to;
    float f;
  };
  Between Around(float time) const {
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0};
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key* prev = &*(next - 1);
    if (step) return {prev, prev, 0};
    float span = next->time - prev->time;
    return {prev, &*next, span > 0 ? (time - prev->time) / span : 1};
  }
};

class AnimationClip : public Resource {
 public:
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  // Null (and a log line naming source) when json is no clip; bad tracks
  // and keys are logged and left out.
  static std::shared_ptr<AnimationClip> FromJson(const Json& json, const std::string& source);
};

}  // namespace host::anim
