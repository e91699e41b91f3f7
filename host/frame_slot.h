#pragma once
// The slots of one engine frame, in the order they run (engine.h tells what
// runs in each).
#include <cstddef>

namespace host {

enum class FrameSlot {
  Input,
  Components,
  Sequences,
  DelayedCalls,
  Tweens,
  Animators,
  Audio,
  Video,
  Network,
  Late,
  Scenes,
  Destroys,
  Render,
  EndOfFrame,
};
inline constexpr std::size_t kFrameSlotCount = static_cast<std::size_t>(FrameSlot::EndOfFrame) + 1;

}  // namespace host
