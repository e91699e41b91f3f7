#pragma once
// JSON that comes from outside the game (server replies, remote settings,
// replies of the native side, saved files) is parsed here. Nesting deeper
// than a limit is refused: copying, printing or comparing a tree recurses
// once per level, so a deep enough document would overflow the stack.
#include <stdexcept>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace host {

inline constexpr int kOutsideJsonMaxDepth = 100;

// Thrown for a document nested deeper than the limit.
class JsonTooDeep : public std::runtime_error {
 public:
  explicit JsonTooDeep(int maxDepth);
};

// The parsed document. Throws nlohmann's parse_error when text is not JSON and
// JsonTooDeep when it nests arrays and objects more than maxDepth deep; the
// caller logs what it catches.
nlohmann::ordered_json ParseOutsideJson(std::string_view text, int maxDepth = kOutsideJsonMaxDepth);

// As above, but a discarded value in both cases; a document that is too deep
// is logged as an error naming `what` (where the text came from).
nlohmann::ordered_json ParseOutsideJsonOrDiscarded(std::string_view text, std::string_view what,
                                                   int maxDepth = kOutsideJsonMaxDepth);

}  // namespace host
