#pragma once
// Shared set-up of the fuzz targets: a quiet log, and a scratch folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Mutes the log once (every target calls it first).
void Quiet();
// A folder of this process, made once and kept for the run.
const std::filesystem::path& Scratch();
std::string Text(const std::uint8_t* data, std::size_t size);
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
