#pragma once
// A video player: prepares a local video file, then plays it into a target
// texture, once or looping, with pause and resume. Preparing completes at a
// later frame (prepared event, or error event and a log line). Time runs in
// unscaled frame time. Hiding or disabling the player stops it; showing it
// again plays when playOnAwake is set.
//
// The decoder that reads the file is pluggable: the headless one reads the
// length, size and frame rate from the file's header and keeps time without
// painting; a desktop decoder paints each new frame into the target texture
// (the texture a raw image shows).
//
// Template properties ({"type": "VideoPlayer", ...}): "url" (a file path or
// file:// address), "isLooping" (false), "playOnAwake" (true),
// "aspectRatio" (one of the names below, "FitVertically").
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/ui/sprite.h"
#include "host/video/video_probe.h"

namespace host {
class Engine;
}

namespace host::video {

enum class VideoAspectRatio {
  NoScaling,
  FitVertically,
  FitHorizontally,
  FitInside,
  FitOutside,
  Stretch
};
enum class VideoAudioOutputMode { None, AudioSource, Direct };

// What the player's sound should be doing now.
struct VideoSoundState {
  bool playing = false;
  float time = 0;    // seconds into the video
  float volume = 1;  // 0 when muted, its track disabled or no output is wanted
};

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  virtual std::optional<VideoInfo> Open(const std::string& file, std::string& error) = 0;
  // Paints the frame at time seconds into target.
  virtual void Render(float time, std::int64_t frame, ui::Texture& target) = 0;
  // How the picture fits the target; set before each Render.
  virtual void SetAspectRatio(VideoAspectRatio) {}
  // Told every frame while prepared, and when playing stops.
  virtual void SyncSound(const VideoSoundState&) {}
};

class VideoPlayer : public Component {
 public:
  HOST_COMPONENT(VideoPlayer)
  HOST_PROPERTIES(VideoPlayer, Field("url", &VideoPlayer::url_, &VideoPlayer::SetUrl),
                  Field("isLooping", &VideoPlayer::isLooping),
                  Field("playOnAwake", &VideoPlayer::playOnAwake),
                  Enum("aspectRatio", &VideoPlayer::aspectRatio,
                       {{"NoScaling", VideoAspectRatio::NoScaling},
                        {"FitVertically", VideoAspectRatio::FitVertically},
                        {"FitHorizontally", VideoAspectRatio::FitHorizontally},
                        {"FitInside", VideoAspectRatio::FitInside},
                        {"FitOutside", VideoAspectRatio::FitOutside},
                        {"Stretch", VideoAspectRatio::Stretch}}),
                  Kept(&VideoPlayer::audioOutputMode),
                  Kept(&VideoPlayer::controlledAudioTrackCount), Kept(&VideoPlayer::tracks_))

  using DecoderFactory = std::function<std::unique_ptr<VideoDecoder>()>;
  // How that engine's players decode; null (and every new engine): the
  // headless stand-in.
  static void SetDecoderFactory(Engine& engine, DecoderFactory factory);

  // Settings.
  const std::string& url() const { return url_; }
  void SetUrl(std::string url);  // drops what was prepared
  bool isLooping = false;
  bool playOnAwake = true;
  VideoAspectRatio aspectRatio = VideoAspectRatio::FitVertically;
  VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
  void SetTargetTexture(std::shared_ptr<ui::Texture> texture) { target_ = std::move(texture); }
  const std::shared_ptr<ui::Texture>& targetTexture() const { return target_; }
  // The frame painted last into the target; -1 before the first.
  std::int64_t paintedFrame() const { return painted_; }

  // Audio tracks played straight to the output.
  static constexpr int kMaxAudioTracks = 8;
  int controlledAudioTrackCount = 1;
  void EnableAudioTrack(int track, bool enabled);
  bool IsAudioTrackEnabled(int track) const;
  void SetDirectAudioMute(int track, bool mute);
  bool GetDirectAudioMute(int track) const;
  void SetDirectAudioVolume(int track, float volume);
  float GetDirectAudioVolume(int track) const;

  // Control.
  void Prepare();
  // Prepares first when needed, then plays.
  void Play();
  void Pause();
  void Stop();

  // State.
  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  float length() const { return info_.length; }
  float time() const { return time_; }
  void SetTime(float seconds);
  std::int64_t frame() const;
  std::int64_t frameCount() const { return info_.frameCount; }
  float frameRate() const { return info_.frameRate; }
  int width() const { return info_.width; }
  int height() const { return info_.height; }

  // Events.
  std::function<void(VideoPlayer&)> onPrepared;
  std::function<void(VideoPlayer&)> onStarted;
  // At the end of the video, whether it loops or stops there.
  std::function<void(VideoPlayer&)> onLoopPointReached;
  std::function<void(VideoPlayer&, const std::string&)> onError;

  // One step of dt seconds (the engine calls it every frame).
  void Advance(float dt);

  void OnWake() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  enum class Preparing { No, Requested };
  void FinishPrepare();
  void Start();
  void Paint();
  void SyncSound();

  std::string url_;
  std::shared_ptr<ui::Texture> target_;
  std::int64_t painted_ = -1;
  std::unique_ptr<VideoDecoder> decoder_;
  VideoInfo info_;
  bool prepared_ = false;
  Preparing preparing_ = Preparing::No;
  bool playWhenPrepared_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  struct AudioTrack {
    bool enabled = true;
    bool mute = false;
    float volume = 1;
  };
  std::array<AudioTrack, kMaxAudioTracks> tracks_{};
};

}  // namespace host::video
