// Textures asked for ahead of a screen: each once, in order, and only while
// something else still holds them.
#include "host/ui/texture_preparation.h"

#include <gtest/gtest.h>

#include <string>

#include "host/engine.h"
#include "host/image/image.h"
#include "host/log.h"
#include "host/testing/test_support.h"
#include "host/ui/register.h"

namespace host::ui {
namespace {

std::shared_ptr<Texture> Pixel() {
  auto t = std::make_shared<Texture>();
  t->SetPixels(1, 1, {255, 255, 255, 255});
  return t;
}

TEST(TexturePreparation, TexturesComeOnceInOrderWhileAlive) {
  Engine engine;
  auto& preparation = TexturePreparation::Of(engine);
  auto a = Pixel(), b = Pixel(), c = Pixel();
  preparation.Prepare(a);
  preparation.Prepare(b);
  preparation.Prepare(a);  // already waiting
  preparation.Prepare(nullptr);
  preparation.Prepare(c);
  EXPECT_EQ(preparation.waiting(), 3u);
  b.reset();  // nothing holds it any more: nothing to prepare
  EXPECT_EQ(preparation.Next(), a);
  EXPECT_EQ(preparation.Next(), c);
  EXPECT_EQ(preparation.Next(), nullptr);
  EXPECT_EQ(preparation.waiting(), 0u);
  // Taken, it may be asked for again.
  preparation.Prepare(a);
  EXPECT_EQ(preparation.Next(), a);
}

TEST(TexturePreparation, AnAtlasIsAskedForByItsTexture) {
  RegisterUiComponents();
  host::testing::TempAssets assets;
  image::Bitmap pixels{4, 4, std::vector<std::uint8_t>(64, 200)};
  auto png = image::EncodePng(pixels);
  ASSERT_TRUE(png);
  assets.Write("UI/Ahead.png", std::string(png->begin(), png->end()));
  assets.Write("UI/Ahead.atlas.json", R"({"sprites": {"a": [0, 0, 2, 2]}})");
  Engine engine;
  auto& preparation = TexturePreparation::Of(engine);
  auto atlas = LoadAtlas("UI/Ahead");
  ASSERT_TRUE(atlas && atlas->texture);
  preparation.PrepareAtlas("UI/Ahead");
  Log::SetMuted(true);
  preparation.PrepareAtlas("UI/NoSuchAtlas");
  Log::SetMuted(false);
  EXPECT_EQ(preparation.Next(), atlas->texture);
  EXPECT_EQ(preparation.Next(), nullptr);
}

}  // namespace
}  // namespace host::ui
