/*
 * Tests the key layer, the table resolver and the player together, on a real engine with a
 * headless audio backend. The KeyedSound fixture writes silent WAV files, fills a small sound
 * table, installs the resolver and creates the player; the tests then move time forward with
 * engine.Step and look at sources, ids and recorded plays. Two tests stand outside the fixture,
 * since one needs an engine without a player and the other two engines in a row. Clip lengths,
 * delays and step sizes are tuned to each other, so changing one can shift what a test proves.
 */
#include "framework/sound/sound_2d.h"

#include <cstdint>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "framework/archive.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/sound/sound_2d_key_2_audio_proxy.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_system.h"
#include "host/audio/headless_audio_backend.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/testing/test_support.h"
#include "host/tween/ease.h"

namespace {

using host::audio::AudioSource;

// A silent mono 16-bit WAV file of the given length.
void WriteWav(const std::filesystem::path& file, float seconds) {
  std::filesystem::create_directories(file.parent_path());
  const std::uint32_t rate = 8000;
  // Two bytes per sample: half a second is 4000 samples, or 8000 bytes.
  const std::uint32_t bytes = static_cast<std::uint32_t>(rate * seconds) * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size counts all that follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data chunk's header, and the samples.
  u32(36 + bytes);
  out << "WAVEfmt ";
  // Length of the format chunk's body; then come PCM, one channel, sample rate, bytes per second,
  // bytes per frame and bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(bytes);
  out << std::string(bytes, '\0');
}

// The rows of a test's own sound table.
class TableRows : public SoundRowSource {
 public:
  explicit TableRows(const std::map<std::string, SoundRow>& rows) : rows_(rows) {}
  std::optional<SoundRow> Row(const std::string& key) override {
    auto it = rows_.find(key);
    if (it == rows_.end()) return std::nullopt;
    return it->second;
  }

 private:
  // Held by reference, so the map has to outlive this object.
  const std::map<std::string, SoundRow>& rows_;
};

class KeyedSound : public ::testing::Test {
 protected:
  KeyedSound() {
    WriteWav(assets.path() / "Sounds/home.wav", 4);
    WriteWav(assets.path() / "Sounds/level.wav", 4);
    WriteWav(assets.path() / "Sounds/click.wav", 0.5f);
    WriteWav(assets.path() / "Sounds/coin.wav", 1);
    // The columns are path, delay, volume and loop flag. Key 9999 has a row but no file was
    // written for it, which separates a missing clip from a missing row.
    rows = {{"1001", {"Sounds/home", 0, 0.8f, true}},
            {"1002", {"Sounds/level", 0, 1, true}},
            {"1003", {"Sounds/click", 0, 1, false}},
            {"2003", {"Sounds/coin", 0.2f, 0.5f, false}},
            {"9999", {"Sounds/nothing", 0, 1, false}}};
    SampleSound2D::SetKeyLookup(
        std::make_shared<Sound2DKey2AudioProxy>(std::make_shared<TableRows>(rows)));
    app = host::GameObject::Create("__nuboapplication__");
    player = app->AddComponent<Sound2D>();
  }
  // The resolver refers to the rows member, which is destroyed before the engine that holds the
  // resolver, so it is taken out first.
  ~KeyedSound() override { SampleSound2D::SetKeyLookup(nullptr); }

  host::audio::HeadlessAudioBackend& backend() {
    return *host::audio::AudioSystem::Current()->headless();
  }
  std::size_t SourceCount() const { return app->GetComponentsInChildren<AudioSource>().size(); }
  // The volume expected when the given fraction of a fade from silence has passed, under the
  // tweens' default easing.
  float Faded(float volume, float fraction) const {
    return volume * host::tween::EaseValue(host::tween::kDefaultEase, fraction);
  }

