#pragma once
// Calls its callback once, at the first tick at which the accumulated scaled
// frame time reaches the plan.
#include "framework/actions/base_action.h"

class DelayDo : public BaseAction {
 public:
  // Neither the elapsed time nor the enable flag is reset.
  void Init(float time, ActionCallback cb, std::string sname);
  void UpdateLogic() override;

  float FixPlanTime = 0;
  float FixElapseTime = 0;
};
