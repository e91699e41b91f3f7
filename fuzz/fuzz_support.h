#pragma once
// Shared set-up of the fuzz targets: a quiet log, a scratch folder, a save
// folder holding the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/engine.h"

namespace fuzz {

// Mutes the log once (every target calls it first).
void Quiet();
// A folder of this process, made once and kept for the run.
const std::filesystem::path& Scratch();
std::string Text(const std::uint8_t* data, std::size_t size);
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
// An engine's options for a data folder Scratch()/name made afresh, whose
// preference file (prefs.json) holds the input.
host::EngineOptions FreshSaveFolder(const std::string& name, const std::uint8_t* data,
                                    std::size_t size);

}  // namespace fuzz
