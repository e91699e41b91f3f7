#pragma once
// Draws the interface's draw list with an SDL renderer, a window's or a
// software one on an off-screen surface: images and raw images as triangle
// meshes (colour and alpha on the vertices, fills and 9-slices from
// ImageMesh, kept while an item does not move), plain rectangles where there is no sprite, texts
// through the TextRasterizer, masks as clip rectangles, the grey material as a grey copy of the
// texture and the two-texture cross-fade as two passes.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "host/desktop/sdl_text.h"
#include "host/math.h"
#include "host/ui/draw_list.h"
#include "host/ui/sprite.h"

namespace host::desktop {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, TextRasterizer& text);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears to background and draws the items in order (first is bottom-most)
  // on a screen of the given size in interface pixels. With scaledText, a
  // text whose scale changed since the last Draw (a popup opening) is drawn
  // from an image of it at a nearby scale, resized, and rasterised at its
  // own scale once that holds for a second Draw (then settled() is false
  // until that Draw); otherwise every text is rasterised at its scale.
  void Draw(ui::DrawList items, Vec2 screen, Color background, bool scaledText = false);
  // Whether every text of the last Draw was drawn at its own scale.
  bool settled() const { return settled_; }

  // What a picture of the items depends on beyond the draw list's own
  // fields (which change only with a layout pass or a repaint): the textures
  // and their versions, the materials' shader and second texture and factor.
  // Equal keys of one draw list draw the same picture.
  static std::uint64_t OutsideKey(ui::DrawList items);

  std::size_t cachedTextures() const;
  // Decodes and uploads a texture before anything draws it (kept as if drawn
  // this frame); true when it is ready.
  bool Prepare(const std::shared_ptr<ui::Texture>& texture);

  // Draw calls and texture uploads since the last ResetCounts().
  int draws() const { return draws_; }
  int uploads() const { return uploads_; }
  void ResetCounts() { draws_ = uploads_ = 0; }

 private:
  struct TextureEntry {
    std::weak_ptr<const ui::Texture> owner;
    int version = -1;
    SDL_Texture* texture = nullptr;
    std::int64_t used = 0;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    Rect local;
    float scale = 0;  // pixels per local unit it was rasterised at
    std::int64_t used = 0;
  };
  // The images of one text (its runs, rectangle, settings and alpha) at the
  // scales it was rasterised at, and the scales asked for in the last two
  // Draws.
  struct TextImages {
    std::vector<TextEntry> images;
    std::vector<std::pair<float, std::int64_t>> asked;
  };
  TextEntry* TextImage(const ui::DrawItem& item, TextImages& set, float scale, float alphaBase);

  SDL_Texture* TextureFor(const std::shared_ptr<ui::Texture>& texture, bool grey);
  void DrawImage(const ui::DrawItem& item);
  void DrawText(const ui::DrawItem& item);
  void DrawOverlays(const ui::DrawItem& item);
  void DrawMesh(const ui::Mesh& mesh, SDL_Texture* texture, Color color);
  bool FillUpright(const ui::Mesh& mesh, SDL_Color c);
  // Adds the part of a triangle inside visible_ to vertices_, in small pieces.
  void Submit(SDL_Texture* texture);
  void AddClipped(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
  void Evict();

  SDL_Renderer* renderer_;
  TextRasterizer& text_;
  float screenHeight_ = 0;
  // What can show now, in screen pixels from the top left: the screen, or
  // the clip rectangle within it.
  Rect visible_;
  std::int64_t frame_ = 0;
  int draws_ = 0, uploads_ = 0;
  // Keyed by texture and whether it is the grey copy.
  std::unordered_map<const ui::Texture*, TextureEntry> textures_;
  std::unordered_map<const ui::Texture*, TextureEntry> greyTextures_;
  std::unordered_map<std::string, TextImages> texts_;
  bool scaledText_ = false, settled_ = true;
  std::vector<SDL_Vertex> vertices_, polygon_, scratch_;
};

}  // namespace host::desktop
