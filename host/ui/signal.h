#pragma once
// A list of listeners called in the order they were added. Listeners added by
// code usually capture their owner, so a copy of a signal (a cloned
// component) starts with no listeners.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace host::ui {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    entries_.push_back(e);
    return e->id;
  }
  void RemoveListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  std::size_t listenerCount() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Listeners added while it runs wait for the next call; removed ones are skipped.
  void Invoke(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e->removed && e->fn) e->fn(args...);
  }

 private:
  struct Entry {
    int id = 0;
    Listener fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace host::ui
