/*
 * Stores the pixels of render targets and manages the active target and the pool of temporary
 * ones. Both live in a service of the running engine, or in a static fallback without one. The
 * pool shares ownership of its textures, so a released one stays allocated for reuse.
 */
#include "host/render/render_texture.h"

#include <algorithm>

#include "host/engine.h"
#include "host/log.h"

namespace host {
namespace {

struct PoolEntry {
  std::shared_ptr<RenderTexture> texture;
  bool inUse = false;
};

// The running engine's active target and temporary pool.
struct State {
  std::shared_ptr<RenderTexture> active;
  std::vector<PoolEntry> pool;
};

State& TheState() {
  if (auto* engine = Engine::Instance()) return engine->Service<State>();
  static State detached;  // without a running engine
  return detached;
}

}  // namespace

// Pixels start as transparent black. Their count uses the clamped sizes, so the buffer holds at
// least one pixel.
RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      depth_(depth),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Color32 RenderTexture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void RenderTexture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // The index is computed in size_t so that large targets do not overflow int.
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void RenderTexture::Fill(Color32 c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
  auto& pool = TheState().pool;
  for (auto& e : pool)
    if (!e.inUse && e.texture->width() == std::max(width, 1) &&
        e.texture->height() == std::max(height, 1) && e.texture->depth() == depth) {
      e.inUse = true;
      // Wipes what the previous user drew.
      e.texture->Fill({});
      return e.texture;
    }
  pool.push_back({std::make_shared<RenderTexture>(width, height, depth), true});
  return pool.back().texture;
}

// Matching is by object identity. A second release of the same texture, or a null pointer, finds
// no entry in use and only logs a warning.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  for (auto& e : TheState().pool)
    if (e.texture == texture && e.inUse) {
      e.inUse = false;
      return;
    }
  Log::Warning("release of a render target that is not a temporary one in use");
}

int RenderTexture::temporaryInUse() {
  const auto& pool = TheState().pool;
  return static_cast<int>(
      std::count_if(pool.begin(), pool.end(), [](const PoolEntry& e) { return e.inUse; }));
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
  return TheState().active;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
  // The state becomes a co-owner, so an active target outlives the caller's own pointer.
  TheState().active = std::move(texture);
}

}  // namespace host
