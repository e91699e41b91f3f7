#pragma once
// Steps the running engine's video players once a frame in unscaled time.
#include <vector>

#include "host/frame_slot.h"
#include "host/handle.h"

namespace host {
class Engine;
}

namespace host::video {

class VideoPlayer;

class VideoSystem {
 public:
  static constexpr FrameSlot kFrameSlot = FrameSlot::Video;
  explicit VideoSystem(Engine& engine) : engine_(engine) {}
  static VideoSystem* Current(bool create = true);
  void Add(VideoPlayer* player);
  void Update();

 private:
  Engine& engine_;
  std::vector<Handle<VideoPlayer>> players_;
};

// Registers the component type "VideoPlayer" for templates; safe to call
// more than once.
void RegisterVideoComponents();

}  // namespace host::video
