/*
 * Hands each emitted event, stamped with the running engine's frame and time, to the listeners
 * registered at that moment, and drops it when there are none.
 */
#include "host/event_log.h"

#include "host/engine.h"

namespace host {

void EventLog::Emit(std::string kind, std::string name, nlohmann::ordered_json params) {
  if (listeners_.empty()) return;
  HostEvent e;
  if (auto* engine = Engine::Instance()) {
    e.frame = engine->frameCount();
    e.time = engine->realtimeSinceStartup();
  }
  e.kind = std::move(kind);
  e.name = std::move(name);
  e.params = std::move(params);
  // A listener removed by an earlier one during this delivery still gets this event.
  auto copy = listeners_;  // a listener may stop listening
  for (auto& [id, l] : copy) l(e);
}

int EventLog::Listen(Listener listener) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void EventLog::Unlisten(int id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

}  // namespace host
