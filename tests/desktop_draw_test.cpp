// The desktop renderer drawing into its off-screen surface, checked pixel by
// pixel, and the text layout it draws from.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/app/core_components.h"
#include "host/desktop/desktop.h"
#include "host/desktop/text_layout.h"
#include "host/engine.h"
#include "host/testing/test_support.h"
#include "host/ui/image.h"
#include "host/ui/raw_image.h"
#include "host/ui/register.h"
#include "host/ui/sprite.h"
#include "host/ui/ui_system.h"
#include "tests/pixels.h"

namespace {

using host::desktop::Desktop;
using host::desktop::DesktopOptions;
using tests::Rgb;

host::Json ReadScene(const std::string& name) {
  std::ifstream in(std::string(TEST_ASSETS_DIR) + "/Scenes/" + name + ".scene");
  std::ostringstream text;
  text << in.rdbuf();
  return host::Json::parse(text.str());
}

class DesktopDraw : public ::testing::Test {
 protected:
  DesktopDraw() {
    RegisterCoreComponents();
    engine_.scenes().RegisterScene("ScreenTest", ReadScene("ScreenTest"));
    DesktopOptions options;
    options.headless = true;
    desktop_ = std::make_unique<Desktop>(engine_, options);
    engine_.scenes().LoadAdditive("ScreenTest");
    engine_.RunFrames(2);
  }
  host::image::Bitmap Shot() {
    std::string error;
    auto shot = desktop_->Capture(&error);
    EXPECT_TRUE(shot) << error;
    return shot ? *shot : host::image::Bitmap{};
  }
  host::Engine engine_;
  std::unique_ptr<Desktop> desktop_;
};

TEST_F(DesktopDraw, HeadlessCaptureShowsEveryKindOfElement) {
  EXPECT_FALSE(desktop_->hasWindow());
  auto shot = Shot();
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 1280);
  const Rgb background{0x20, 0x40, 0x60};
  // Pixels count from the top left; the interface's y from the bottom.
  EXPECT_PIXEL(shot, 140, 1280 - 1100, (Rgb{255, 0, 0}), 2) << "plain coloured panel";
  EXPECT_PIXEL(shot, 400, 1280 - 1100, (Rgb{144, 160, 176}), 3) << "canvas group at half alpha";
  EXPECT_PIXEL(shot, 92, 1280 - 752, (Rgb{255, 246, 224}), 12) << "sprite from the Tiles atlas";
  EXPECT_PIXEL(shot, 450, 1280 - 750, (Rgb{255, 255, 0}), 2) << "inside the mask";
  EXPECT_PIXEL(shot, 350, 1280 - 750, background, 2) << "outside the mask";
  EXPECT_PIXEL(shot, 90, 1280 - 250, (Rgb{0, 255, 0}), 2) << "filled half of the bar";
  EXPECT_PIXEL(shot, 190, 1280 - 250, background, 2) << "unfilled half of the bar";
  EXPECT_PIXEL(shot, 700, 20, background, 2) << "nothing drawn there";
  EXPECT_PIXEL(shot, 610, 1280 - 1050, (Rgb{0, 0, 255}), 2) << "the canvas of higher order on top";
  EXPECT_PIXEL(shot, 620, 1280 - 775, (Rgb{0, 224, 178}), 3) << "raw image tinted by its colour";
  EXPECT_PIXEL(shot, 275, 1280 - 650, (Rgb{144, 32, 48}), 3) << "half transparent red";
  auto button = tests::At(shot, 520, 1280 - 240);
  EXPECT_GT(button.g, button.r + 40) << "green button sprite";
  // White letters in the label's box, none outside it.
  EXPECT_GT(tests::CountNear(shot, 40, 1280 - 520, 680, 1280 - 400, Rgb{255, 255, 255}, 40), 800);
  EXPECT_EQ(tests::CountNear(shot, 40, 1280 - 640, 680, 1280 - 560, Rgb{255, 255, 255}, 40), 0);
}

TEST_F(DesktopDraw, CaptureFollowsTheInterfaceFromFrameToFrame) {
  auto* panel = engine_.scenes().FindObject("RedPanel");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(false);
  engine_.Step();
  auto shot = Shot();
  EXPECT_PIXEL(shot, 140, 1280 - 1100, (Rgb{0x20, 0x40, 0x60}), 2);
}

