/*
 * Measures play time as spans on the real-time clock, with mLastRecordTime as the start of the
 * open span. Waking and gaining focus set that start. The repeating timer, losing focus and
 * quitting go through Report, which sends the span's length and opens the next one at the same
 * instant.
 */
#include "framework/platform/online_time.h"

#include "framework/platform/ab_test_manager.h"
#include "framework/platform/nubo_application.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/time.h"

void OnlineTime::OnWake() {
  mLastRecordTime = static_cast<float>(host::Time::realtimeSinceStartup());
  // Frames may go on without focus (on the desktop): the regular report
  // skips that time, as the focus changes account for it.
  RegisterMethod("Report", [this](const std::string&) {
    auto* engine = host::Engine::Instance();
    if (engine && engine->focused()) Report();
  });
  InvokeRepeating("Report", minRequestInterval, minRequestInterval);
}

void OnlineTime::OnFocusChanged(bool focused) {
  if (focused) {
    // Moves the start past the unfocused stretch: with focus back at 80 s, a report at 90 s sends
    // 10.
    mLastRecordTime = static_cast<float>(host::Time::realtimeSinceStartup());
  } else {
    Report();
  }
}

void OnlineTime::OnQuit() {
  Report();
}

void OnlineTime::Report() {
  float now = static_cast<float>(host::Time::realtimeSinceStartup());
  float time = now - mLastRecordTime;
  // The span restarts before the facade is looked up, so a span that finds no facade is dropped
  // and not added to the next report.
  mLastRecordTime = now;
  auto* facade = gameObject()->GetComponent<NuboApplication>();
  if (!facade) {
    host::Log::Warning("OnlineTime: no platform facade on " + gameObject()->name());
    return;
  }
  facade->AnalyticsCustom("Event_GameRunTime", AnalyticsParams{{"time", time},
                                                               {"AppTag", facade->appTag()},
                                                               {"ABT", ABTestManager::abtValue()}});
}
