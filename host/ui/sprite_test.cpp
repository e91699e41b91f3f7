/*
 * Runs image files through the whole path from encoded bytes to drawn sprites. The tests encode
 * gradients as PNG or JPEG, write them with small JSON files into temporary assets, load them by
 * path, and compare sizes, pixels and logged errors. A gradient pixel stores its own coordinates,
 * so an expected colour can be read straight off the position asked for. Where a failure should be
 * logged, a LogCapture is opened before the call that fails.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "host/image/image.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/testing/test_support.h"
#include "host/ui/raw_image.h"
#include "host/ui/sprite.h"
#include "host/ui/ui_test_fixture.h"

namespace host::ui {
namespace {

// A w x h image whose pixel (x, y) is (x, y, 7, 255).
image::Bitmap Gradient(int w, int h) {
  image::Bitmap b{w, h, {}};
  // Rows are appended top to bottom, so pixel (x, y) starts at byte (y * w + x) * 4. Coordinates
  // above 255 wrap in the byte cast; the sizes used here stay below that.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.rgba.insert(b.rgba.end(),
                    {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
  return b;
}

// Carries binary data in a string for assets.Write. Building from the iterator range keeps zero
// bytes, which a C-string constructor would stop at.
std::string Bytes(const std::vector<std::uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// Compresses in memory with libjpeg, giving the tests JPEG input without a stored file. There is
// no error return because libjpeg's standard handler ends the process on a fatal error.
std::vector<std::uint8_t> EncodeJpeg(const image::Bitmap& b) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  // The handler must be in place before jpeg_create_compress, which already reports its own errors
  // through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // The library allocates and grows this buffer; out and size hold the final result only after
  // jpeg_finish_compress.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = b.width;
  info.image_height = b.height;
  info.input_components = 4;
  // The rows are four bytes per pixel, and this colour space makes the encoder skip the fourth, so
  // alpha is not stored.
  info.in_color_space = JCS_EXT_RGBA;
  // The defaults depend on the input colour space, so that is set first; they also reset the
  // quality, so that is set afterwards.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline itself, which both picks the next row and ends the
  // loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<std::uint8_t*>(&b.rgba[info.next_scanline * b.width * 4]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // Copied before the free below: destroying the compressor does not release the output buffer,
  // which stays the caller's.
  std::vector<std::uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

// gtest builds a new fixture for each test, so each has its own engine and assets. The components
// are registered up front so that prefabs can name types such as "Image".
struct SpriteTest : ::testing::Test {
  Engine engine;
  host::testing::TempAssets assets;
  SpriteTest() { RegisterUiComponents(); }
};

TEST_F(SpriteTest, PngRoundTripsAndJpegDecodes) {
  auto png = image::EncodePng(Gradient(16, 8));
  ASSERT_TRUE(png);
  EXPECT_EQ(image::DetectFormat(*png), image::Format::Png);
  auto back = image::Decode(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 16);
  // PNG is lossless, so every byte has to match.
  EXPECT_EQ(back->rgba, Gradient(16, 8).rgba);
  auto jpg = EncodeJpeg(Gradient(32, 32));
  EXPECT_EQ(image::DetectFormat(jpg), image::Format::Jpeg);
  auto decoded = image::Decode(jpg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 32);
  EXPECT_EQ(decoded->height, 32);
  // Pixel (20, 5) starts at byte (5 * 32 + 20) * 4 = 720, and its red is its x, 20.
  EXPECT_NEAR(decoded->rgba[(5 * 32 + 20) * 4], 20, 4);  // lossy
  // JPEG stores no alpha, so the decoder has to fill in opaque.
  EXPECT_EQ(decoded->rgba[3], 255);
}

TEST_F(SpriteTest, BadOrTruncatedImagesFailWithAReason) {
  auto png = *image::EncodePng(Gradient(16, 8));
  auto jpg = EncodeJpeg(Gradient(16, 16));
  std::string error;
  std::vector<std::uint8_t> junk = {1, 2, 3, 4};
  EXPECT_FALSE(image::Decode(junk, &error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos);
  // Forty bytes hold the 8-byte signature and the 25-byte header chunk, then stop 7 bytes into the
  // next chunk.
  std::vector<std::uint8_t> cutPng(png.begin(), png.begin() + 40);
  EXPECT_FALSE(image::Decode(cutPng, &error));
  // Enough to be recognised as a JPEG by its first bytes, but the picture data is gone.
  std::vector<std::uint8_t> cutJpg(jpg.begin(), jpg.begin() + 20);
  EXPECT_FALSE(image::Decode(cutJpg, &error));
  EXPECT_NE(error.find("JPEG"), std::string::npos);
  // A huge declared size is refused before any pixel is allocated.
  auto big = png;
  // The width is stored high byte first, so 16 becomes 0x7f000010, over two billion pixels.
  big[16] = 0x7f;  // width's high byte in the header
  EXPECT_FALSE(image::Decode(big, &error));
  LogCapture capture;
  EXPECT_EQ(Texture::FromBytes(junk, "ad.png"), nullptr);
  EXPECT_TRUE(capture.ContainsError("ad.png"));
}

// An atlas's index and rectangles load at once; its image decodes only when
// something reads its pixels.
TEST_F(SpriteTest, AnAtlasImageDecodesWhenItsPixelsAreFirstRead) {
  assets.Write("UI/Lazy.png", Bytes(*image::EncodePng(Gradient(64, 32))));
  assets.Write("UI/Lazy.atlas.json", R"({"sprites": {"a": [8, 4, 16, 16]}})");
  auto atlas = LoadAtlas("UI/Lazy");
  ASSERT_TRUE(atlas && atlas->texture);
  EXPECT_TRUE(atlas->texture->pixelsPending());
  EXPECT_EQ(atlas->texture->width(), 64);
  EXPECT_EQ(atlas->texture->height(), 32);
  auto a = atlas->GetSprite("a");
  ASSERT_TRUE(a);
  // The rectangle divided by the 64 x 32 texture gives (0.125, 0.125, 0.25, 0.5), which needs only
  // the size from the header.
  EXPECT_EQ(a->uvRect(), (Rect{8 / 64.0f, 4 / 32.0f, 16 / 64.0f, 16 / 32.0f}));
  // Neither the size nor the sprite lookup may trigger the decode; the GetPixel below does.
  EXPECT_TRUE(atlas->texture->pixelsPending());
  EXPECT_EQ(atlas->texture->GetPixel(9, 5), (Color{9 / 255.0f, 5 / 255.0f, 7 / 255.0f, 1}));
  EXPECT_FALSE(atlas->texture->pixelsPending());
  EXPECT_EQ(atlas->texture->pixels(), Gradient(64, 32).rgba);
}

// A PNG whose header reads but whose body is broken: its size stands, its
// pixels read as transparent, and the failure names the file when it shows.
TEST_F(SpriteTest, ABrokenBodyDecodedLateLogsAndDrawsNothing) {
  auto png = *image::EncodePng(Gradient(16, 8));
  // Twenty bytes take the 12-byte end chunk and 8 bytes of the chunk before it, leaving the header
  // whole.
  std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size()) - 20);
  ASSERT_TRUE(image::PngSize(cut));
  assets.Write("Textures/Cut.png", Bytes(cut));
  auto texture = LoadTexture("Textures/Cut");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 16);
  // Opened after the load, so the error it finds can only come from the late decode.
  LogCapture capture;
  // The buffer keeps its full size after a failed decode, so readers can still index it by width
  // and height.
  EXPECT_EQ(texture->pixels().size(), 16u * 8u * 4u);
  EXPECT_EQ(texture->GetPixel(3, 3), (Color{0, 0, 0, 0}));
  EXPECT_TRUE(capture.ContainsError("Textures/Cut"));
  // Bytes that are no PNG at all are still refused at load.
  assets.Write("Textures/Junk.png", "junk");
  EXPECT_EQ(LoadTexture("Textures/Junk"), nullptr);
  EXPECT_TRUE(capture.ContainsError("Textures/Junk.png"));
}

// Covers both ways to write an atlas entry, an object with border and pivot or a bare rectangle.
// "outside" spans x 60 to 92 in a 64-wide image, so it is logged and dropped while the other two
// stay.
TEST_F(SpriteTest, AtlasHandsOutTheSameSpriteByName) {
  assets.Write("UI/Tiles.png", Bytes(*image::EncodePng(Gradient(64, 32))));
  assets.Write("UI/Tiles.atlas.json", R"({"sprites": {
      "a": {"rect": [0, 0, 32, 32], "border": [4, 4, 4, 4], "pivot": [0.5, 0]},
      "b": [32, 0, 32, 16],
      "outside": [60, 0, 32, 32]}})");
  LogCapture capture;
  auto atlas = LoadAtlas("UI/Tiles");
  ASSERT_TRUE(atlas);
  EXPECT_TRUE(capture.ContainsError("outside"));
  EXPECT_EQ(atlas->spriteCount(), 2u);
  auto a = atlas->GetSprite("a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->border.left, 4);
  EXPECT_EQ(a->pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(atlas->GetSprite("a"), a);
  // The "atlas:sprite" form has to reach the same cached atlas, so the pointers are equal.
  EXPECT_EQ(LoadSprite("UI/Tiles:a"), a);
  auto b = LoadSprite("UI/Tiles:b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->uvRect(), (Rect{0.5f, 0, 0.5f, 0.5f}));
  // GetPixel takes texture coordinates, not sprite ones: x = 33 is the second column of "b", which
  // starts at 32.
  EXPECT_EQ(b->texture->GetPixel(33, 2), (Color{33 / 255.0f, 2 / 255.0f, 7 / 255.0f, 1}));
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
}

TEST_F(SpriteTest, MissingSpritesLogTheirPathAndLeaveTheImageEmpty) {
  assets.Write("UI/UI.png", Bytes(*image::EncodePng(Gradient(8, 8))));
  assets.Write("UI/UI.atlas.json", R"({"sprites": {"dot": [0, 0, 8, 8]}})");
  assets.Write("UI/Broken.atlas.json", "{not json");
  assets.Write("UI/NoImage.atlas.json", R"({"sprites": {}})");
  assets.Write("UI/Prefabs/Icon.prefab", R"({"name": "Icon", "rect": {},
      "components": [{"type": "Image", "sprite": "UI/Nowhere:dot"}]})");
  struct Case {
    const char* ref;
    const char* logged;
  } cases[] = {
      {"UI/UI:nothing", "nothing"},
      {"UI/Nowhere:dot", "UI/Nowhere"},
      {"UI/Broken:dot", "UI/Broken"},
      {"UI/NoImage:dot", "UI/NoImage"},
      {"Textures/Missing", "Textures/Missing"},
  };
  for (auto& c : cases) {
    // A capture per case keeps one case's message from satisfying another's check.
    LogCapture capture;
    // Starts each case with nothing cached, so its lookup has to load and log again.
    Resources::ClearCache();
    EXPECT_EQ(LoadSprite(c.ref), nullptr) << c.ref;
    EXPECT_TRUE(capture.ContainsError(c.logged)) << c.ref;
  }
  LogCapture capture;
  auto* canvas = testing::MakeCanvas();
  // A sprite that cannot be found must not stop the prefab from being built.
  auto* icon = Resources::Instantiate("UI/Prefabs/Icon", canvas);
  ASSERT_TRUE(icon);
  EXPECT_TRUE(capture.ContainsError("UI/Nowhere"));
  EXPECT_EQ(icon->GetComponent<Image>()->sprite(), nullptr);
  engine.Step();  // an empty image still lays out and draws as a plain rectangle
  EXPECT_EQ(UiSystem::Of(engine).drawList().size(), 1u);
}

TEST_F(SpriteTest, TexturesLoadFromPngOrJpegAndFromDownloadedBytes) {
  assets.Write("Textures/Ad.jpg", Bytes(EncodeJpeg(Gradient(20, 10))));
  assets.Write("Textures/Logo.png", Bytes(*image::EncodePng(Gradient(4, 4))));
  // The path has no extension; the loader finds the .jpg here and the .png below.
  auto ad = LoadTexture("Textures/Ad");
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->width(), 20);
  // Without a colon the path names a texture, and the sprite covers all of it.
  auto logo = LoadSprite("Textures/Logo");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->rect, (Rect{0, 0, 4, 4}));
  auto fresh = Texture::FromBytes(*image::EncodePng(Gradient(3, 2)), "download");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->height(), 2);
  int version = fresh->version();
  std::vector<std::uint8_t> junk{9, 9};
  LogCapture capture;
  // A failed load must leave the earlier 3 x 2 picture in place.
  EXPECT_FALSE(fresh->LoadImage(junk));
  EXPECT_EQ(fresh->width(), 3);  // kept
  EXPECT_TRUE(fresh->LoadImage(EncodeJpeg(Gradient(8, 8))));
  EXPECT_EQ(fresh->width(), 8);
  EXPECT_GT(fresh->version(), version);
  // 2 x 2 pixels need 16 bytes, so 15 are refused.
  EXPECT_FALSE(fresh->SetPixels(2, 2, std::vector<std::uint8_t>(15)));
  EXPECT_TRUE(fresh->SetPixels(1, 1, {255, 0, 0, 255}));
  EXPECT_EQ(fresh->GetPixel(0, 0), (Color{1, 0, 0, 1}));
  auto* raw = testing::MakeRect("Raw", testing::MakeCanvas(), {}, {1, 1})->AddComponent<RawImage>();
  raw->SetTexture(ad);
  raw->SetUvRect({0, 0, 0.5f, 1});
  raw->SetNativeSize();
  // The native size is the texture's 20 x 10 scaled by the uv size (0.5, 1), giving 10 x 10.
  EXPECT_EQ(raw->transform().rect().size(), (Vec2{10, 10}));
}

TEST_F(SpriteTest, MaterialsCarryFloatsAndTextures) {
  assets.Write("Textures/Two.png", Bytes(*image::EncodePng(Gradient(2, 2))));
  assets.Write(
      "Effect/Materials/Fade.material",
      R"({"shader": "UI/CrossFade", "floats": {"_Blend": 0.25}, "textures": {"_Tex2": "Textures/Two"}})");
  auto m = LoadMaterial("Effect/Materials/Fade");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader, "UI/CrossFade");
  EXPECT_FLOAT_EQ(m->GetFloat("_Blend"), 0.25f);
  ASSERT_TRUE(m->textures["_Tex2"]);
  // Changes the cached material itself, so the next load by the same path sees 1 instead of the
  // file's 0.25.
  m->SetFloat("_Blend", 1);
  EXPECT_FLOAT_EQ(LoadMaterial("Effect/Materials/Fade")->GetFloat("_Blend"), 1);  // shared
}

TEST_F(SpriteTest, NativeSizeTakesTheSpritePixels) {
  assets.Write("UI/UI.png", Bytes(*image::EncodePng(Gradient(64, 64))));
  assets.Write("UI/UI.atlas.json", R"({"sprites": {"btn": [0, 0, 40, 20]}})");
  assets.Write("UI/Prefabs/Btn.prefab", R"({"name": "Btn", "rect": {"size": [1, 1]},
      "components": [{"type": "Image", "sprite": "UI/UI:btn", "nativeSize": true,
                      "color": "#ff000080", "raycastTarget": false}]})");
  auto* btn = Resources::Instantiate("UI/Prefabs/Btn", testing::MakeCanvas());
  ASSERT_TRUE(btn);
  auto* img = btn->GetComponent<Image>();
  // nativeSize wins over the prefab's own 1 x 1 size.
  EXPECT_EQ(btn->transform().rect().size(), (Vec2{40, 20}));
  EXPECT_FALSE(img->raycastTarget());
  // The last two hex digits are alpha: 0x80 is 128.
  EXPECT_NEAR(img->color().a, 128 / 255.0f, 1e-5);
}

}  // namespace
}  // namespace host::ui
