#pragma once
// The events through which the ad views and the sites reach the client:
// one set per run (an engine service), raised on the main thread. The client
// subscribes when it wakes.
#include <string>

#include "host/ui/signal.h"

class MoreGameGroup;

class MoreGameEvents {
 public:
  // The running engine's set (made on first use); null without an engine.
  static MoreGameEvents* Current();

  // A view: the player chose a feedback text.
  host::ui::Signal<MoreGameGroup*, const std::string&> onFeedback;
  // A view has displayed its site.
  host::ui::Signal<MoreGameGroup*> onDisplay;
  // A view was closed through its Close.
  host::ui::Signal<MoreGameGroup*> onClosed;
  // A view's tap: the click-through.
  host::ui::Signal<MoreGameGroup*> onClick;
  // A site became Completed or Displaying.
  host::ui::Signal<> onUpdateBuffer;
};
