#include "host/video/ffmpeg_video_decoder.h"

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/testing/test_support.h"

namespace host::video {
namespace {

// The clip tools/gen_promo_clip.py writes: 2 s at 12 frames a second,
// 192 x 108, a teal field, a 36-pixel yellow square moving from the left
// edge to the right, and 8 rows of white bar at the bottom growing with the
// frames; a mono 8 kHz tone.
const std::string kClip = std::string(GAME_ASSETS_DIR) + "/Video/promo_clip.mp4";
constexpr int kWidth = 192, kHeight = 108, kFrames = 24, kSquare = 36;
using Rgb = std::array<int, 3>;
constexpr Rgb kField{0x00, 0x89, 0x7b};
constexpr Rgb kYellow{0xfd, 0xd8, 0x35};
constexpr Rgb kWhite{0xff, 0xff, 0xff};
constexpr Rgb kBlack{0, 0, 0};

int SquareLeft(int frame) {
  return frame * (kWidth - kSquare) / (kFrames - 1);
}

Rgb At(const ui::Texture& t, int x, int y) {
  const auto* p = &t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4];
  return {p[0], p[1], p[2]};
}

// Colours survive the conversion to within a few steps.
::testing::AssertionResult Near(const Rgb& got, const Rgb& want) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(got[i] - want[i]) > 6)
      return ::testing::AssertionFailure()
             << "got " << got[0] << "," << got[1] << "," << got[2] << " want " << want[0] << ","
             << want[1] << "," << want[2];
  return ::testing::AssertionSuccess();
}

std::shared_ptr<ui::Texture> Target(int w, int h) {
  return std::make_shared<ui::Texture>(w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4));
}

// Records what the decoder asks of the sound output.
struct FakeSound final : VideoSoundOutput {
  std::vector<std::string>* calls;
  explicit FakeSound(std::vector<std::string>* c) : calls(c) {}
  int rate() const override { return 8000; }
  int channels() const override { return 1; }
  void Play(std::span<const std::int16_t> samples) override {
    calls->push_back("play " + std::to_string(samples.size()));
  }
  void Stop() override { calls->push_back("stop"); }
  void SetVolume(float volume) override {
    calls->push_back("volume " + std::to_string(static_cast<int>(volume * 100)));
  }
};

TEST(FfmpegVideoDecoder, ReadsTheClipsLengthSizeAndRate) {
  FfmpegVideoDecoder decoder;
  std::string error;
  auto info = decoder.Open(kClip, error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->width, kWidth);
  EXPECT_EQ(info->height, kHeight);
  EXPECT_FLOAT_EQ(info->frameRate, 12);
  EXPECT_EQ(info->frameCount, kFrames);
  EXPECT_FLOAT_EQ(info->length, 2);
  EXPECT_EQ(decoder.soundSamples(), 0u);  // no output: the sound is not decoded
}

TEST(FfmpegVideoDecoder, DrawsTheFrameDueAtEachTimeAndStartsAgainAfterALoop) {
  FfmpegVideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(kClip, error)) << error;
  decoder.SetAspectRatio(VideoAspectRatio::Stretch);
  auto target = Target(kWidth, kHeight);
  const int mid = kHeight / 2;
  struct Case {
    float time;
    int frame;
  };
  // Forward through the clip, then back to its start as a loop does.
  for (const Case c : {Case{0, 0}, Case{0.5f, 6}, Case{1.0f, 12}, Case{1.99f, 23}, Case{0, 0}}) {
    SCOPED_TRACE("time " + std::to_string(c.time));
    const int version = target->version();
    decoder.Render(c.time, c.frame, *target);
    EXPECT_GT(target->version(), version);
    const int left = SquareLeft(c.frame);
    EXPECT_TRUE(Near(At(*target, left + kSquare / 2, mid), kYellow));
    EXPECT_TRUE(Near(At(*target, left > kSquare ? left - 10 : left + kSquare + 10, mid), kField));
    // The bar at the bottom counts the frames.
    const int bar = (c.frame + 1) * kWidth / kFrames;
    EXPECT_TRUE(Near(At(*target, bar - 3, kHeight - 2), kWhite));
    if (bar + 3 < kWidth) {
      EXPECT_TRUE(Near(At(*target, bar + 3, kHeight - 2), kField));
    }
  }
  // The same frame again is not painted again.
  const int version = target->version();
  decoder.Render(0.01f, 0, *target);
  EXPECT_EQ(target->version(), version);
}

