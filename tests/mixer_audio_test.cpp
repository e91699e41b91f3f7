// Sound through SDL2_mixer, on SDL's silent "dummy" audio driver: voices take
// mixer channels, follow volume, mute, pause and loops, and keep positions as
// the headless backend does.
#include <cstdlib>

#include <gtest/gtest.h>

#include "host/audio/audio_clip.h"
#include "host/desktop/mixer_audio_backend.h"
#include "host/log.h"

namespace {

using host::desktop::MixerAudioBackend;
using host::desktop::MixerDevice;

// Drives the mixer backend through voices and checks channel, volume and position after each step.
// The tests move playback positions on by calling Update with seconds rather than by waiting. The
// fixture opens an eight-channel device, builds the backend only if that worked, and loads one
// short clip. A constructor cannot use ASSERT, so each test first asserts the pointers it needs.
// The last test opens its own device to follow where ALSA's error lines go.
class MixerAudio : public ::testing::Test {
 protected:
  MixerAudio() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    device_ = MixerDevice::Open(8);
    if (device_) backend_ = std::make_unique<MixerAudioBackend>(device_);
    clip_ = host::audio::AudioClip::FromAssets("Sounds/ui_click");
  }
  std::shared_ptr<MixerDevice> device_;
  std::unique_ptr<MixerAudioBackend> backend_;
  std::shared_ptr<host::audio::AudioClip> clip_;
};

TEST_F(MixerAudio, AVoicePlaysOnAChannelUntilItsEnd) {
  ASSERT_TRUE(device_) << "the dummy audio driver did not open";
  ASSERT_TRUE(clip_);
  // The half-length steps below must be well above the 1e-4 tolerance to prove anything.
  ASSERT_GT(clip_->length, 0.01f);
  auto v = backend_->CreateVoice();
  backend_->Play(v, clip_, 0);
  EXPECT_TRUE(backend_->IsPlaying(v));
  EXPECT_GE(backend_->ChannelOf(v), 0);
  EXPECT_GE(device_->playingChannels(), 1);
  backend_->Update(clip_->length / 2);
  EXPECT_NEAR(backend_->Position(v), clip_->length / 2, 1e-4);
  // Half a length plus a whole one passes the end, so the unlooped voice stops, gives up its
  // channel and returns to position 0.
  backend_->Update(clip_->length);
  EXPECT_FALSE(backend_->IsPlaying(v));
  EXPECT_EQ(backend_->ChannelOf(v), -1);
  EXPECT_EQ(backend_->Position(v), 0);
}

TEST_F(MixerAudio, VolumeMuteAndMasterReachTheChannel) {
  ASSERT_TRUE(device_ && clip_);
  auto v = backend_->CreateVoice();
  backend_->SetLoop(v, true);
  backend_->Play(v, clip_, 0);
  backend_->SetVolume(v, 0.5f);
  backend_->SetMasterVolume(0.5f);
  // SDL_mixer's full volume is 128, and the voice and master volumes multiply: 128 * 0.5 * 0.5 =
  // 32.
  EXPECT_EQ(backend_->ChannelVolume(v), 32);
  backend_->SetMute(v, true);
  EXPECT_EQ(backend_->ChannelVolume(v), 0);
  backend_->SetMute(v, false);
  backend_->SetMasterVolume(0);  // a full-screen ad silences everything
  EXPECT_EQ(backend_->ChannelVolume(v), 0);
  backend_->SetMasterVolume(1);
  // The voice kept its own 0.5 through the mute and the zero master: 128 * 0.5 * 1 = 64.
  EXPECT_EQ(backend_->ChannelVolume(v), 64);
}

TEST_F(MixerAudio, LoopsPausesAndStartsInTheMiddle) {
  ASSERT_TRUE(device_ && clip_);
  auto v = backend_->CreateVoice();
  backend_->SetLoop(v, true);
  backend_->Play(v, clip_, clip_->length / 2);
  // Starting at 0.5 of the clip and moving on 0.75 gives 1.25 lengths, which wraps to 0.25 in the
  // second round.
  backend_->Update(clip_->length * 0.75f);
  EXPECT_TRUE(backend_->IsPlaying(v));
  EXPECT_NEAR(backend_->Position(v), clip_->length / 4, 1e-3);
  EXPECT_GE(backend_->ChannelOf(v), 0) << "the whole clip loops after the rest";
  backend_->Pause(v);
  EXPECT_FALSE(backend_->IsPlaying(v));
  float at = backend_->Position(v);
  backend_->Update(1);
  EXPECT_EQ(backend_->Position(v), at) << "paused time stands still";
  backend_->Resume(v);
  EXPECT_TRUE(backend_->IsPlaying(v));
  backend_->Stop(v);
  EXPECT_FALSE(backend_->IsPlaying(v));
  EXPECT_EQ(backend_->ChannelOf(v), -1);
}

TEST_F(MixerAudio, VoicesShareTheChannelsAndSilentClipsKeepTime) {
  ASSERT_TRUE(device_ && clip_);
  auto a = backend_->CreateVoice(), b = backend_->CreateVoice();
  backend_->Play(a, clip_, 0);
  backend_->Play(b, clip_, 0);
  // The same clip played twice needs two channels, since each voice keeps its own playback.
  EXPECT_NE(backend_->ChannelOf(a), backend_->ChannelOf(b));
  backend_->DestroyVoice(a);
  EXPECT_FALSE(backend_->IsPlaying(a));
  auto silent = backend_->CreateVoice();
  // A silent clip takes no mixer channel, yet it counts as playing and its position follows
  // Update.
  backend_->Play(silent, host::audio::AudioClip::Silent("gap", 1), 0);
  EXPECT_TRUE(backend_->IsPlaying(silent));
  EXPECT_EQ(backend_->ChannelOf(silent), -1);
  backend_->Update(0.5f);
  EXPECT_NEAR(backend_->Position(silent), 0.5f, 1e-4);
}

// SDL reaches ALSA itself; ALSA's own lines about a device it cannot open
// (on a machine without a sound card, a dozen of them) go to the log, and
// the terminal gets the one warning.
TEST(MixerAudioAlsa, AlsasOwnErrorLinesGoToTheLogNotToTheTerminal) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "tiletown_no_such_device", 1);  // the PCM SDL's ALSA driver opens
  // The capture must exist before the device is opened, because the lines to be caught are written
  // during Open.
  host::LogCapture log;
  ::testing::internal::CaptureStderr();
  auto device = MixerDevice::Open(2);
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  // The environment belongs to the whole process, so it is put back before GTEST_SKIP can return
  // early; later tests then get the dummy driver.
  unsetenv("AUDIODEV");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (log.Contains("the audio system does not start")) GTEST_SKIP() << "SDL has no ALSA driver";
  EXPECT_FALSE(device) << "there is no such device";
  EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
  EXPECT_TRUE(log.Contains("sound: ALSA")) << "ALSA's lines are kept in the log";
  EXPECT_TRUE(log.Contains("no sound: the audio device does not open"));
}

}  // namespace
