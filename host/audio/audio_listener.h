#pragma once
// The point through which the game's sound is heard. Headless and 2D, its
// presence is all there is to it; it marks the object that hears.
#include "host/component.h"

namespace host::audio {

class AudioListener : public Component {
 public:
  HOST_COMPONENT(AudioListener)
};

}  // namespace host::audio
