#pragma once
// Turning the program's UTF-8 text into the bytes of another encoding, for
// digests and ciphers that work on bytes.
#include <cstdint>
#include <string_view>
#include <vector>

enum class TextEncoding { UTF8, ASCII, UTF16LE, UTF16BE, UTF32LE };

namespace utils_text {

// Malformed UTF-8 sequences count as U+FFFD; ASCII writes '?' for every code
// point above 127.
std::vector<uint8_t> Encode(std::string_view utf8, TextEncoding encoding);

}  // namespace utils_text
