#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

// base / relative, normalised, or nothing when the result would lie outside
// base (an absolute relative part, or ".." climbing out) or the name holds a
// NUL byte.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& base,
                                                   std::string_view relative);

}  // namespace host
