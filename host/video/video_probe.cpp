/*
 * Opens an MP4 file, walks its nested, length-prefixed boxes and turns the few header boxes it
 * needs into a VideoInfo. Boxes steps over the boxes of a range and hands each to Box, which calls
 * Boxes again for containers and reads fields from the leaves. Both gather into one Walk: the
 * movie clock, and a Track appended at each "trak" that later leaves fill through tracks.back().
 * ProbeVideo then picks one track and falls back to defaults for what the header leaves at zero.
 */
#include "host/video/video_probe.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace host::video {
namespace {

// Bounds the frame count worked out from the length too: with the highest rate a header can give,
// 4294967295 / 1, the product is about 4.3e18, which still fits a long long.
constexpr double kLongestVideo = 1e9;  // seconds, about 31 years

// Reads big-endian fields from a box's body.
class Reader {
 public:
  explicit Reader(std::vector<unsigned char> bytes) : b_(std::move(bytes)) {}
  bool Has(std::size_t n) const { return at_ + n <= b_.size(); }
  // Bytes 00 00 03 E8 give 1000. At the end of the data it stops quietly with what it has so far,
  // 0 when nothing is left, so callers for whom that matters ask Has first.
  std::uint64_t U(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes && at_ < b_.size(); ++i) v = (v << 8) | b_[at_++];
    return v;
  }
  void Skip(std::size_t n) { at_ += n; }
  std::string Type() {
    std::string t;
    for (int i = 0; i < 4 && at_ < b_.size(); ++i) t += static_cast<char>(b_[at_++]);
    return t;
  }

 private:
  std::vector<unsigned char> b_;
  std::size_t at_ = 0;
};

struct Track {
  int width = 0, height = 0;
  std::uint64_t timescale = 0;
  bool video = false;
  long long frames = 0;
  std::uint64_t firstDelta = 0;
};

struct Walk {
  Walk(std::ifstream& file, std::uint64_t size) : in(file), fileSize(size) {}
  std::ifstream& in;
  std::uint64_t fileSize;
  std::uint64_t movieTimescale = 0, movieDuration = 0;
  std::vector<Track> tracks;
  int depth = 0;

  // The 1 MiB cap keeps a huge size in a header from becoming a huge allocation, and the result
  // shrinks to the bytes really read. A short read leaves the stream in a failed state, so clear
  // must come before the next seek.
  std::vector<unsigned char> Body(std::uint64_t at, std::uint64_t size) {
    std::vector<unsigned char> body(
        static_cast<std::size_t>(std::min<std::uint64_t>(size, 1 << 20)));
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size()));
    body.resize(static_cast<std::size_t>(in.gcount()));
    return body;
  }

  // Walks the boxes in [begin, end); false when they are malformed.
  bool Boxes(std::uint64_t begin, std::uint64_t end) {
    // Limits recursion on deeply nested input. A false result ends the whole walk, so depth is not
    // restored on those paths.
    if (++depth > 16) return false;
    std::uint64_t at = begin;
    while (at + 8 <= end) {
      // 16 bytes cover the longer header form as well; near the end of the file fewer may come
      // back, and 8 are enough for the short form.
      Reader h(Body(at, 16));
      if (!h.Has(8)) return false;
      std::uint64_t size = h.U(4);
      std::string type = h.Type();
      std::uint64_t header = 8;
      // Size 1 means the real size follows as 64 bits; size 0 means the box runs to the end of its
      // parent.
      if (size == 1) {
        size = h.U(8);
        header = 16;
      } else if (size == 0) {
        size = end - at;
      }
      // Compared without adding, so a size near 2^64 cannot wrap around.
      if (size < header || size > end - at) return false;
      if (!Box(type, at + header, size - header)) return false;
      // The size is at least the header's 8 bytes here, so the loop moves forward each time.
      at += size;
    }
    --depth;
    return true;
  }

  bool Box(const std::string& type, std::uint64_t body, std::uint64_t size) {
    if (type == "moov" || type == "mdia" || type == "minf" || type == "stbl")
      return Boxes(body, body + size);
    if (type == "trak") {
      tracks.emplace_back();
      return Boxes(body, body + size);
    }
    if (type != "mvhd" && type != "tkhd" && type != "mdhd" && type != "hdlr" && type != "stts")
      return true;  // media data and the rest are not read
    Reader r(Body(body, size));
    if (type == "mvhd") {
      int version = static_cast<int>(r.U(1));
      r.Skip(3);
      // Version 1 stores the two leading times in 8 bytes each, version 0 in 4.
      r.Skip(version == 1 ? 16 : 8);
      movieTimescale = r.U(4);
      movieDuration = r.U(version == 1 ? 8 : 4);
    } else if (!tracks.empty() && type == "tkhd") {
      int version = static_cast<int>(r.U(1));
      r.Skip(3);
      r.Skip(version == 1 ? 16 + 8 + 8 : 8 + 8 + 4);  // times, track id, reserved, duration
      r.Skip(8 + 8 + 36);                             // reserved, layer to volume, matrix
      // 16.16 fixed point: 320 is stored as 320 << 16, and the shift drops the fraction.
      tracks.back().width = static_cast<int>(r.U(4) >> 16);
      tracks.back().height = static_cast<int>(r.U(4) >> 16);
    } else if (!tracks.empty() && type == "mdhd") {
      int version = static_cast<int>(r.U(1));
      r.Skip(3);
      r.Skip(version == 1 ? 16 : 8);
      tracks.back().timescale = r.U(4);
    } else if (!tracks.empty() && type == "hdlr") {
      r.Skip(8);
      tracks.back().video = r.Type() == "vide";
    } else if (!tracks.empty() && type == "stts") {
      r.Skip(4);
      std::uint64_t entries = r.U(4);
      // Ends when the data runs out, however many entries the box claims.
      for (std::uint64_t i = 0; i < entries && r.Has(8); ++i) {
        std::uint64_t count = r.U(4), delta = r.U(4);
        if (i == 0) tracks.back().firstDelta = delta;
        tracks.back().frames += static_cast<long long>(count);
      }
    }
    return true;
  }
};

}  // namespace

std::optional<VideoInfo> ProbeVideo(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  Walk walk(in, size);
  // A file without a movie header leaves the timescale at 0 and is refused here, before the
  // division below.
  if (!walk.Boxes(0, size) || walk.movieTimescale == 0) {
    error = "not an MP4 video: " + file.string();
    return std::nullopt;
  }
  VideoInfo info;
  // A length past any real video (a damaged header) is held to one.
  info.length = static_cast<float>(std::min(
      static_cast<double>(walk.movieDuration) / static_cast<double>(walk.movieTimescale),
      kLongestVideo));
  for (const auto& t : walk.tracks) {
    // Takes the first track that is marked as video or has a picture size, which passes over sound
    // tracks.
    if (!t.video && !(t.width > 0 && t.height > 0)) continue;
    info.width = t.width;
    info.height = t.height;
    info.frameCount = t.frames;
    // A timescale of 30000 with 1000 ticks per frame gives 30. Only the first delta counts, so a
    // varying rate is reported as its first one.
    if (t.timescale > 0 && t.firstDelta > 0)
      info.frameRate = static_cast<float>(static_cast<double>(t.timescale) / t.firstDelta);
    break;
  }
  if (info.frameRate <= 0) info.frameRate = 30;
  if (info.frameCount <= 0)
    info.frameCount = static_cast<long long>(static_cast<double>(info.length) * info.frameRate);
  return info;
}

}  // namespace host::video
