#pragma once
// The check a downloaded package must pass before it is handed on for
// installation: its SHA-256 digest equals the one the ad gave for it.
#include <filesystem>
#include <optional>
#include <string>

class PackageCheck {
 public:
  // The digest of a file as 64 lower-case hexadecimal digits; nothing when it
  // cannot be read.
  static std::optional<std::string> Sha256OfFile(const std::filesystem::path& file);
  // The file exists and its digest equals expectedHex (64 hexadecimal digits,
  // either case); an empty or malformed reference never passes.
  static bool Passes(const std::filesystem::path& file, const std::string& expectedHex);
};
