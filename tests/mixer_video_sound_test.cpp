// A video's own sound on SDL2_mixer (the silent "dummy" driver): it plays on
// the channel kept for videos, which the game's sounds never take.
#include <SDL_mixer.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "host/audio/audio_clip.h"
#include "host/desktop/mixer_audio_backend.h"
#include "host/desktop/mixer_video_sound.h"

namespace {

using host::desktop::MixerAudioBackend;
using host::desktop::MixerDevice;

TEST(MixerVideoSound, PlaysOnItsOwnChannelBesideTheGamesSounds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = MixerDevice::Open(4);
  ASSERT_TRUE(device) << "the dummy audio driver did not open";
  auto output = host::desktop::MixerVideoSoundFactory(device)();
  ASSERT_TRUE(output);
  EXPECT_GT(output->rate(), 0);
  EXPECT_GT(output->channels(), 0);
  const std::vector<std::int16_t> samples(
      static_cast<std::size_t>(output->rate() * output->channels()), 1000);  // one second
  output->Play(samples);
  output->SetVolume(0.5f);
  EXPECT_EQ(Mix_Playing(0), 1);
  EXPECT_EQ(Mix_Volume(0, -1), 64);

  // The game's sounds take the other channels only; one too many keeps time silently.
  MixerAudioBackend game(device);
  auto clip = host::audio::AudioClip::FromAssets("Sounds/ui_click");
  ASSERT_TRUE(clip);
  std::vector<host::audio::VoiceId> voices;
  for (int i = 0; i < 4; ++i) {
    voices.push_back(game.CreateVoice());
    game.SetLoop(voices.back(), true);
    game.Play(voices.back(), clip, 0);
  }
  for (int i = 0; i < 3; ++i) EXPECT_GE(game.ChannelOf(voices[i]), 1);
  EXPECT_EQ(game.ChannelOf(voices[3]), -1);
  EXPECT_EQ(Mix_Playing(0), 1);

  output->Stop();
  EXPECT_EQ(Mix_Playing(0), 0);
  output->Play(samples);
  EXPECT_EQ(Mix_Playing(0), 1);
  output.reset();  // going away stops it
  EXPECT_EQ(Mix_Playing(0), 0);
}

}  // namespace
