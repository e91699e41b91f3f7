#pragma once
// Decodes a video file with FFmpeg's libraries: the pictures, fitted into
// the target texture by the player's aspect mode at the time the player asks
// for, and the first sound track, decoded whole when the file is opened and
// played through a VideoSoundOutput while the player plays.
#include <memory>
#include <optional>
#include <string>

#include "host/video/video_player.h"
#include "host/video/video_sound.h"

namespace host::video {

class FfmpegVideoDecoder final : public VideoDecoder {
 public:
  // Without a sound factory the sound is not decoded.
  explicit FfmpegVideoDecoder(VideoSoundFactory sound = nullptr);
  ~FfmpegVideoDecoder() override;

  // Nothing (and why) when the file has no picture the libraries decode.
  std::optional<VideoInfo> Open(const std::string& file, std::string& error) override;
  void Render(float time, std::int64_t frame, ui::Texture& target) override;
  void SetAspectRatio(VideoAspectRatio aspect) override { aspect_ = aspect; }
  void SyncSound(const VideoSoundState& state) override;

  // The decoded sound (16-bit interleaved), empty without one.
  std::size_t soundSamples() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  VideoSoundFactory soundFactory_;
  VideoAspectRatio aspect_ = VideoAspectRatio::FitInside;
};

// Makes that engine's video players decode through FFmpeg.
void UseFfmpegVideoDecoder(Engine& engine, VideoSoundFactory sound = nullptr);

}  // namespace host::video