// A textured image bigger than a few hundred pixels is drawn whole and right
// (the software renderer's big triangles overflowed and crashed).
TEST_F(DesktopDraw, ABigTexturedImageIsDrawnWhole) {
  auto* canvas = engine_.scenes().FindObject("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* big = host::GameObject::Create("BigPicture", canvas);
  big->transform().MakeRect();
  big->transform().SetSizeDelta({740, 1240});
  auto* image = big->AddComponent<host::ui::Image>();
  // Left half red, right half blue, 720 x 900 pixels.
  auto texture = std::make_shared<host::ui::Texture>();
  std::vector<std::uint8_t> px(720 * 900 * 4);
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 720; ++x) {
      auto* p = &px[(static_cast<std::size_t>(y) * 720 + x) * 4];
      p[0] = x < 360 ? 255 : 0;
      p[2] = x < 360 ? 0 : 255;
      p[3] = 255;
    }
  texture->SetPixels(720, 900, std::move(px));
  image->SetSprite(host::ui::Sprite::Create(texture));
  engine_.Step();
  auto shot = Shot();
  for (int y : {80, 400, 640, 900, 1200}) {
    EXPECT_PIXEL(shot, 100, y, (Rgb{255, 0, 0}), 8) << y;
    EXPECT_PIXEL(shot, 620, y, (Rgb{0, 0, 255}), 8) << y;
  }
}

TEST_F(DesktopDraw, ARawImageCrossFadesToTheSecondTextureOfItsMaterial) {
  auto* canvas = engine_.scenes().FindObject("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto plain = [](std::uint8_t r, std::uint8_t b) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 16; ++i) px.insert(px.end(), {r, 0, b, 255});
    return std::make_shared<host::ui::Texture>(4, 4, std::move(px));
  };
  auto* object = host::GameObject::Create("Slides", canvas);
  object->transform().MakeRect();
  object->transform().SetSizeDelta({400, 400});
  auto* raw = object->AddComponent<host::ui::RawImage>();
  raw->SetTexture(plain(0, 255));
  auto material = std::make_shared<host::ui::Material>();
  material->SetTexture("_SecondTex", plain(255, 0));
  raw->SetMaterial(material);
  // Both pairs of names the renderer knows: the fade by its factor.
  struct Case {
    const char* texture;
    const char* factor;
    float value;
    Rgb seen;
  };
  const Case cases[] = {{"_SecondTex", "_SecondTexFade", 0, {0, 0, 255}},
                        {"_SecondTex", "_SecondTexFade", 1, {255, 0, 0}},
                        {"_SecondTex", "_SecondTexFade", 0.5f, {128, 0, 128}},
                        {"_Tex2", "_Blend", 0.5f, {128, 0, 128}}};
  for (const auto& c : cases) {
    material->textures.clear();
    material->floats.clear();
    material->SetTexture(c.texture, plain(255, 0));
    material->SetFloat(c.factor, c.value);
    raw->SetColor(host::Color::White());
    object->MarkTreeChanged();
    engine_.Step();
    auto shot = Shot();
    EXPECT_PIXEL(shot, 360, 640, c.seen, 12) << c.factor << " " << c.value;
  }
}

host::ui::DrawItem TextItem(const std::string& text, float width, float height, int size = 20) {
  host::ui::DrawItem item;
  item.kind = host::ui::DrawItem::Kind::Text;
  item.localRect = {0, 0, width, height};
  item.fontSize = size;
  item.runs.push_back({text, host::Color::White()});
  item.color = host::Color::White();
  return item;
}

class TextLayout : public ::testing::Test {
 protected:
  host::desktop::TextLayout text_;
};

TEST_F(TextLayout, FontsCoverLatinAndChinese) {
  ASSERT_TRUE(text_.ok());
  auto image = text_.Render(TextItem("你好", 200, 40, 30));
  ASSERT_TRUE(image);
  // A glyph the font lacks draws a hollow box; real strokes fill far more.
  int ink = 0;
  for (std::size_t i = 3; i < image->rgba.size(); i += 4) ink += image->rgba[i] > 128;
  EXPECT_GT(ink, 150);
}

TEST_F(TextLayout, WrapsAtSpacesAndBetweenChineseCharacters) {
  auto lines = text_.VisualLines(TextItem("alpha beta gamma", 80, 200), 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], U"alpha");
  EXPECT_EQ(lines[2], U"gamma");
  auto cjk = text_.VisualLines(TextItem("一二三四五六", 45, 200, 20), 1);
  ASSERT_EQ(cjk.size(), 3u);
  EXPECT_EQ(cjk[0], U"一二");
  auto breaks = text_.VisualLines(TextItem("a\nb", 400, 200), 1);
  EXPECT_EQ(breaks, (std::vector<std::u32string>{U"a", U"b"}));
  auto item = TextItem("alpha beta gamma", 80, 200);
  item.wrap = false;
  EXPECT_EQ(text_.VisualLines(item, 1).size(), 1u);
}

