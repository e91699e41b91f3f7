#pragma once
// What the command line asks of the machine, checked before the engine is
// made: the assets folder holds the start-up scene, a --script is a file,
// --start-scene is a scene that can be opened on its own, and the data
// folder exists (made when missing; the default one when none is named).
#include <optional>
#include <ostream>
#include <string_view>

#include "app/game_options.h"

// The exit code (the reason on err) when the run cannot start; otherwise
// nothing, with options.dataDir filled in.
std::optional<int> CheckStartOptions(GameOptions& options, std::string_view launchSceneName,
                                     std::ostream& err);
