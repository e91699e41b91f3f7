/*
 * Plays a video's samples as one chunk at a time on mixer channel 0, which is held back from the
 * game's sounds. The factory reserves that channel, and each output it makes reports the device's
 * rate and channel count, since raw samples reach the mixer unconverted. All outputs share the one
 * channel, so an output checks that its own chunk is there before Stop halts it or SetVolume
 * changes it.
 */
#include "host/desktop/mixer_video_sound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace host::desktop {
namespace {

// Mix_ReserveChannels(1) keeps channel 0 out of the game's picks.
constexpr int kVideoChannel = 0;

class MixerVideoSound final : public video::VideoSoundOutput {
 public:
  MixerVideoSound(std::shared_ptr<MixerDevice> device, int rate, int channels)
      : device_(std::move(device)), rate_(rate), channels_(channels) {}
  ~MixerVideoSound() override { Stop(); }

  int rate() const override { return rate_; }
  int channels() const override { return channels_; }

  void Play(std::span<const std::int16_t> samples) override {
    Stop();
    if (samples.empty()) return;
    // The mixer reads the samples in place, so the caller must keep them alive until Stop, the
    // next Play or the destructor frees the chunk.
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                               static_cast<Uint32>(samples.size_bytes()));
    if (!chunk_) return;
    if (Mix_PlayChannel(kVideoChannel, chunk_, 0) < 0) {
      Mix_FreeChunk(chunk_);
      chunk_ = nullptr;
      return;
    }
    // Set on each start, as the channel still has the volume of whichever output played last.
    Mix_Volume(kVideoChannel, MixVolume());
  }

  void Stop() override {
    if (!chunk_) return;
    // Another video's sound may have taken the channel since.
    if (Mix_GetChunk(kVideoChannel) == chunk_) Mix_HaltChannel(kVideoChannel);
    Mix_FreeChunk(chunk_);  // a quick-loaded chunk does not own the samples
    chunk_ = nullptr;
  }

  void SetVolume(float volume) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (chunk_ && Mix_GetChunk(kVideoChannel) == chunk_) Mix_Volume(kVideoChannel, MixVolume());
  }

 private:
  // Rounds to the mixer's 0 to 128: a volume of 0.3 is 38.4 and gives 38.
  int MixVolume() const { return static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)); }

  std::shared_ptr<MixerDevice> device_;  // keeps the mixer open
  int rate_;
  int channels_;
  float volume_ = 1;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace

video::VideoSoundFactory MixerVideoSoundFactory(std::shared_ptr<MixerDevice> device) {
  if (device) Mix_ReserveChannels(1);
  return [device]() -> std::unique_ptr<video::VideoSoundOutput> {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!device || !Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS ||
        channels <= 0)
      return nullptr;
    return std::make_unique<MixerVideoSound>(device, rate, channels);
  };
}

}  // namespace host::desktop
