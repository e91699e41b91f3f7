// Text images of the desktop renderer: one font face per font file whatever
// the sizes, and a text whose scale is moving drawn resized from an image at
// a nearby scale until the scale holds, then at its own scale.
#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "host/desktop/sdl_renderer.h"
#include "host/desktop/sdl_text.h"

namespace {

using host::desktop::SdlRenderer;
using host::desktop::TextRasterizer;

host::ui::DrawItem TextAt(float scale) {
  host::ui::DrawItem item;
  item.kind = host::ui::DrawItem::Kind::Text;
  item.localRect = {0, 0, 300, 60};
  item.fontSize = 30;
  item.runs.push_back({"Scaled text", host::Color::White()});
  item.color = host::Color::White();
  item.world.a = item.world.d = scale;
  item.world.tx = 100;
  item.world.ty = 600;
  return item;
}

class Surface {
 public:
  Surface() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  }
  ~Surface() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const { return renderer_; }
  std::vector<std::uint8_t> Pixels() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(surface_->pitch) * surface_->h);
    std::memcpy(out.data(), surface_->pixels, out.size());
    return out;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST(DesktopTextImages, OneFontFacePerFileWhateverTheSizes) {
  TextRasterizer text;
  if (!text.ok()) GTEST_SKIP() << "no font";
  for (int size = 10; size <= 60; size += 5) {
    auto item = TextAt(1);
    item.fontSize = size;
    ASSERT_TRUE(text.Render(item, 1, 1)) << size;
  }
  EXPECT_EQ(text.openFaces(), 1u);
  // A face unused since the last trim goes.
  text.Trim();
  text.Trim();
  EXPECT_EQ(text.openFaces(), 0u);
}

TEST(DesktopTextImages, AMovingScaleIsDrawnResizedUntilItHolds) {
  Surface moving, exact;
  ASSERT_TRUE(moving.renderer() && exact.renderer()) << SDL_GetError();
  TextRasterizer text;
  if (!text.ok()) GTEST_SKIP() << "no font";
  SdlRenderer scaled(moving.renderer(), text), plain(exact.renderer(), text);
  struct Step {
    float scale;
    int uploads;  // text images rasterised for this Draw
    bool settled;
  };
  // First sight: its own scale; then moving: powers of two at or above the
  // scale, reused up to twice it; held for a second Draw: its own scale.
  const Step steps[] = {{0.3f, 1, true},   {0.5f, 1, false}, {0.7f, 1, false}, {0.9f, 0, false},
                        {0.9f, 1, true},   {0.9f, 0, true},  {0.6f, 0, false}, {0.9f, 0, true},
                        {0.95f, 0, false}, {0.95f, 1, true}};
  const host::Vec2 screen{720, 1280};
  for (const auto& s : steps) {
    const host::ui::DrawList::Slot item = std::make_unique<host::ui::DrawItem>(TextAt(s.scale));
    const host::ui::DrawList items(&item, 1);
    scaled.ResetCounts();
    scaled.Draw(items, screen, host::Color::Black(), /*scaledText=*/true);
    EXPECT_EQ(scaled.uploads(), s.uploads) << s.scale;
    EXPECT_EQ(scaled.settled(), s.settled) << s.scale;
    plain.ResetCounts();
    plain.Draw(items, screen, host::Color::Black());
    EXPECT_TRUE(plain.settled());
    if (s.settled) {
      EXPECT_EQ(moving.Pixels(), exact.Pixels()) << "a settled text at " << s.scale;
    }
  }
}

}  // namespace
