/*
 * Runs a video's life from request to end: Prepare only notes the wish, the next Advance opens the
 * file through a decoder, and later calls move the time on and paint. Play before that is
 * remembered and carried out once the file is open. The decoder exists only from opening to Stop,
 * and painting and sound both go through it with the player's time. Callbacks run after the state
 * they report is set, because they may call back into the player.
 */
#include "host/video/video_player.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/log.h"
#include "host/video/video_system.h"

namespace host::video {
namespace {

// Stands in when the engine has no decoder factory: it reports the video's length and size, so
// time and events still run, but draws nothing.
class HeadlessDecoder final : public VideoDecoder {
 public:
  std::optional<VideoInfo> Open(const std::string& file, std::string& error) override {
    return ProbeVideo(file, error);
  }
  void Render(float, std::int64_t, ui::Texture&) override {}
};

// The engine's decoder factory.
struct DecoderFactoryService {
  VideoPlayer::DecoderFactory make;
};

// Null without an engine, a registered service or a factory set in it; FinishPrepare then falls
// back to HeadlessDecoder.
std::unique_ptr<VideoDecoder> MakeDecoder() {
  auto* engine = Engine::Instance();
  auto* factory = engine ? engine->FindService<DecoderFactoryService>() : nullptr;
  return factory && factory->make ? factory->make() : nullptr;
}

}  // namespace

void VideoPlayer::SetDecoderFactory(Engine& engine, DecoderFactory factory) {
  engine.Service<DecoderFactoryService>().make = std::move(factory);
}

// The same address again leaves playback untouched. A new one stops it, and Play or Prepare must
// be called again.
void VideoPlayer::SetUrl(std::string url) {
  if (url == url_) return;
  Stop();
  url_ = std::move(url);
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
  if (track >= 0 && track < kMaxAudioTracks) tracks_[track].enabled = enabled;
}
bool VideoPlayer::IsAudioTrackEnabled(int track) const {
  return track >= 0 && track < kMaxAudioTracks && tracks_[track].enabled;
}
void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
  if (track >= 0 && track < kMaxAudioTracks) tracks_[track].mute = mute;
}
bool VideoPlayer::GetDirectAudioMute(int track) const {
  return track >= 0 && track < kMaxAudioTracks && tracks_[track].mute;
}
void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
  if (track >= 0 && track < kMaxAudioTracks) tracks_[track].volume = std::clamp(volume, 0.0f, 1.0f);
}
float VideoPlayer::GetDirectAudioVolume(int track) const {
  return track >= 0 && track < kMaxAudioTracks ? tracks_[track].volume : 0;
}

void VideoPlayer::Prepare() {
  if (prepared_ || preparing_ == Preparing::Requested) return;
  preparing_ = Preparing::Requested;  // completes at the next frame
}

// Calling this while playing neither restarts the video nor raises onStarted again.
void VideoPlayer::Play() {
  paused_ = false;
  if (prepared_) {
    if (time_ >= info_.length) time_ = 0;  // played to its end: again from the start
    if (!playing_) Start();
    return;
  }
  playWhenPrepared_ = true;
  Prepare();
}

// Also cancels a Play still waiting for its file; the preparation itself goes on. The sound is
// told at once instead of at the next Advance.
void VideoPlayer::Pause() {
  if (!playing_ && !playWhenPrepared_) return;
  playing_ = false;
  playWhenPrepared_ = false;
  paused_ = true;
  SyncSound();
}

void VideoPlayer::Stop() {
  playing_ = paused_ = prepared_ = playWhenPrepared_ = false;
  preparing_ = Preparing::No;
  time_ = 0;
  // Frame numbers repeat between videos, so without this frame 0 of the next one could pass for
  // already painted.
  painted_ = -1;
  decoder_.reset();
}

void VideoPlayer::SetTime(float seconds) {
  time_ = std::clamp(seconds, 0.0f, info_.length);
  if (prepared_) Paint();
}

