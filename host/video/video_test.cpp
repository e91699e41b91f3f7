/*
 * Checks the header probe and the video player against a tiny MP4 file built in memory from
 * hand-made boxes. The fixture writes that file to a temporary folder, creates a player in its own
 * engine and records the player's events as words in one list. Tests then drive time by hand with
 * engine.Step and compare state, painted frames and the order of events. As preparing completes
 * inside a step, each playback test spends a first short step on it before it measures time.
 */
#include "host/video/video_player.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/testing/test_support.h"
#include "host/video/video_probe.h"
#include "host/video/video_system.h"

namespace host::video {
namespace {

// The boxes of a small MP4 file: a 2.5 s, 320 x 180, 30 frames per second
// video track (no media data is needed to read its header).
std::string U32(std::uint32_t v) {
  // Big-endian, as MP4 stores numbers: 1000 becomes 00 00 03 E8.
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
// The size counts its own 4 bytes and the 4 of the type, so a 16-byte body gives 24.
std::string Box(const std::string& type, const std::string& body) {
  return U32(static_cast<std::uint32_t>(8 + body.size())) + type + body;
}
std::string Mp4() {
  // Version 0 with both times zero, then 1000 ticks per second and a duration of 2500 ticks, which
  // is 2.5 s.
  std::string mvhd = U32(0) + U32(0) + U32(0) + U32(1000) + U32(2500) + std::string(80, '\0');
  std::string tkhd = U32(0) + U32(0) + U32(0) + U32(1) + U32(0) + U32(2500) + std::string(8, '\0') +
                     std::string(8, '\0') + std::string(36, '\0') + U32(320u << 16) +
                     U32(180u << 16);
  // The track has its own clock: 75000 ticks at 30000 per second are again 2.5 s.
  std::string mdhd = U32(0) + U32(0) + U32(0) + U32(30000) + U32(75000) + U32(0);
  std::string hdlr = U32(0) + U32(0) + "vide" + std::string(12, '\0') + "Video" + '\0';
  // One entry of 75 frames lasting 1000 ticks each: 75 x 1000 = 75000 ticks, and 30000 / 1000 = 30
  // frames per second.
  std::string stts = U32(0) + U32(1) + U32(75) + U32(1000);
  std::string trak =
      Box("tkhd", tkhd) + Box("mdia", Box("mdhd", mdhd) + Box("hdlr", hdlr) +
                                          Box("minf", Box("stbl", Box("stts", stts))));
  return Box("ftyp", "isom" + U32(512) + "isomiso2") +
         Box("moov", Box("mvhd", mvhd) + Box("trak", trak)) + Box("mdat", std::string(64, '\x55'));
}

// The engine member is built before the constructor body runs, so it exists when the game object
// is created. The player is a plain pointer that the fixture does not delete.
class VideoTest : public ::testing::Test {
 protected:
  VideoTest() {
    file = dir.path() / "ad.mp4";
    std::ofstream(file, std::ios::binary) << Mp4();
    player = GameObject::Create("VideoPlayer")->AddComponent<VideoPlayer>();
    player->onPrepared = [this](VideoPlayer&) { events.push_back("prepared"); };
    player->onStarted = [this](VideoPlayer&) { events.push_back("started"); };
    player->onLoopPointReached = [this](VideoPlayer&) { events.push_back("end"); };
    player->onError = [this](VideoPlayer&, const std::string&) { events.push_back("error"); };
  }

  testing::TempDir dir;
  std::filesystem::path file;
  Engine engine;
  VideoPlayer* player;
  std::vector<std::string> events;
};

TEST_F(VideoTest, ProbeReadsLengthSizeAndFrameRate) {
  std::string error;
  auto info = ProbeVideo(file, error);
  ASSERT_TRUE(info) << error;
  EXPECT_FLOAT_EQ(info->length, 2.5f);
  EXPECT_EQ(info->width, 320);
  EXPECT_EQ(info->height, 180);
  EXPECT_FLOAT_EQ(info->frameRate, 30);
  EXPECT_EQ(info->frameCount, 75);

  auto text = dir.path() / "notes.mp4";
  // The first four letters, "not ", read as a box size of about 1.8 billion bytes, far past the
  // end of the file, so the walk refuses it.
  std::ofstream(text) << "not a video at all, just some text";
  EXPECT_FALSE(ProbeVideo(text, error));
  EXPECT_FALSE(ProbeVideo(dir.path() / "missing.mp4", error));
}

// The step that finishes preparing also starts playback and paints frame 0, but its 0.1 s does not
// count: after the next step of 1 s the time is exactly 1.
TEST_F(VideoTest, PreparesAtALaterFrameThenPlaysIntoItsTexture) {
  auto texture = std::make_shared<ui::Texture>(320, 180, std::vector<std::uint8_t>(320 * 180 * 4));
  player->SetTargetTexture(texture);
  player->SetUrl("file://" + file.string());
  player->Play();
  EXPECT_FALSE(player->isPrepared());
  engine.Step(0.1f);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
  EXPECT_FLOAT_EQ(player->length(), 2.5f);
  EXPECT_EQ(player->width(), 320);
  EXPECT_EQ(player->paintedFrame(), 0);

  engine.SetTimeScale(0);  // video keeps real time
  engine.Step(1);
  EXPECT_FLOAT_EQ(player->time(), 1);
  // 1 s x 30 frames per second.
  EXPECT_EQ(player->paintedFrame(), 30);
  player->Pause();
  engine.Step(1);
  EXPECT_FLOAT_EQ(player->time(), 1);
  EXPECT_TRUE(player->isPaused());
  player->Play();
  // 1 + 1.75 = 2.75 s passes the end, so the time is held at 2.5. Frames count from 0, which makes
  // 74 the last of 75.
  engine.Step(1.75f);
  EXPECT_FALSE(player->isPlaying());  // not looping: stops at its end
  EXPECT_FLOAT_EQ(player->time(), 2.5f);
  EXPECT_EQ(player->paintedFrame(), 74);
  EXPECT_EQ(player->targetTexture(), texture);
  EXPECT_EQ(events.back(), "end");
}

TEST_F(VideoTest, LoopsAndAudioTracks) {
  player->SetUrl(file.string());
  player->isLooping = true;
  player->controlledAudioTrackCount = 2;
  player->SetDirectAudioMute(1, true);
  EXPECT_TRUE(player->GetDirectAudioMute(1));
  EXPECT_FALSE(player->GetDirectAudioMute(0));
  player->EnableAudioTrack(0, false);
  EXPECT_FALSE(player->IsAudioTrackEnabled(0));
  // Only 8 tracks exist; an index outside them reads as disabled.
  EXPECT_FALSE(player->IsAudioTrackEnabled(99));
  player->Play();
  engine.Step(0.1f);
  engine.Step(2.0f);
  // 2 + 1 = 3 s wraps around the 2.5 s length to 0.5, passing the end once.
  engine.Step(1.0f);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.5f, 1e-4f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);

  // Switched off and on again, it starts over (plays on being shown).
  player->SetEnabled(false);
  // Disabling drops the prepared video, so playing again needs another step to prepare and starts
  // from 0.
  EXPECT_FALSE(player->isPrepared());
  player->SetEnabled(true);
  engine.Step(0.1f);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->time(), 0);
}

TEST_F(VideoTest, AFileThatCannotBePreparedRaisesTheErrorEvent) {
  LogCapture log;
  player->SetUrl((dir.path() / "gone.mp4").string());
  player->Play();
  engine.Step(0.1f);
  EXPECT_EQ(events, std::vector<std::string>{"error"});
  EXPECT_TRUE(log.ContainsError("gone.mp4"));
  EXPECT_FALSE(player->isPlaying());
  // A further step must not try again or repeat the event.
  engine.Step(0.1f);
  EXPECT_EQ(events.size(), 1u);
}

// The template leaves out "playOnAwake", so its default of true starts the clone without a call to
// Play; the one step lets it prepare.
TEST_F(VideoTest, TemplatesCarryPlayers) {
  RegisterVideoComponents();
  auto root =
      BuildObjectTree(Json{{"name", "V"},
                           {"components", Json::array({Json{{"type", "VideoPlayer"},
                                                            {"url", file.string()},
                                                            {"isLooping", true},
                                                            {"aspectRatio", "FitInside"}}})}},
                      "test");
  auto* obj = GameObject::Clone(*root);
  auto* p = obj->GetComponent<VideoPlayer>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->aspectRatio, VideoAspectRatio::FitInside);
  engine.Step(0.1f);
  EXPECT_TRUE(p->isPlaying());  // plays on awake
}

}  // namespace
}  // namespace host::video
