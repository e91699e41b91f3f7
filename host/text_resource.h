#pragma once
// Text resources by path, as the game names them ("Config/Levels",
// "Data/prices"): the file <assets>/<path>.txt or <assets>/<path>.json.
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The text of the resource, or nothing (and a log line naming the path) when
// no such file exists. Paths that leave the assets folder are refused.
std::optional<std::string> LoadText(std::string_view path);

// The same, without the log line: for callers that try several names.
std::optional<std::string> TryLoadText(std::string_view path);

}  // namespace host