std::int64_t VideoPlayer::frame() const {
  if (!prepared_) return -1;
  // The small addition keeps a product such as 5.99999 from falling back to frame 5. At the very
  // end, 2 s * 12 gives 24, which is cut to the last frame, 23.
  auto f = static_cast<std::int64_t>(std::floor(time_ * info_.frameRate + 1e-4f));
  return std::min<std::int64_t>(f, std::max<std::int64_t>(info_.frameCount - 1, 0));
}

void VideoPlayer::FinishPrepare() {
  // Cleared before any callback, so that an error handler can set another file and request it.
  preparing_ = Preparing::No;
  std::string file = url_.rfind("file://", 0) == 0 ? url_.substr(7) : url_;
  std::string error;
  std::optional<VideoInfo> info;
  if (file.empty()) {
    error = "no video to prepare";
  } else {
    decoder_ = MakeDecoder();
    if (!decoder_) decoder_ = std::make_unique<HeadlessDecoder>();
    info = decoder_->Open(file, error);
  }
  if (!info) {
    decoder_.reset();
    playWhenPrepared_ = false;
    Log::Error("video player on " + name() + ": " + error);
    if (onError) onError(*this, error);
    return;
  }
  info_ = *info;
  prepared_ = true;
  time_ = 0;
  if (onPrepared) onPrepared(*this);
  // onPrepared may have called Stop, which clears both flags, or Play, which has already started
  // the video and cleared playWhenPrepared_.
  if (playWhenPrepared_ && prepared_) Start();
}

void VideoPlayer::Start() {
  playWhenPrepared_ = false;
  playing_ = true;
  paused_ = false;
  Paint();
  if (onStarted) onStarted(*this);
}

// Skips a frame number already painted, as steps are often shorter than a video frame: at 60 steps
// and 12 frames a second, about one in five paints.
void VideoPlayer::Paint() {
  if (!target_ || !decoder_) return;
  auto f = frame();
  if (f == painted_) return;
  decoder_->SetAspectRatio(aspectRatio);
  decoder_->Render(time_, f, *target_);
  painted_ = f;
}

// Only track 0 is heard. Muting sends volume 0 while the sound runs on, so unmuting continues at
// the right place.
void VideoPlayer::SyncSound() {
  if (!decoder_) return;
  VideoSoundState state;
  state.playing = playing_;
  state.time = time_;
  const AudioTrack& track = tracks_[0];
  const bool heard = audioOutputMode != VideoAudioOutputMode::None &&
                     controlledAudioTrackCount > 0 && track.enabled && !track.mute;
  state.volume = heard ? track.volume : 0;
  decoder_->SyncSound(state);
}

void VideoPlayer::Advance(float dt) {
  if (preparing_ == Preparing::Requested) {
    FinishPrepare();
    return;  // plays from the next frame on
  }
  // Comes before the playing check, so that the decoder also learns of a pause or of the end
  // reached in the previous step.
  SyncSound();
  if (!playing_) return;
  time_ += dt;
  if (time_ < info_.length) {
    Paint();
    return;
  }
  if (isLooping && info_.length > 0) {
    // Keeps the overshoot: 2.05 s into a 2 s video continues at 0.05 s. The length test above
    // avoids a division by 0.
    time_ = std::fmod(time_, info_.length);
  } else {
    time_ = info_.length;
    playing_ = false;
  }
  Paint();
  // Raised at the end of a video that does not loop as well, and last, since the handler may stop
  // the player.
  if (onLoopPointReached) onLoopPointReached(*this);
}

void VideoPlayer::OnWake() {
  RegisterVideoComponents();
  if (auto* system = VideoSystem::Current()) system->Add(this);
}

void VideoPlayer::OnShown() {
  if (playOnAwake && !url_.empty()) Play();
}

// Stop drops the position, so a player shown again starts from the beginning.
void VideoPlayer::OnHidden() {
  Stop();
}

}  // namespace host::video