TEST(FfmpegVideoDecoder, FitsThePictureByTheAspectMode) {
  struct Case {
    VideoAspectRatio aspect;
    int w, h;
    Rgb left, centre, top;  // at (4, h/2), (w/2, 10), (w/2 + 60, 2)
  };
  const Case cases[] = {
      // Twice as wide as the picture: bars left and right.
      {VideoAspectRatio::FitInside, 2 * kWidth, kHeight, kBlack, kField, kField},
      // Filled and cut at the top and bottom.
      {VideoAspectRatio::FitOutside, kWidth, 2 * kHeight, kField, kField, kField},
      // As wide as the target, bars above and below (the square at the left edge).
      {VideoAspectRatio::FitHorizontally, kWidth, 3 * kHeight, kYellow, kBlack, kBlack},
      {VideoAspectRatio::NoScaling, 2 * kWidth, 2 * kHeight, kBlack, kBlack, kBlack},
      {VideoAspectRatio::Stretch, 2 * kWidth, kHeight / 2, kYellow, kField, kField},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.aspect));
    FfmpegVideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(kClip, error)) << error;
    decoder.SetAspectRatio(c.aspect);
    auto target = Target(c.w, c.h);
    decoder.Render(0, 0, *target);
    EXPECT_TRUE(Near(At(*target, 4, c.h / 2), c.left));
    EXPECT_TRUE(Near(At(*target, c.w / 2, 10), c.centre));
    EXPECT_TRUE(Near(At(*target, c.w / 2 + 60, 2), c.top));
    EXPECT_EQ(target->pixels()[3], 255);  // opaque, bars included
  }
}

TEST(FfmpegVideoDecoder, PlaysTheSoundFromThePlayersTime) {
  std::vector<std::string> calls;
  FfmpegVideoDecoder decoder([&calls] { return std::make_unique<FakeSound>(&calls); });
  std::string error;
  ASSERT_TRUE(decoder.Open(kClip, error)) << error;
  EXPECT_EQ(decoder.soundSamples(), 16000u);  // 2 s of 8 kHz mono
  decoder.SyncSound({true, 0, 1});
  decoder.SyncSound({true, 1.0f / 60, 1});  // playing on: nothing new
  decoder.SyncSound({false, 0.5f, 1});      // paused
  decoder.SyncSound({true, 1.0f, 0.5f});    // resumed at 1 s, half as loud
  decoder.SyncSound({true, 0.1f, 0});       // looped back, muted
  EXPECT_EQ(calls, (std::vector<std::string>{"volume 100", "play 16000", "stop", "volume 50",
                                             "play 8000", "volume 0", "play 15200"}));
}

TEST(FfmpegVideoDecoder, FilesItCannotDecodeAreRefusedWithAReason) {
  testing::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::ifstream in(kClip, std::ios::binary);
  std::string clip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string damaged = clip;
  // Every picture's PNG signature broken: the container reads, no frame decodes.
  for (std::size_t at = damaged.find("\x89PNG"); at != std::string::npos;
       at = damaged.find("\x89PNG", at + 1))
    damaged[at + 1] = 'X';
  const Case cases[] = {
      {"text", "not a video at all"},
      {"empty", ""},
      {"cut short", clip.substr(0, 600)},
      {"frames that do not decode", damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir.path() / "bad.mp4";
    std::ofstream(file, std::ios::binary) << c.bytes;
    FfmpegVideoDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.Open(file.string(), error));
    EXPECT_FALSE(error.empty());
    auto target = Target(8, 8);
    decoder.Render(0, 0, *target);  // a refused file paints nothing
    EXPECT_EQ(target->version(), 0);
  }
}

// The player with the decoder: the picture moves at the video's own pace,
// and a refused file is an error event, not a crash.
TEST(FfmpegVideoDecoder, APlayerDrawsTheClipAtItsOwnPace) {
  Engine engine;
  UseFfmpegVideoDecoder(engine);
  auto* player = GameObject::Create("VideoPlayer")->AddComponent<VideoPlayer>();
  auto target = Target(kWidth, kHeight);
  player->SetTargetTexture(target);
  player->aspectRatio = VideoAspectRatio::Stretch;
  player->isLooping = true;
  player->SetUrl(kClip);
  player->Play();
  engine.Step(1.0f / 60);  // prepared
  ASSERT_TRUE(player->isPlaying());
  EXPECT_TRUE(Near(At(*target, SquareLeft(0) + kSquare / 2, kHeight / 2), kYellow));
  for (int i = 0; i < 66; ++i) engine.Step(1.0f / 60);  // 1.1 s on
  EXPECT_EQ(player->paintedFrame(), 13);
  EXPECT_TRUE(Near(At(*target, SquareLeft(13) + kSquare / 2, kHeight / 2), kYellow));
  EXPECT_TRUE(Near(At(*target, SquareLeft(0) + kSquare / 2, kHeight / 2), kField));

  testing::TempDir dir;
  const auto bad = dir.path() / "bad.mp4";
  std::ofstream(bad, std::ios::binary) << "not a video";
  std::string error;
  player->onError = [&error](VideoPlayer&, const std::string& e) { error = e; };
  LogCapture log;
  player->SetUrl(bad.string());
  player->Play();
  engine.Step(1.0f / 60);
  EXPECT_FALSE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NE(error.find("cannot read the video"), std::string::npos) << error;
  EXPECT_TRUE(log.ContainsError("video player on VideoPlayer"));
}

}  // namespace
}  // namespace host::video
