#include "host/safe_path.h"

namespace host {

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& base,
                                                   std::string_view relative) {
  // The system cuts a name at a NUL byte, so what it opened would not be
  // what was checked here.
  if (relative.find('\0') != std::string_view::npos) return std::nullopt;
  std::filesystem::path rel(relative);
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  auto root = base.lexically_normal();
  auto joined = (root / rel).lexically_normal();
  auto back = joined.lexically_relative(root);
  if (back.empty() || back == "." || *back.begin() == "..") return std::nullopt;
  return joined;
}

}  // namespace host
