#pragma once
// Locale-independent parsing shared by the text helpers. Every parser throws
// std::invalid_argument naming the text when it is not a number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace utils_text {

std::vector<std::string_view> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);
// A decimal float, surrounding white space and a leading '+' allowed.
float ParseFloat(std::string_view text);
uint64_t ParseUInt64(std::string_view text);
uint16_t ParseUInt16(std::string_view text);
int64_t ParseInt64(std::string_view text);

}  // namespace utils_text
