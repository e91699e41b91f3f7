/*
 * Keeps a first-in, first-out list of weak texture requests: Prepare appends at the back, and Next
 * takes from the front, passing over textures that died while they waited.
 */
#include "host/ui/texture_preparation.h"

#include <algorithm>

#include "host/engine.h"

namespace host::ui {

TexturePreparation& TexturePreparation::Of(Engine& engine) {
  return engine.Service<TexturePreparation>();
}

TexturePreparation* TexturePreparation::Current() {
  return RunningService<TexturePreparation>();
}

void TexturePreparation::Prepare(const std::shared_ptr<Texture>& texture) {
  if (!texture) return;
  // Dead entries are swept on each request, so a list that nothing drains does not fill up with
  // them.
  std::erase_if(waiting_, [](const std::weak_ptr<Texture>& w) { return w.expired(); });
  for (const auto& w : waiting_)
    if (w.lock() == texture) return;
  waiting_.push_back(texture);
}

void TexturePreparation::PrepareAtlas(const std::string& path) {
  if (auto atlas = LoadAtlas(path)) Prepare(atlas->texture);
}

std::shared_ptr<Texture> TexturePreparation::Next() {
  while (!waiting_.empty()) {
    auto texture = waiting_.front().lock();
    // Erased before the check, so that a dead entry leaves the list too and the loop ends.
    waiting_.erase(waiting_.begin());
    if (texture) return texture;
  }
  return nullptr;
}

}  // namespace host::ui
