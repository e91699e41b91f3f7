#pragma once
// An ordered list of actions ticked once per frame. Disabling is deferred
// (the entry is skipped, then dropped by the sweep that ends the tick);
// StopAction, StopActionByName and StopAllAction remove entries at once.
#include <memory>
#include <string>
#include <vector>

#include "framework/actions/base_action.h"

class ActionManager {
 public:
  bool enable() const { return m_bEnable; }
  void set_enable(bool value) { m_bEnable = value; }

  void AddAction(std::shared_ptr<BaseAction> action);
  void RemoveAction(BaseAction* action);
  void StopAllAction();
  void StopAction(const std::string& label);
  void StopActionByName(const std::string& name);
  void UpdateLogic();

  const std::vector<std::shared_ptr<BaseAction>>& actions() const { return m_listAction; }

 private:
  std::vector<std::shared_ptr<BaseAction>> m_listAction;
  bool m_bEnable = true;
};

// The top-level list of action managers, ticked by the application object.
class ActionMainManager {
 public:
  void AddActionManager(std::shared_ptr<ActionManager> actionManager);
  // Only disables it; it leaves the list in the next tick's sweep.
  void RemoveActionManager(ActionManager* actionManager);
  void UpdateLogic();
  void Release();

  const std::vector<std::shared_ptr<ActionManager>>& managers() const { return m_listActionMain; }

 private:
  std::vector<std::shared_ptr<ActionManager>> m_listActionMain;
};
