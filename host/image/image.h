#pragma once
// Image files decoded in memory, without any window: PNG (libpng) and JPEG
// (libjpeg), and PNG encoding. Pixels are 8-bit RGBA, top row first.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host::image {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// Images larger than this (either side, in pixels) are refused: downloaded
// files must not make the game allocate without bound.
inline constexpr int kMaxSide = 8192;

enum class Format { Unknown, Png, Jpeg };
Format DetectFormat(std::span<const std::uint8_t> bytes);

// The decoded image, or nothing when the bytes are not a PNG or JPEG this
// build can read (error set to the reason when given).
std::optional<Bitmap> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<Bitmap> DecodeFile(const std::filesystem::path& file, std::string* error = nullptr);

// The width and height of a PNG read from its header alone (nothing is
// decoded), or nothing when the bytes are not a PNG of an allowed size.
struct Size {
  int width = 0;
  int height = 0;
};
std::optional<Size> PngSize(std::span<const std::uint8_t> bytes);

std::optional<std::vector<std::uint8_t>> EncodePng(const Bitmap& bitmap);

}  // namespace host::image
