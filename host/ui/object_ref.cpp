/*
 * Keeps a reference as a relative path where one can be made, and otherwise as a handle to the
 * target. Set chooses between the two through RelativePath, and Get turns a path back into an
 * object through Resolve, remembering the result for the owner that asked. Get prefers the handle,
 * so both setters clear the old state first.
 */
#include "host/ui/object_ref.h"

#include <string_view>
#include <vector>

namespace host::ui {

void ObjectRef::Set(GameObject* target, const GameObject* owner) {
  Clear();
  if (!target) return;
  if (auto rel = owner ? RelativePath(owner, target) : std::nullopt) {
    path_ = *rel;
    hasPath_ = true;
  } else {
    fixed_ = target;
  }
  cached_ = target;
  cachedFrom_ = owner;
}

void ObjectRef::SetPath(std::string path) {
  Clear();
  path_ = std::move(path);
  hasPath_ = true;
}

void ObjectRef::Clear() {
  path_.clear();
  hasPath_ = false;
  fixed_.reset();
  cached_.reset();
  cachedFrom_ = nullptr;
}

GameObject* ObjectRef::Get(const GameObject* owner) const {
  if (fixed_) return fixed_.get();
  if (!hasPath_ || !owner) return nullptr;
  // The cached object counts only for the owner it was found from. A failed lookup caches null, so
  // the next call searches again and can find an object added since.
  if (cachedFrom_ == owner)
    if (auto* c = cached_.get()) return c;
  auto* found = Resolve(owner, path_);
  cached_ = found;
  cachedFrom_ = owner;
  return found;
}

GameObject* ObjectRef::Resolve(const GameObject* from, const std::string& path) {
  const GameObject* at = from;
  std::size_t i = 0;
  // The bound includes path.size() so that the last part is read. Empty parts are skipped, so ""
  // returns the start itself, and a step that finds nothing ends the walk with null.
  while (at && i <= path.size()) {
    auto slash = path.find('/', i);
    if (slash == std::string::npos) slash = path.size();
    auto part = std::string_view(path).substr(i, slash - i);
    i = slash + 1;
    if (part.empty() || part == ".") continue;
    at = part == ".." ? at->parent() : at->Find(part);
  }
  return const_cast<GameObject*>(at);
}

std::optional<std::string> ObjectRef::RelativePath(const GameObject* from, const GameObject* to) {
  std::vector<const GameObject*> up;
  for (auto* p = from; p; p = p->parent()) up.push_back(p);
  std::vector<const GameObject*> down;
  for (auto* p = to; p; p = p->parent()) {
    // The first match is the nearest common ancestor, k steps above the start. From P/A to P/B/C
    // that is P with k = 1, which gives "../B/C".
    for (std::size_t k = 0; k < up.size(); ++k) {
      if (up[k] != p) continue;
      std::string out;
      for (std::size_t n = 0; n < k; ++n) out += out.empty() ? ".." : "/..";
      for (auto it = down.rbegin(); it != down.rend(); ++it) {
        // A name shared by an earlier sibling would resolve to that sibling.
        auto* parent = (*it)->parent();
        for (auto& ch : parent->children()) {
          if (ch.get() == *it) break;
          if (ch->name() == (*it)->name()) return std::nullopt;
        }
        if (!out.empty()) out += "/";
        out += (*it)->name();
      }
      return out;
    }
    down.push_back(p);
  }
  return std::nullopt;
}

}  // namespace host::ui
