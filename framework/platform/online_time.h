#pragma once
// Reports the time played as the analytics event "Event_GameRunTime": every
// 30 seconds, when the app loses focus and when it quits. Time spent without
// focus is not counted. Lives on the facade's object, which attaches it.
#include "host/component.h"

class OnlineTime : public host::Component {
 public:
  HOST_COMPONENT(OnlineTime)

  static constexpr float minRequestInterval = 30;

  void OnWake() override;
  void OnFocusChanged(bool focused) override;
  void OnQuit() override;

  // Sends the time since the last report (or focus gain) and starts a new span.
  void Report();

 private:
  float mLastRecordTime = 0;
};