TEST_F(TextLayout, TruncatesLinesBelowTheRectangle) {
  auto item = TextItem("one two three four", 50, 50, 20);  // room for two lines of 24
  EXPECT_EQ(text_.VisualLines(item, 1).size(), 2u);
  item.truncate = false;
  EXPECT_EQ(text_.VisualLines(item, 1).size(), 4u);
}

TEST_F(TextLayout, RightToLeftLinesAreOrderedAndArabicIsShaped) {
  // Hebrew alef then bet, read right to left: bet comes first from the left.
  auto hebrew = TextItem("\u05D0\u05D1", 200, 40);
  EXPECT_EQ(text_.VisualLines(hebrew), (std::vector<std::u32string>{U"\u05D1\u05D0"}));
  // A left-to-right word in a right-to-left line keeps its own order.
  auto mixed = TextItem("abc", 200, 40);
  mixed.rightToLeft = true;
  EXPECT_EQ(text_.VisualLines(mixed), (std::vector<std::u32string>{U"abc"}));
  // Arabic letters take their joined forms: seen (initial) and lam-alef (a ligature).
  auto arabic = TextItem("\u0633\u0644\u0627\u0645", 300, 40);
  arabic.rightToLeft = true;
  auto lines = text_.VisualLines(arabic, 1);
  ASSERT_EQ(lines.size(), 1u);
  for (char32_t cp : lines[0]) EXPECT_GE(cp, 0xFE70u) << "presentation form";
  EXPECT_EQ(lines[0].back(), 0xFEB3u) << "initial seen at the right end";
}

TEST_F(TextLayout, RunsKeepTheirColours) {
  auto item = TextItem("", 200, 40, 30);
  item.runs = {{"AA", host::Color{1, 0, 0, 1}}, {"BB", host::Color{0, 0, 1, 1}}};
  auto image = text_.Render(item);
  ASSERT_TRUE(image);
  int reds = 0, blues = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const auto* p = &image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4];
      if (p[3] < 200) continue;
      if (p[0] > 200 && p[2] < 50) reds += x < image->width / 2;
      if (p[2] > 200 && p[0] < 50) blues += x >= 30;
    }
  }
  EXPECT_GT(reds, 20);
  EXPECT_GT(blues, 20);
}

}  // namespace

// A textured image that runs past the screen's edges, at the game's 768 x 1280,
// is drawn where it shows and cut where it does not (the software renderer
// read and wrote out of bounds for triangles far off the surface).
class DesktopDrawOffScreen : public ::testing::Test {
 protected:
  DesktopDrawOffScreen() {
    RegisterCoreComponents();
    engine_.scenes().RegisterScene("ScreenTest", ReadScene("ScreenTest"));
    DesktopOptions options;
    options.headless = true;
    options.width = 768;
    options.height = 1280;
    desktop_ = std::make_unique<Desktop>(engine_, options);
    engine_.scenes().LoadAdditive("ScreenTest");
    engine_.RunFrames(2);
  }
  host::Engine engine_;
  std::unique_ptr<Desktop> desktop_;
};

