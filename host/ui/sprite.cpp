/*
 * Loads textures, atlases, single atlas sprites and materials from asset files, and holds the
 * pixel and lookup code behind them. RegisterUiLoaders() hands the file loaders to Resources; the
 * public Load functions then ask Resources for a path and cast the result to the type wanted.
 * Sprites share ownership of their texture, so an atlas image is held once however many sprites
 * are cut from it. A PNG asset keeps its encoded bytes until pixels() needs them, and code that
 * replaces the pixels must drop those bytes.
 */
#include "host/ui/sprite.h"

#include <nlohmann/json.hpp>

#include "host/assets_path.h"
#include "host/image/image.h"
#include "host/log.h"

namespace host::ui {
namespace {

// A view, not a copy: the string must outlive the span and stay unchanged while it is used.
std::span<const std::uint8_t> AsBytes(const std::string& data) {
  return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

std::shared_ptr<Texture> DecodeAsset(const std::string& relative) {
  auto bytes = ReadAssetFile(relative);
  return bytes ? Texture::FromBytesWhenRead(std::move(*bytes), relative) : nullptr;
}

std::shared_ptr<Resource> LoadTextureFile(const std::string& path) {
  // The first extension whose file exists decides. If that image does not decode, the result is
  // null and the later extensions are not tried.
  for (const char* ext : {".png", ".jpg", ".jpeg"}) {
    if (auto bytes = ReadAssetFile(path + ext))
      return Texture::FromBytesWhenRead(std::move(*bytes), path + ext);
  }
  return nullptr;
}

// A missing or short array gives an empty rectangle, which the atlas loader rejects by its size.
// An element that is not a number throws, and the loader's catch reports it.
Rect JsonRect(const Json& j) {
  if (!j.is_array() || j.size() < 4) return {};
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

std::shared_ptr<Resource> LoadAtlasFile(const std::string& path) {
  auto index = ReadAssetFile(path + ".atlas.json");
  if (!index) return nullptr;
  // The last argument turns parse exceptions off; bad JSON comes back as a discarded value
  // instead.
  Json j = Json::parse(index->begin(), index->end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("sprite atlas index is not valid JSON: " + path);
    return nullptr;
  }
  // The image is looked up beside the index: "UI/Tiles" splits into "UI/" and "Tiles", giving
  // "UI/Tiles.png" unless the index names another file.
  auto slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string textureFile = folder + j.value("texture", base + ".png");
  auto texture = DecodeAsset(textureFile);
  if (!texture) {
    Log::Error("sprite atlas " + path + " has no readable image " + textureFile);
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->texture = texture;
  if (j.contains("sprites") && j["sprites"].is_object()) {
    for (auto& [name, entry] : j["sprites"].items()) {
      // Caught per sprite, so one malformed entry is logged and the others still load.
      try {
        Rect r = JsonRect(entry.is_array() ? entry : entry.value("rect", Json()));
        // The far edge may touch the image's border: in a 64 wide image, x 48 with width 16 passes
        // and x 49 does not. The size comes from the header for a PNG, so this check does not
        // force a decode.
        if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 ||
            r.x + r.width > texture->width() || r.y + r.height > texture->height()) {
          Log::Error("sprite " + name + " of atlas " + path + " lies outside its image");
          continue;
        }
        auto sprite = Sprite::Create(texture, r);
        sprite->name = name;
        // The same form of reference that LoadAtlasSprite() takes apart.
        sprite->path = path + ":" + name;
        if (entry.is_object()) {
          sprite->pivot = JsonVec2(entry.value("pivot", Json()), sprite->pivot);
          if (entry.contains("border") && entry["border"].is_array() &&
              entry["border"].size() == 4) {
            auto& b = entry["border"];
            sprite->border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(),
                              b[3].get<float>()};
          }
          sprite->pixelsPerUnit = entry.value("pixelsPerUnit", sprite->pixelsPerUnit);
        }
        atlas->Add(sprite);
      } catch (const std::exception& e) {
        Log::Error("bad sprite " + name + " in atlas " + path + ": " + e.what());
      }
    }
  }
  return atlas;
}

// "UI/Tiles:tile_01": the sprite of an atlas, the very object the atlas holds.
std::shared_ptr<Resource> LoadAtlasSprite(const std::string& path) {
  // Splits at the last colon. A path without one is not an atlas sprite and gives null without a
  // log line.
  auto colon = path.rfind(':');
  if (colon == std::string::npos) return nullptr;
  auto atlasPath = path.substr(0, colon);
  auto name = path.substr(colon + 1);
  auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(Resources::TryLoad(atlasPath));
  if (!atlas) return nullptr;
  auto sprite = atlas->GetSprite(name);
  if (!sprite) Log::Error("sprite " + name + " not in atlas " + atlasPath);
  return sprite;
}

std::shared_ptr<Resource> LoadMaterialFile(const std::string& path) {
  auto text = ReadAssetFile(path + ".material");
  if (!text) return nullptr;
  Json j = Json::parse(text->begin(), text->end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("material is not valid JSON: " + path);
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->shader = j.value("shader", std::string());
  if (j.contains("floats") && j["floats"].is_object())
    for (auto& [k, v] : j["floats"].items())
      if (v.is_number()) m->floats[k] = v.get<float>();
  // A texture that fails to load is still stored, as null, so HasProperty() reports its name.
  // Values that are not strings are left out.
  if (j.contains("textures") && j["textures"].is_object())
    for (auto& [k, v] : j["textures"].items())
      if (v.is_string()) m->textures[k] = LoadTexture(v.get<std::string>());
  return m;
}

}  // namespace

// rgba must hold width x height x 4 bytes, since GetPixel() computes its index from the size
// alone.
Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {}

std::shared_ptr<Texture> Texture::FromBytes(std::span<const std::uint8_t> bytes,
                                            const std::string& name) {
  std::string error;
  auto bitmap = image::Decode(bytes, &error);
  if (!bitmap) {
    Log::Error("cannot decode image " + name + ": " + error);
    return nullptr;
  }
  auto t = std::make_shared<Texture>(bitmap->width, bitmap->height, std::move(bitmap->rgba));
  t->path = name;
  return t;
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file) {
  std::string error;
  auto bitmap = image::DecodeFile(file, &error);
  if (!bitmap) {
    Log::Error("cannot decode image " + file.string() + ": " + error);
    return nullptr;
  }
  auto t = std::make_shared<Texture>(bitmap->width, bitmap->height, std::move(bitmap->rgba));
  t->path = file.string();
  return t;
}

std::shared_ptr<Texture> Texture::FromBytesWhenRead(std::string bytes, const std::string& name) {
  auto size = image::PngSize(AsBytes(bytes));
  // Without a readable PNG header the size is unknown until the image is decoded, so that happens
  // now and may return null.
  if (!size) return FromBytes(AsBytes(bytes), name);
  auto t = std::make_shared<Texture>();
  t->width_ = size->width;
  t->height_ = size->height;
  t->pending_ = std::move(bytes);
  t->path = name;
  return t;
}

void Texture::DecodePending() const {
  // Taken out before decoding, so a broken image is tried and logged once rather than at each
  // read. The clear() is needed because a moved-from string may still hold something.
  std::string bytes = std::move(pending_);
  pending_.clear();
  std::string error;
  auto bitmap = image::Decode(AsBytes(bytes), &error);
  // The header's size has already been given out, to sprite rectangles for instance, so a body of
  // another size counts as a failure.
  if (bitmap && bitmap->width == width_ && bitmap->height == height_) {
    rgba_ = std::move(bitmap->rgba);
    return;
  }
  Log::Error("cannot decode image " + path + ": " + (bitmap ? "its size changed" : error));
  // Full-size zeros keep GetPixel() within the buffer: a 2 x 3 image gets 24 bytes.
  rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Four bytes per pixel, row by row: in a 4 wide image, (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const auto* p = &pixels()[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
  std::string error;
  auto bitmap = image::Decode(bytes, &error);
  if (!bitmap) {
    Log::Error("cannot decode image " + path + ": " + error);
    return false;
  }
  width_ = bitmap->width;
  height_ = bitmap->height;
  rgba_ = std::move(bitmap->rgba);
  // Otherwise the next pixels() call would decode the old file over the new image.
  pending_.clear();
  ++version_;
  return true;
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // Negative sizes are refused before the casts, which would turn them into huge unsigned values.
  // 0 x 0 with no bytes is accepted.
  if (width < 0 || height < 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return false;
  width_ = width;
  height_ = height;
  rgba_ = std::move(rgba);
  pending_.clear();
  ++version_;
  return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  // The size is read here because the next statement moves the texture away. A null texture gives
  // an empty rectangle.
  Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
         texture ? static_cast<float>(texture->height()) : 0.0f};
  auto s = Create(std::move(texture), r);
  if (s->texture) s->path = s->name = s->texture->path;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

Rect Sprite::uvRect() const {
  // With nothing to divide by, the full range is returned. Otherwise {64, 0, 32, 32} in a 128 x 64
  // texture becomes {0.5, 0, 0.25, 0.5}.
  if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : sprites_) out.push_back(k);
  return out;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
  // A sprite of the same name is replaced. std::move is only a cast here, so sprite->name can
  // still be read for the key.
  if (sprite) sprites_[sprite->name] = std::move(sprite);
}

float Material::GetFloat(const std::string& name, float fallback) const {
  auto it = floats.find(name);
  return it == floats.end() ? fallback : it->second;
}

bool Material::HasProperty(const std::string& name) const {
  return floats.count(name) > 0 || textures.count(name) > 0;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& reference) {
  if (reference.empty()) return nullptr;
  auto r = Resources::Load(reference);
  if (!r) return nullptr;
  if (auto s = std::dynamic_pointer_cast<Sprite>(r)) return s;
  // A plain texture gets a new Sprite on each call, so changing its border or pivot does not reach
  // sprites from other calls.
  if (auto t = std::dynamic_pointer_cast<Texture>(r)) return Sprite::Create(t);
  Log::Error("not a sprite or texture: " + reference);
  return nullptr;
}

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
  if (path.empty()) return nullptr;
  auto r = Resources::Load(path);
  if (!r) return nullptr;
  if (auto t = std::dynamic_pointer_cast<Texture>(r)) return t;
  // An atlas or a sprite yields its whole underlying image; the sprite's rectangle is lost.
  if (auto a = std::dynamic_pointer_cast<SpriteAtlas>(r)) return a->texture;
  if (auto s = std::dynamic_pointer_cast<Sprite>(r)) return s->texture;
  Log::Error("not a texture: " + path);
  return nullptr;
}

std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& path) {
  auto r = Resources::Load(path);
  if (!r) return nullptr;
  auto a = std::dynamic_pointer_cast<SpriteAtlas>(r);
  // Reached only when something loaded but has another type; a failed load has already returned
  // above.
  if (!a) Log::Error("not a sprite atlas: " + path);
  return a;
}

std::shared_ptr<Material> LoadMaterial(const std::string& path) {
  auto r = Resources::Load(path);
  if (!r) return nullptr;
  auto m = std::dynamic_pointer_cast<Material>(r);
  if (!m) Log::Error("not a material: " + path);
  return m;
}

void RegisterUiLoaders() {
  // A path such as "UI/Tiles" can have both an index and an image, so the atlas and texture
  // loaders could each answer it; the atlas loader is registered first.
  Resources::RegisterLoader("sprite-atlas", LoadAtlasFile);
  Resources::RegisterLoader("atlas-sprite", LoadAtlasSprite);
  Resources::RegisterLoader("texture", LoadTextureFile);
  Resources::RegisterLoader("material", LoadMaterialFile);
}

}  // namespace host::ui
