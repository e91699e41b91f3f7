#include "host/video/video_system.h"

#include "host/engine.h"
#include "host/resources.h"
#include "host/tween/engine_local.h"
#include "host/video/video_player.h"

namespace host::video {

VideoSystem* VideoSystem::Current(bool create) {
  return EngineLocal<VideoSystem>::Get(create);
}

void VideoSystem::Add(VideoPlayer* player) {
  players_.emplace_back(player);
}

void VideoSystem::Update() {
  float dt = engine_.unscaledDeltaTime();
  bool dead = false;
  const std::size_t n = players_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto* p = players_[i].get();
    if (!p)
      dead = true;
    else if (p->isActiveAndEnabled())
      p->Advance(dt);
  }
  if (dead) std::erase_if(players_, [](const Handle<VideoPlayer>& h) { return !h; });
}

void RegisterVideoComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
}

}  // namespace host::video
