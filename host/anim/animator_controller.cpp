/*
 * Builds a controller from JSON and resolves every name in it, so that playback works with state
 * indices and clip pointers. Inline clips are read first, then each layer reads its states, its
 * default and its transitions in that order, since the later parts look up the earlier ones.
 * Faulty states and transitions are dropped with a warning, while a layer left without states is
 * dropped whole, and a controller without layers becomes null.
 */
#include "host/anim/animator_controller.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "host/log.h"

namespace host::anim {
namespace {

std::optional<AnimatorLayer> ParseLayer(
    const Json& j, std::string name,
    const std::map<std::string, std::shared_ptr<AnimationClip>>& inlineClips,
    const std::string& source) {
  AnimatorLayer layer;
  layer.name = std::move(name);
  for (const auto& s : j.value("states", Json::array())) {
    AnimatorState state;
    // A plain string is short for a state with that name, no clip and speed 1.
    state.name = s.is_string() ? s.get<std::string>() : s.value("name", "");
    if (state.name.empty()) {
      Log::Warning("animator controller " + source + ": a state without a name is left out");
      continue;
    }
    if (s.is_object()) {
      state.speed = s.value("speed", 1.0f);
      std::string clipName = s.value("clip", "");
      // Inline clips take precedence over a resource of the same name.
      if (auto it = inlineClips.find(clipName); it != inlineClips.end()) {
        state.clip = it->second;
      } else if (!clipName.empty()) {
        state.clip = Resources::Load<AnimationClip>(clipName);
        if (!state.clip)
          Log::Error("animator controller " + source + ": no animation clip " + clipName +
                     " for state " + state.name);
      }
    }
    state.shortNameHash = StringToHash(state.name);
    state.fullPathHash = StringToHash(layer.name + "." + state.name);
    layer.states.push_back(std::move(state));
  }
  if (layer.states.empty()) {
    Log::Error("animator controller " + source + ": layer " + layer.name + " has no state");
    return std::nullopt;
  }
  std::string def = j.value("default", "");
  // An unknown default falls back to the first state, so defaultState is a valid index in any
  // layer returned.
  layer.defaultState = def.empty() ? 0 : std::max(layer.FindState(def), 0);
  if (!def.empty() && layer.FindState(def) < 0)
    Log::Warning("animator controller " + source + ": no default state " + def);

  for (const auto& t : j.value("transitions", Json::array())) {
    AnimatorTransition tr;
    std::string from = t.value("from", "any");
    std::string to = t.value("to", "");
    tr.from = from == "any" ? -1 : layer.FindState(from);
    tr.to = layer.FindState(to);
    // FindState also gives -1 for an unknown name, which would read as "any"; comparing the text
    // keeps a misspelt "from" from applying to every state.
    if ((from != "any" && tr.from < 0) || tr.to < 0) {
      Log::Warning("animator controller " + source + ": transition " + from + " -> " + to +
                   " names no state and is left out");
      continue;
    }
    tr.trigger = t.value("trigger", "");
    if (t.contains("exitTime") && t["exitTime"].is_number())
      tr.exitTime = t["exitTime"].get<float>();
    // Without this a transition with no condition would fire on the first step in its source
    // state.
    if (tr.trigger.empty() && !tr.exitTime) tr.exitTime = 1.0f;
    tr.duration = std::max(t.value("duration", 0.0f), 0.0f);
    tr.offset = std::clamp(t.value("offset", 0.0f), 0.0f, 1.0f);
    tr.canTransitionToSelf = t.value("canTransitionToSelf", true);
    layer.transitions.push_back(std::move(tr));
  }
  // Transitions from any state are checked first.
  std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                        [](const AnimatorTransition& t) { return t.from < 0; });
  return layer;
}

}  // namespace

int AnimatorLayer::FindState(std::string_view n) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    const auto& s = states[i].name;
    if (s == n) return static_cast<int>(i);
    // Compares in place instead of joining the strings. "Base Layer.play" fits a length of 10 + 1
    // + 4 = 15, and the length test also keeps the index of the dot within n. If names repeat, the
    // first state wins.
    if (n.size() == name.size() + 1 + s.size() && n.substr(0, name.size()) == name &&
        n[name.size()] == '.' && n.substr(name.size() + 1) == s)
      return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json,
                                                                 const std::string& source) {
  if (!json.is_object()) {
    Log::Error("animator controller is not a JSON object: " + source);
    return nullptr;
  }
  std::map<std::string, std::shared_ptr<AnimationClip>> inlineClips;
  // Of clips with the same name the last one stays. Clips without a name all take source as
  // theirs, so they replace each other too.
  for (const auto& c : json.value("clips", Json::array()))
    if (auto clip = AnimationClip::FromJson(c, source)) inlineClips[clip->name] = clip;

  auto controller = std::make_shared<AnimatorController>();
  if (json.contains("layers")) {
    int index = 0;
    for (const auto& l : json["layers"]) {
      std::string name =
          l.value("name", index == 0 ? "Base Layer" : "Layer " + std::to_string(index));
      // Counted before parsing, so a dropped layer still uses up its number: the third entry is
      // "Layer 2" by default either way.
      ++index;
      if (auto layer = ParseLayer(l, name, inlineClips, source))
        controller->layers.push_back(std::move(*layer));
    }
  } else if (auto layer = ParseLayer(json, "Base Layer", inlineClips, source)) {
    controller->layers.push_back(std::move(*layer));
  }
  if (controller->layers.empty()) return nullptr;
  // Clips are compared by pointer, so one shared by several states is listed, and later bound by
  // the animator, once.
  for (const auto& layer : controller->layers)
    for (const auto& state : layer.states)
      if (state.clip && std::find(controller->clips.begin(), controller->clips.end(), state.clip) ==
                            controller->clips.end())
        controller->clips.push_back(state.clip);
  return controller;
}

int StringToHash(std::string_view text) {
  std::uint32_t h = 2166136261u;
  // Reading bytes as unsigned keeps non-ASCII text from being sign-extended, which would make the
  // hash depend on the platform's char. The result may be negative as an int.
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace host::anim
