/*
 * Update gives the engine's unscaled frame time to those players Add collected that are still
 * alive, active and enabled, while component registration sits behind a static flag so that
 * repeated calls do nothing.
 */
#include "host/video/video_system.h"

#include "host/engine.h"
#include "host/resources.h"
#include "host/video/video_player.h"

namespace host::video {

VideoSystem* VideoSystem::Current(bool create) {
  return RunningService<VideoSystem>(create);
}

void VideoSystem::Add(VideoPlayer* player) {
  players_.emplace_back(player);
}

void VideoSystem::Update() {
  float dt = engine_.unscaledDeltaTime();
  ForEachLive(players_, [dt](VideoPlayer& p) {
    if (p.isActiveAndEnabled()) p.Advance(dt);
  });
}

void RegisterVideoComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<VideoPlayer>();
}

}  // namespace host::video
