/*
 * Finds the running engine's set of events by asking the host for its service of this type.
 */
#include "crosspromo/more_game_events.h"

#include "host/engine.h"

MoreGameEvents* MoreGameEvents::Current() {
  return host::RunningService<MoreGameEvents>();
}
