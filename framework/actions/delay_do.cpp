#include "framework/actions/delay_do.h"

#include "host/time.h"

void DelayDo::Init(float time, ActionCallback cb, std::string sname) {
  FixPlanTime = time;
  set_actionCallBackFunction(std::move(cb));
  set_name(std::move(sname));
}

void DelayDo::UpdateLogic() {
  FixElapseTime += host::Time::deltaTime();
  if (FixElapseTime < FixPlanTime) return;
  RemoveSelfFromManager();
  // Copy first: the callback may drop this action from its manager.
  if (auto cb = actionCallBackFunction()) cb();
}
