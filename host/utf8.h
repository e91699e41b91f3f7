#pragma once
// UTF-8 checks for text that comes from outside (the save file, the system's
// locale and host name, native replies) before it reaches JSON, which
// refuses anything else.
#include <string>
#include <string_view>

namespace host {

bool IsValidUtf8(std::string_view text);
// The text with every invalid byte sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace host
