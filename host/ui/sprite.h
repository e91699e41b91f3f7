#pragma once
// Textures, sprites, sprite atlases and materials, loaded by path through
// host::Resources once RegisterUiComponents() has run:
//   "UI/Tiles"        assets/UI/Tiles.atlas.json + assets/UI/Tiles.png: a SpriteAtlas
//   "Textures/Bg"     assets/Textures/Bg.png (or .jpg, .jpeg): a Texture
//   "Effect/Materials/UIGray"  assets/Effect/Materials/UIGray.material: a Material (JSON)
// The decoded pixels stay with the texture, so nothing needs a window. A PNG
// loaded from the assets is decoded the first time its pixels are read (its
// size comes from the header at once): a run that never draws never decodes.
// Texture coordinates (sprite rectangles, uv) count from the image's top left.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/math.h"
#include "host/resources.h"

namespace host::ui {

class Texture : public Resource {
 public:
  Texture() = default;
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  // Decodes PNG or JPEG bytes (a downloaded file); null and a log line on failure.
  static std::shared_ptr<Texture> FromBytes(std::span<const std::uint8_t> bytes,
                                            const std::string& name = {});
  static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file);
  // A PNG whose pixels are decoded when first read; other images (and a PNG
  // whose header does not read) are decoded at once as FromBytes does.
  static std::shared_ptr<Texture> FromBytesWhenRead(std::string bytes, const std::string& name);

  int width() const { return width_; }
  int height() const { return height_; }
  // 8-bit RGBA, top row first (decoded now if still pending; a body that
  // does not decode logs and reads as transparent).
  const std::vector<std::uint8_t>& pixels() const {
    if (!pending_.empty()) DecodePending();
    return rgba_;
  }
  // Whether the pixels are still waiting to be decoded.
  bool pixelsPending() const { return !pending_.empty(); }
  Color GetPixel(int x, int y) const;  // x, y from the top left
  // Replaces the pixels with a decoded image; false (pixels kept) on failure.
  bool LoadImage(std::span<const std::uint8_t> bytes);
  // Replaces the pixels (a video frame, a capture); false (pixels kept) when
  // rgba is not width x height x 4 bytes.
  bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Bumped whenever the pixels change, so a renderer can re-upload.
  int version() const { return version_; }

 private:
  void DecodePending() const;

  int width_ = 0, height_ = 0;
  mutable std::vector<std::uint8_t> rgba_;
  mutable std::string pending_;  // the encoded file, until first read
  int version_ = 0;
};

struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const Border&) const = default;
};

// A rectangle of a texture.
class Sprite : public Resource {
 public:
  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vec2 pivot = {0.5f, 0.5f});

  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;               // pixels in the texture, from its top left
  Vec2 pivot{0.5f, 0.5f};  // normalized
  Border border;           // pixels, for 9-slice drawing
  float pixelsPerUnit = 100;

  // rect in normalized texture coordinates (top left origin).
  Rect uvRect() const;
  Vec2 size() const { return rect.size(); }
};

// Sprites by name, cut from one texture by the atlas index.
//   {"texture": "Tiles.png",               (optional; default: <name>.png)
//    "sprites": {"tile_01": {"rect": [x, y, w, h], "border": [l, b, r, t],
//                            "pivot": [0.5, 0.5]},
//                "tile_02": [x, y, w, h]}}
class SpriteAtlas : public Resource {
 public:
  std::shared_ptr<Texture> texture;
  // Null (no log) when the atlas has no sprite of that name.
  std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
  std::size_t spriteCount() const { return sprites_.size(); }
  std::vector<std::string> names() const;
  void Add(std::shared_ptr<Sprite> sprite);

 private:
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

// A named shader with float and texture properties, for the renderer.
//   {"shader": "UI/Gray", "floats": {"_Blend": 0}, "textures": {"_Tex2": "Textures/Ad2"}}
class Material : public Resource {
 public:
  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, std::shared_ptr<Texture>> textures;
  float GetFloat(const std::string& name, float fallback = 0) const;
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  bool HasProperty(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    textures[name] = std::move(t);
  }
};

// A sprite by reference, as templates give it:
//   "UI/Tiles:tile_01"   the sprite tile_01 of the atlas UI/Tiles
//   "Textures/Bg"        the whole texture
// Null and a log line naming the path when the atlas, texture or sprite is missing.
std::shared_ptr<Sprite> LoadSprite(const std::string& reference);
std::shared_ptr<Texture> LoadTexture(const std::string& path);
std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& path);
std::shared_ptr<Material> LoadMaterial(const std::string& path);

// Template properties naming a sprite (a reference), a texture or a material
// (paths): present as a text, the field takes what loads (null when missing).
bool ReadProperty(const Json& props, const char* key, std::shared_ptr<Sprite>& out);
bool ReadProperty(const Json& props, const char* key, std::shared_ptr<Texture>& out);
bool ReadProperty(const Json& props, const char* key, std::shared_ptr<Material>& out);

// Registers the loaders of atlases, textures and materials (RegisterUiComponents calls it).
void RegisterUiLoaders();

}  // namespace host::ui
