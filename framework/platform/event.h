#pragma once
// A multicast callback list. Subscribe hands back an id that Unsubscribe takes;
// raising calls the handlers subscribed at that moment, in subscription
// order, so a handler may subscribe or unsubscribe (itself or others) while
// the event runs. Raising an empty list does nothing.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;  // 0 is never handed out

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Id Subscribe(Handler handler) {
    Id id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  // False when id is not subscribed (already removed, or 0).
  bool Unsubscribe(Id id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->first == id) {
        handlers_.erase(it);
        return true;
      }
    }
    return false;
  }
  bool IsSubscribed(Id id) const {
    for (const auto& h : handlers_)
      if (h.first == id) return true;
    return false;
  }
  std::size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (auto& h : snapshot) h.second(args...);
  }

 private:
  std::vector<std::pair<Id, Handler>> handlers_;
  Id nextId_ = 1;
};
