#pragma once
// Writes a level file whole or not at all: the text goes to a temporary
// file beside the target, which is then renamed over it, so an old level
// is never left half overwritten.
#include <filesystem>
#include <string>

namespace level_file_writer {

// False with the reason in error; the target is then unchanged.
bool Write(const std::filesystem::path& file, const std::string& text, std::string& error);

}  // namespace level_file_writer