  // Declared before the engine so that it is destroyed after it; the clips stay in place for as
  // long as the engine runs.
  host::testing::TempAssets assets;
  host::Engine engine;
  std::map<std::string, SoundRow> rows;
  host::GameObject* app;
  Sound2D* player;
};

TEST_F(KeyedSound, ThePlayerIsTheInstanceAndHears) {
  EXPECT_EQ(Sound2D::state()._instance, player);
  EXPECT_NE(app->GetComponent<host::audio::AudioListener>(), nullptr);
}

TEST_F(KeyedSound, MusicFadesInOnUnscaledTimeAndTheSameKeyChangesNothing) {
  SampleSound2D::PlayBackground("1001", 1, 1);
  ASSERT_TRUE(Sound2D::state().sAudioBackgroundSource);
  AudioSource* music = Sound2D::state().sAudioBackgroundSource.get();
  EXPECT_EQ(Sound2D::state().sLastClipResName, "Sounds/home");
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->volume(), 0);
  engine.SetTimeScale(0);  // a paused level does not hold the fade
  engine.Step(0.5f);
  EXPECT_NEAR(music->volume(), Faded(0.8f, 0.5f), 1e-4f);
  // The resolved path equals the one already playing, so the call returns early: same source, no
  // second play, and the fade goes on from where it was.
  SampleSound2D::PlayBackground("1001", 1, 1);
  EXPECT_EQ(Sound2D::state().sAudioBackgroundSource.get(), music);
  EXPECT_EQ(backend().plays().size(), 1u);
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_NEAR(music->time(), 1, 1e-4f);  // kept playing
}

TEST_F(KeyedSound, NewMusicCrossFadesAndStopForgetsTheClip) {
  // With a fade-in of 0 the music has reached its full 0.8 after one step, which gives the
  // cross-fade below a known start.
  SampleSound2D::PlayBackground("1001", 0, 0);
  engine.Step(0.1f);
  host::Handle<AudioSource> home = Sound2D::state().sAudioBackgroundSource;
  SampleSound2D::PlayBackground("1002", 1, 1);
  host::Handle<AudioSource> level = Sound2D::state().sAudioBackgroundSource;
  engine.Step(0.5f);
  ASSERT_TRUE(home);
  // Halfway through, the old piece has lost the eased half of its 0.8 while the new one has gained
  // the eased half of 1.
  EXPECT_NEAR(home->volume(), 0.8f - Faded(0.8f, 0.5f), 1e-4f);
  EXPECT_NEAR(level->volume(), Faded(1, 0.5f), 1e-4f);
  engine.Step(0.5f);
  // One more frame, so that the destruction requested at the end of the fade has taken effect.
  engine.Step(0.1f);
  EXPECT_FALSE(home);  // destroyed once faded out
  EXPECT_EQ(SourceCount(), 1u);

  SampleSound2D::StopBackground();
  EXPECT_FALSE(Sound2D::state().sAudioBackgroundSource);
  EXPECT_EQ(Sound2D::state().sLastClipResName, "");
  // The stopped source can still be read here; its handle turns empty only after the next step.
  EXPECT_FALSE(level->isPlaying());  // at once
  engine.Step(0.1f);
  EXPECT_FALSE(level);
  SampleSound2D::PlayBackground("1002", 0, 0);  // the same key starts anew
  EXPECT_TRUE(Sound2D::state().sAudioBackgroundSource->isPlaying());
}

TEST_F(KeyedSound, EffectsGetConsecutiveIdsAndPooledSources) {
  SampleSound2D::PlayEffect("1003");
  SampleSound2D::PlayEffect("2003");
  int click = SampleSound2D::state().sSoundKeys["1003"];
  int coin = SampleSound2D::state().sSoundKeys["2003"];
  EXPECT_EQ(coin, click + 1);
  AudioSource* a = SampleSound2D::QueryEffect("1003");
  AudioSource* b = SampleSound2D::QueryEffect("2003");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_FLOAT_EQ(b->volume(), 0.5f);
  EXPECT_TRUE(SampleSound2D::IsEffectPlaying("2003"));  // waiting out its delay
  // Only the click has reached the backend, since the coin still has its 0.2 s delay to wait;
  // after the 0.3 s step both have.
  EXPECT_EQ(backend().plays().size(), 1u);
  engine.Step(0.3f);
  EXPECT_EQ(backend().plays().size(), 2u);
  EXPECT_NEAR(SampleSound2D::GetEffectTime("1003"), 0.3f, 1e-4f);

  // The click lasts 0.5 s and the coin 0.2 s of delay plus 1 s. With 0.3 s already gone, the
  // second frame reaches 1.5 s, when both are over, and the third clears the ids.
  engine.RunFrames(3, 0.6f);  // both ended; their ids go at the next frame
  EXPECT_TRUE(Sound2D::state().sAudioEffectSources.empty());
  EXPECT_FALSE(SampleSound2D::IsEffectPlaying("1003"));
  EXPECT_EQ(SampleSound2D::GetEffectTime("1003"), 0);
  EXPECT_EQ(SampleSound2D::QueryEffect("1003"), nullptr);
  SampleSound2D::PlayEffect("1003");
  // Both sources are idle by now, and the search takes the first one in the pool.
  EXPECT_EQ(SampleSound2D::QueryEffect("1003"), a);  // reused
  EXPECT_EQ(Sound2D::state().sAudioEffectSourceBuffer.size(), 2u);
}

