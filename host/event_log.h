#pragma once
// A journal of what the game did that a person or a test may want to follow:
// analytics events, native calls, scene loads, popups shown and hidden, sounds
// played and preference keys written. Emitting costs nothing while nobody
// listens; the game's --events file and script runner listen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

struct HostEvent {
  std::int64_t frame = 0;
  double time = 0;   // unscaled seconds since start
  std::string kind;  // "analytics", "native", "scene", "popup", "sound", "pref"
  std::string name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

class EventLog {
 public:
  using Listener = std::function<void(const HostEvent&)>;

  void Emit(std::string kind, std::string name,
            nlohmann::ordered_json params = nlohmann::ordered_json::object());
  int Listen(Listener listener);
  void Unlisten(int id);
  bool listening() const { return !listeners_.empty(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace host
