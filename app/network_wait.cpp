/*
 * Steps frames until ten in a row end with no open HTTP request, sleeping a millisecond after each
 * so that replies get wall time to arrive.
 */
#include "app/network_wait.h"

#include <chrono>
#include <thread>

#include "host/engine.h"
#include "host/net/http_client.h"

void WaitForNetwork(host::Engine& engine, double seconds, const std::function<void()>& frame,
                    std::ostream& out) {
  constexpr int kSettledFrames = 10;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  int idle = 0;
  while (idle < kSettledFrames && !engine.quitRequested()) {
    if (Clock::now() >= deadline) {
      out << "wait-network: after " << seconds << " s, open requests: " << engine.http().Pending()
          << "\n";
      return;
    }
    frame();
    // An open request restarts the count, even after nine idle frames.
    idle = engine.http().Pending() == 0 ? idle + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