TEST_F(KeyedSound, StopEffectStopsOnlyTheLastUnderItsKey) {
  SampleSound2D::PlayEffect("1003", true, 0, 1);
  int first = SampleSound2D::state().sSoundKeys["1003"];
  SampleSound2D::PlayEffect("1003", true, 0, 1);
  SampleSound2D::StopEffect("1003");
  // The second play took over the key, so the first loop can be reached only by its id or by
  // StopAllEffect.
  EXPECT_TRUE(Sound2D::IsEffectPlaying(first));
  EXPECT_FALSE(SampleSound2D::IsEffectPlaying("1003"));
  SampleSound2D::StopAllEffect();
  EXPECT_FALSE(Sound2D::IsEffectPlaying(first));
  EXPECT_TRUE(SampleSound2D::state().sSoundKeys.empty());
}

TEST_F(KeyedSound, AnEndedEffectsIdDoesNotReachTheNextEffectOnItsSource) {
  SampleSound2D::PlayEffect("1003");
  engine.Step(0.6f);  // ended in this frame's audio step; its id is still mapped
  SampleSound2D::PlayEffect("2003", false, 0, 1);
  // The click's source was idle and has been reused, so both keys have now pointed at the same
  // source.
  ASSERT_EQ(SampleSound2D::QueryEffect("2003"), Sound2D::state().sAudioEffectSourceBuffer[0].get());
  // The key still stores the click's old id, but the player dropped that id when it reused the
  // source, so nothing is stopped.
  SampleSound2D::StopEffect("1003");
  EXPECT_TRUE(SampleSound2D::IsEffectPlaying("2003"));
}

TEST_F(KeyedSound, MuteSwitchesPersistAndReachPlayingAndLaterSounds) {
  SampleSound2D::PlayEffect("1003", true, 0, 1);
  SampleSound2D::SetIsSoundEffectMute(true);
  EXPECT_TRUE(SampleSound2D::QueryEffect("1003")->mute());
  EXPECT_TRUE(Archive::GetBool("IsSoundEffectMute"));
  EXPECT_FALSE(engine.prefs().dirty());  // saved at once
  // The looping click keeps its source busy, so this effect gets a new one, which must pick up the
  // cached switch when it starts.
  SampleSound2D::PlayEffect("2003");
  EXPECT_TRUE(SampleSound2D::QueryEffect("2003")->mute());
  SampleSound2D::SetIsSoundEffectMute(false);
  SampleSound2D::PlayEffect("2003");
  EXPECT_FALSE(SampleSound2D::QueryEffect("2003")->mute());

  // No source exists to be muted yet; PlayBackground applies the stored switch to the one it
  // creates.
  SampleSound2D::SetIsBackgroundMute(true);  // no music yet
  SampleSound2D::PlayBackground("1001", 1, 1);
  EXPECT_TRUE(Sound2D::state().sAudioBackgroundSource->mute());
  SampleSound2D::SetIsBackgroundMute(false);
  EXPECT_FALSE(Sound2D::state().sAudioBackgroundSource->mute());
}

TEST_F(KeyedSound, MuteFlagsAreReadFromTheArchiveOnFirstUse) {
  // Destroying the current player resets the shared state, which puts the first-read flags back to
  // true.
  host::GameObject::DestroyImmediate(app);  // a new run's player
  Archive::SetBool("IsBackgroundMute", true);
  app = host::GameObject::Create("__nuboapplication__");
  app->AddComponent<Sound2D>();
  EXPECT_TRUE(Sound2D::state().sFirstReadBackgroundMute);
  EXPECT_TRUE(SampleSound2D::IsBackgroundMute());
  EXPECT_FALSE(Sound2D::state().sFirstReadBackgroundMute);
  // Writes past the setter, so the archive and the cached switch now differ and the next check
  // shows which one answers.
  Archive::SetBool("IsBackgroundMute", false);  // cached: not read again
  EXPECT_TRUE(SampleSound2D::IsBackgroundMute());
  EXPECT_FALSE(SampleSound2D::IsSoundEffectMute());
}

