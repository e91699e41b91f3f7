/*
 * Runs audio sources against the headless backend inside a real engine, with small sound files
 * written to a temporary assets folder. Each test drives time through the engine's steps, then
 * checks the source's own state or what the backend recorded. The cases go from loading clips
 * through timing, delays, volume and pausing to object lifetime, templates and volume fades.
 */
#include <sndfile.h>

#include <vector>

#include <gtest/gtest.h>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/audio/audio_system.h"
#include "host/audio/audio_tweens.h"
#include "host/audio/headless_audio_backend.h"
#include "host/audio/register.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/testing/test_support.h"
#include "host/tween/tween_manager.h"

namespace host::audio {
namespace {

// Writes a short tone as a real sound file.
void WriteSound(const std::filesystem::path& file, int format, int rate, float seconds) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = format;
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(static_cast<std::size_t>(rate * seconds));
  // A square wave with a period of 40 samples, which is 200 Hz at a rate of 8000.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 40 < 20) ? 0.25f : -0.25f;
  sf_write_float(sf, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(sf);
}

// Supplies two clips of known length, a 0.5 s WAV and a 2 s Ogg, and one source on an object named
// Player. The members are built before the constructor body runs, so the folder and the engine
// exist by the time files are written and the object is created. The source pointer does not own:
// once a test destroys the object it must not be used again.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    WriteSound(assets.path() / "Sound/click.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 0.5f);
    WriteSound(assets.path() / "Sound/music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 2);
    RegisterAudioComponents();
    source = GameObject::Create("Player")->AddComponent<AudioSource>();
  }
  // Dereferences headless() unchecked, which holds because no test here installs a backend
  // factory.
  HeadlessAudioBackend& backend() { return *AudioSystem::Current()->headless(); }

