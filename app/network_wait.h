#pragma once
// Headless runs step frames much faster than wall time, so a server's reply
// would arrive only after a script has moved on: this runs frames until the
// network has settled.
#include <functional>
#include <ostream>

namespace host {
class Engine;
}

// Runs frames (each followed by a short sleep) until no HTTP request has been
// open for a few frames in a row, or `seconds` of wall time have passed; the
// latter is reported on out. The few frames let a reply's handler start the
// request that follows from it (the next ad, its files).
void WaitForNetwork(host::Engine& engine, double seconds, const std::function<void()>& frame,
                    std::ostream& out);
