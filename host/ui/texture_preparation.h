#pragma once
// Textures that a screen about to open will draw, made ready before it shows:
// a transition asks for them while it runs, and the window's renderer
// decodes and uploads one a frame, so that the first frame of the new screen
// uploads nothing it knew of. A service of the engine; without a window
// nothing takes them and nothing is decoded.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/sprite.h"

namespace host {
class Engine;
}

namespace host::ui {

class TexturePreparation {
 public:
  static TexturePreparation& Of(Engine& engine);
  // The running engine's, made on first use; null without an engine.
  static TexturePreparation* Current();

  // Asks for a texture (null, or one already waiting, is ignored); the
  // request holds it only weakly.
  void Prepare(const std::shared_ptr<Texture>& texture);
  // The texture of an atlas ("UI/Tiles"), loaded now if it was not.
  void PrepareAtlas(const std::string& path);
  // The next texture asked for that is still alive, taken off the list.
  std::shared_ptr<Texture> Next();
  std::size_t waiting() const { return waiting_.size(); }

 private:
  std::vector<std::weak_ptr<Texture>> waiting_;
};

}  // namespace host::ui