  testing::TempAssets assets;
  Engine engine;
  AudioSource* source;
};

TEST_F(AudioTest, ClipsByPathKnowTheirLength) {
  auto wav = Resources::Load<AudioClip>("Sound/click");
  ASSERT_NE(wav, nullptr);
  EXPECT_NEAR(wav->length, 0.5f, 1e-4f);
  EXPECT_EQ(wav->frequency, 8000);
  EXPECT_EQ(wav->name, "click");
  auto ogg = Resources::Load<AudioClip>("Sound/music");
  ASSERT_NE(ogg, nullptr);
  // The tolerance is wider than for the WAV, whose 4000 frames at 8000 give exactly 0.5.
  EXPECT_NEAR(ogg->length, 2, 0.01f);

  LogCapture log;
  source->SetClip("Sound/none");
  EXPECT_TRUE(log.ContainsError("Sound/none"));
  EXPECT_EQ(source->clip(), nullptr);
  // Playing without a clip only warns, so the backend must have no start on record.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend().plays().empty());
}

TEST_F(AudioTest, PlayKeepsPositionInUnscaledTimeAndEndsWithTheClip) {
  source->SetClip("Sound/click");
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.SetTimeScale(0);  // sound ignores the time scale
  engine.Step(0.2f);
  EXPECT_NEAR(source->time(), 0.2f, 1e-5f);
  engine.Step(0.4f);
  // 0.2 + 0.4 passes the 0.5 s length, so the voice has ended and its position is back at 0.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);

  source->SetLoop(true);
  source->Play();
  engine.Step(0.4f);
  engine.Step(0.4f);
  EXPECT_TRUE(source->isPlaying());
  // Two steps of 0.4 reach 0.8, which wraps round the 0.5 s clip to 0.3.
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  source->SetTime(0.1f);
  EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
}

TEST_F(AudioTest, DelayedStartCountsAsPlaying) {
  source->SetClip("Sound/click");
  source->PlayDelayed(0.3f);
  EXPECT_TRUE(source->isPlaying());
  engine.Step(0.2f);
  // 0.1 s of the delay is left, so nothing has started and time() still reads 0.
  EXPECT_TRUE(backend().plays().empty());
  EXPECT_EQ(source->time(), 0);
  engine.Step(0.2f);
  ASSERT_EQ(backend().plays().size(), 1u);
  EXPECT_NEAR(source->time(), 0.1f, 1e-5f);  // started 0.1 s into the frame
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->PlayDelayed(0.1f);
  source->Stop();  // a pending start is cancelled too
  engine.Step(0.2f);
  // The count stays at the one earlier start, although the step outlasted the cancelled 0.1 s
  // delay.
  EXPECT_EQ(backend().plays().size(), 1u);
}

TEST_F(AudioTest, VolumeMuteMasterAndPauseReachTheBackend) {
  source->SetClip("Sound/music");
  source->SetVolume(1.5f);
  EXPECT_EQ(source->volume(), 1);
  source->SetVolume(0.5f);
  source->SetLoop(true);
  SetMasterVolume(0.5f);
  source->Play();
  // A reference into the backend's record list; another Play could reallocate the list and leave
  // it dangling, so this test plays only once.
  auto& rec = backend().plays().back();
  EXPECT_EQ(rec.clip, "Sound/music");
  // The record holds the source's own volume and the master volume separately; only HeardVolume
  // multiplies them, here 0.5 * 0.5 = 0.25.
  EXPECT_EQ(rec.volume, 0.5f);
  EXPECT_TRUE(rec.loop);
  EXPECT_EQ(rec.masterVolume, 0.5f);
  VoiceId voice = rec.voice;
  EXPECT_FLOAT_EQ(backend().HeardVolume(voice), 0.25f);
  source->SetMute(true);
  EXPECT_EQ(backend().HeardVolume(voice), 0);
  source->SetMute(false);
  SetMasterVolume(0);  // a full-screen ad silences everything
  EXPECT_EQ(MasterVolume(), 0);
  EXPECT_EQ(backend().HeardVolume(voice), 0);
  SetMasterVolume(1);

  engine.Step(0.5f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  engine.Step(0.5f);
  // The half second spent paused adds nothing; after resuming, 0.25 s more gives 0.75.
  EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
  source->UnPause();
  engine.Step(0.25f);
  EXPECT_NEAR(source->time(), 0.75f, 1e-5f);
}

TEST_F(AudioTest, HiddenSourcesStopDestroyedOnesFreeTheirVoice) {
  source->SetClip("Sound/click");
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject()->SetActive(true);  // plays on being shown again
  EXPECT_TRUE(source->isPlaying());
  // Replaying reuses the voice made for the first start, so there is still just one.
  EXPECT_EQ(backend().voiceCount(), 1u);
  GameObject::Destroy(source->gameObject());
  // The voice count is checked after a step, once the destroyed object has been cleaned up.
  engine.Step();
  EXPECT_EQ(backend().voiceCount(), 0u);
}

TEST_F(AudioTest, TemplatesCarrySourcesThatPlayOnAwake) {
  assets.Write("UI/Prefabs/Jingle.prefab", R"({"name": "Jingle", "components": [
      {"type": "AudioSource", "clip": "Sound/click", "volume": 0.8, "mute": true}]})");
  auto* obj = Resources::Instantiate("UI/Prefabs/Jingle");
  ASSERT_NE(obj, nullptr);
  auto* s = obj->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume(), 0.8f);
  // The mute flag in the record shows that template settings reach the voice before its first
  // start.
  EXPECT_TRUE(backend().plays().back().mute);
}

TEST_F(AudioTest, VolumeFadesAreTweensBoundToTheSource) {
  source->SetClip("Sound/music");
  source->SetVolume(0);
  source->Play();
  // The fade is unscaled, so it advances with the time scale at 0: half of a linear one-second
  // fade from 0 to 1 gives 0.5.
  FadeVolume(*source, 1, 1).SetEase(tween::Ease::Linear).SetUnscaled();
  engine.SetTimeScale(0);
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  GameObject::Destroy(source->gameObject());
  engine.RunFrames(3, 0.25f);  // the fade ends with its source
  EXPECT_EQ(tween::ActiveCount(), 0u);
}

}  // namespace
}  // namespace host::audio