TEST_F(DesktopDrawOffScreen, AnImagePastTheEdgesIsCutToTheScreen) {
  auto* canvas = engine_.scenes().FindObject("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* top = engine_.scenes().FindObject("TopCanvas");
  ASSERT_NE(top, nullptr);
  top->SetActive(false);
  // Left half red, right half blue; as big as a background picture, in a
  // block of its own, so reading past its end faults.
  constexpr int kWidth = 1024, kHeight = 2048;
  auto texture = std::make_shared<host::ui::Texture>();
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      auto* p = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      p[0] = x < kWidth / 2 ? 255 : 0;
      p[2] = x < kWidth / 2 ? 0 : 255;
      p[3] = 255;
    }
  texture->SetPixels(kWidth, kHeight, std::move(px));
  auto* big = host::GameObject::Create("OffScreenPicture", canvas);
  big->transform().MakeRect();
  auto* image = big->AddComponent<host::ui::Image>();
  image->SetSprite(host::ui::Sprite::Create(texture));
  struct Case {
    const char* what;
    host::Vec2 position, size;  // centre from the screen's centre, size
    float angle;
  };
  const Case cases[] = {
      {"wider and taller than the screen", {0, 0}, {1600, 2600}, 0},
      {"past the right and the bottom", {500, -700}, {1200, 1400}, 0},
      {"past the left and the top", {-500, 700}, {1200, 1400}, 0},
      {"below the bottom edge by most of its height", {0, -900}, {768, 1280}, 0},
      {"a small picture past the right edge", {350, 0}, {200, 200}, 0},
      {"a small picture past the top edge", {0, 600}, {200, 200}, 0},
      {"a small picture past the bottom left corner", {-350, -600}, {200, 200}, 0},
      {"a long strip past both sides", {300, 300}, {5000, 300}, 0},
      {"far past every edge", {0, 0}, {4000, 6000}, 0},
      // A few texels over the whole screen: drawn without a crash, in the
      // software renderer's coarse texel steps.
      {"very far past every edge", {0, 0}, {1000000, 1000000}, 90},
      {"turned and past every edge", {100, -50}, {1800, 2400}, 30},
      {"wholly off the screen", {3000, -4000}, {800, 800}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    big->transform().SetAnchoredPosition(c.position);
    big->transform().SetSizeDelta(c.size);
    big->transform().SetLocalEulerAngles({0, 0, c.angle});
    engine_.Step();
    std::string error;
    auto shot = desktop_->Capture(&error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width, 768);
    ASSERT_EQ(shot->height, 1280);
    if (c.angle != 0) {
      const int red = tests::CountNear(*shot, 0, 0, 768, 1280, Rgb{255, 0, 0}, 8);
      const int blue = tests::CountNear(*shot, 0, 0, 768, 1280, Rgb{0, 0, 255}, 8);
      EXPECT_GT(red, 100000);
      EXPECT_GT(blue, 100000);
      EXPECT_GT(red + blue, 768 * 1280 * 999 / 1000) << "the image covers the screen";
      continue;
    }
    // Every screen point well inside the image: red left of its centre line,
    // blue right of it; the image's pixels go nowhere else.
    const float left = 384 + c.position.x - c.size.x / 2, right = left + c.size.x;
    const float top = 640 - c.position.y - c.size.y / 2, bottom = top + c.size.y;
    const float centre = 384 + c.position.x;
    int inside = 0;
    for (int y = 2; y < 1280; y += 51) {
      for (int x = 2; x < 768; x += 47) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (fx < left + 3 || fx > right - 3 || fy < top + 3 || fy > bottom - 3) continue;
        if (std::abs(fx - centre) < 3) continue;
        ++inside;
        EXPECT_PIXEL(*shot, x, y, (fx < centre ? Rgb{255, 0, 0} : Rgb{0, 0, 255}), 8);
      }
    }
    if (left > 768 || right < 0 || top > 1280 || bottom < 0) {
      EXPECT_EQ(tests::CountNear(*shot, 0, 0, 768, 1280, Rgb{0, 0, 255}, 8), 0);
    } else {
      EXPECT_GT(inside, 4);
    }
  }
}

// A translucent mask of one colour over a plain picture tints every pixel it
// covers alike: no darker line where its two triangles meet (the diagonal
// was blended twice), whether it fits the screen, runs past it or is turned
// upright in a smaller size.
TEST_F(DesktopDrawOffScreen, ATranslucentMaskTintsEveryPixelAlike) {
  auto* canvas = engine_.scenes().FindObject("Canvas");
  ASSERT_NE(canvas, nullptr);
  engine_.scenes().FindObject("TopCanvas")->SetActive(false);
  auto add = [&](const char* name, host::Color color) {
    auto* object = host::GameObject::Create(name, canvas);
    object->transform().MakeRect();
    object->AddComponent<host::ui::Image>()->SetColor(color);
    return object;
  };
  add("White", {1, 1, 1, 1})->transform().SetSizeDelta({4000, 4000});
  auto* mask = add("Mask", {0, 0, 0, 0.35f});
  const host::Vec2 sizes[] = {{768, 1280}, {1600, 2600}, {500, 900}};
  for (auto size : sizes) {
    SCOPED_TRACE(size.x);
    mask->transform().SetSizeDelta(size);
    engine_.Step();
    std::string error;
    auto shot = desktop_->Capture(&error);
    ASSERT_TRUE(shot) << error;
    const int x0 = std::max(0, static_cast<int>(384 - size.x / 2) + 1);
    const int y0 = std::max(0, static_cast<int>(640 - size.y / 2) + 1);
    const int x1 = std::min(768, static_cast<int>(384 + size.x / 2) - 1);
    const int y1 = std::min(1280, static_cast<int>(640 + size.y / 2) - 1);
    const Rgb tinted{166, 166, 166};
    EXPECT_EQ(tests::CountNear(*shot, x0, y0, x1, y1, tinted, 2), (x1 - x0) * (y1 - y0));
  }
}
