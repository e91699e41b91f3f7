#pragma once
// The rows of one table by key, in the order the records stand in the text.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <typename Row>
class ConfigRowMap {
 public:
  using Ptr = std::shared_ptr<const Row>;
  using Entry = std::pair<std::string, Ptr>;

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& front() const { return entries_.front(); }

  // The row of a key, or null.
  Ptr Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].second;
  }
  bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
  // 0-based position of a key in text order, or -1.
  int PositionOf(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? -1 : static_cast<int>(it->second);
  }

  // Adds a row; false (and nothing added) when the key is already there.
  bool Insert(std::string key, Ptr row) {
    if (Contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(row));
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

 private:
  std::vector<Entry> entries_;
  std::map<std::string, size_t, std::less<>> index_;
};
