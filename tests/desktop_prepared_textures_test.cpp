// A texture made ready ahead (a transition's next scene) is not uploaded
// again when it is first drawn, and draws as one that was not.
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

struct Surface {
  Surface() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed surface leaves the renderer null too, so the test's single check of both renderers
    // covers either failure.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~Surface() {
    // The renderer draws into the surface, so it must go first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  std::vector<std::uint8_t> Pixels() const {
    // Sized by pitch rather than width times four, so any padding at the row ends is copied too.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(surface->pitch) * surface->h);
    std::memcpy(out.data(), surface->pixels, out.size());
    return out;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

std::shared_ptr<host::ui::Texture> Checks() {
  auto texture = std::make_shared<host::ui::Texture>();
  std::vector<std::uint8_t> px(64 * 64 * 4);
  for (int i = 0; i < 64 * 64; ++i) {
    // Red alternates texel by texel: i = 64 (row 1, column 0) sums to 1 and gives 255, i = 65 sums
    // to 2 and gives 30. Blue keeps the vector's zero.
    px[i * 4] = (i / 64 + i % 64) % 2 ? 255 : 30;
    px[i * 4 + 1] = 90;
    px[i * 4 + 3] = 255;
  }
  texture->SetPixels(64, 64, std::move(px));
  return texture;
}

host::ui::DrawItem ImageOf(const std::shared_ptr<host::ui::Texture>& texture) {
  host::ui::DrawItem item;
  item.sprite = host::ui::Sprite::Create(texture);
  item.localRect = {0, 0, 200, 200};
  item.world.tx = 100;
  item.world.ty = 300;
  item.color = host::Color::White();
  return item;
}

TEST(DesktopPreparedTextures, APreparedTextureIsNotUploadedWhenFirstDrawn) {
  Surface prepared, plain;
  ASSERT_TRUE(prepared.renderer && plain.renderer);
  TextRasterizer text;
  SdlRenderer ahead(prepared.renderer, text), late(plain.renderer, text);
  auto texture = Checks();
  EXPECT_TRUE(ahead.Prepare(texture));
  EXPECT_EQ(ahead.uploads(), 1);
  EXPECT_FALSE(ahead.Prepare(nullptr));
  // Drops the upload counted for Prepare, so the zero expected below measures Draw alone.
  ahead.ResetCounts();
  std::vector<host::ui::DrawList::Slot> slots;
  slots.push_back(std::make_unique<host::ui::DrawItem>(ImageOf(texture)));
  // The pointer is taken after the last push_back, since growing the vector could move its slots.
  const host::ui::DrawList items(slots.data(), slots.size());
  ahead.Draw(items, {720, 1280}, host::Color::Black());
  late.Draw(items, {720, 1280}, host::Color::Black());
  EXPECT_EQ(ahead.uploads(), 0);
  // The control: without Prepare, the same texture costs one upload in Draw.
  EXPECT_EQ(late.uploads(), 1);
  EXPECT_EQ(prepared.Pixels(), plain.Pixels());
}

}  // namespace