TEST_F(KeyedSound, PlayByIntervalCountsGameTime) {
  EXPECT_TRUE(SampleSound2D::PlayEffectByInterval("1003", 0.5f));
  engine.Step(0.3f);
  EXPECT_FALSE(SampleSound2D::PlayEffectByInterval("1003", 0.5f));
  engine.SetTimeScale(0);
  // At time scale 0 this second adds no game time, so the clock still stands 0.3 s after the first
  // play.
  engine.Step(1);
  EXPECT_FALSE(SampleSound2D::PlayEffectByInterval("1003", 0.5f));
  engine.SetTimeScale(1);
  // Brings the total to 0.3 + 0.2 = 0.5 s, which is enough because only a shorter gap is refused.
  engine.Step(0.2f);
  EXPECT_TRUE(SampleSound2D::PlayEffectByInterval("1003", 0.5f));
  EXPECT_FALSE(SampleSound2D::PlayEffectByInterval("", 0));
}

TEST_F(KeyedSound, BadKeysAndMissingResolversPlayNothing) {
  host::LogCapture log;
  SampleSound2D::PlayEffect("4040");
  EXPECT_TRUE(log.ContainsError("4040"));
  EXPECT_EQ(SampleSound2D::state().sSoundKeys["4040"], 0);
  EXPECT_FALSE(SampleSound2D::IsEffectPlaying("4040"));
  SampleSound2D::PlayBackground("4040", 1, 1);
  EXPECT_FALSE(Sound2D::state().sAudioBackgroundSource);

  SampleSound2D::PlayEffect("9999");  // a row whose clip is missing
  EXPECT_TRUE(log.ContainsError("Sounds/nothing"));
  // The effect still gets an id and a source, but the source has no clip and the backend never
  // receives a play.
  EXPECT_EQ(SampleSound2D::QueryEffect("9999")->clip(), nullptr);
  EXPECT_TRUE(backend().plays().empty());

  SampleSound2D::SetKeyLookup(nullptr);
  log.Clear();
  SampleSound2D::PlayEffect("1003");
  SampleSound2D::PlayEffect("1003", false, 0, 1);
  SampleSound2D::PlayBackground("1001", 1, 1);
  int lines = 0;
  for (auto& l : log.Lines()) lines += l.text == "必须做一个Key转audio信息的代理！";
  // One line for each of the three calls above: both forms of PlayEffect and PlayBackground check
  // for the resolver themselves.
  EXPECT_EQ(lines, 3);
  EXPECT_TRUE(backend().plays().empty());
  SampleSound2D::PlayEffect("");  // nothing at all
  // An empty key returns before the key map is touched, so not even a 0 entry appears.
  EXPECT_EQ(SampleSound2D::state().sSoundKeys.count(""), 0u);

  SampleSound2D::StopEffect("none");
  EXPECT_EQ(SampleSound2D::GetEffectTime("none"), 0);
  EXPECT_EQ(Sound2D::QueryEffect(12345), nullptr);
  Sound2D::StopEffect(12345);
}

// No Sound2D component is created, so no instance is set: effects return id 0 and music leaves its
// slot empty.
TEST(KeyedSoundWithoutPlayer, LogsAndPlaysNothing) {
  host::Engine engine;
  host::LogCapture log;
  EXPECT_EQ(Sound2D::PlayEffect("Sounds/click"), 0);
  Sound2D::PlayBackground("Sounds/home", 1, 0, 0);
  EXPECT_TRUE(log.ContainsError("no sound player"));
  EXPECT_FALSE(Sound2D::state().sAudioBackgroundSource);
}

// The first engine's state is filled by hand and goes away with its scope. The second engine must
// then start with default values in both State services, and read the mute switch from its own
// store.
TEST(SoundRuns, ANewEngineStartsWithNoneOfTheLastRunsSound) {
  {
    host::Engine engine;
    // The archive's boolean is read from an integer preference here: 1 comes back as true.
    engine.prefs().SetInt("IsBackgroundMute", 1);
    EXPECT_TRUE(Sound2D::IsBackgroundMute());  // read and cached
    Sound2D::state().sAutomaticId = 5;
    SampleSound2D::state().sSoundKeys["1003"] = 5;
    SampleSound2D::state().sLastSoundEffectPlayTime["1003"] = 2;
  }
  host::Engine engine;  // an empty store: not muted
  EXPECT_FALSE(Sound2D::IsBackgroundMute());
  EXPECT_EQ(Sound2D::state().sAutomaticId, 0);
  EXPECT_TRUE(SampleSound2D::state().sSoundKeys.empty());
  EXPECT_TRUE(SampleSound2D::state().sLastSoundEffectPlayTime.empty());
}

}  // namespace
