#pragma once
// One action of the per-frame scheduler. An action stays in its manager's
// list until something disables it; the manager drops disabled actions in
// the sweep that ends each of its ticks.
#include <functional>
#include <string>

class ActionManager;

using ActionCallback = std::function<void()>;

class BaseAction {
 public:
  virtual ~BaseAction() = default;

  const ActionCallback& actionCallBackFunction() const { return m_actionCallBackFunction; }
  void set_actionCallBackFunction(ActionCallback cb) { m_actionCallBackFunction = std::move(cb); }
  bool enable() const { return m_bEnable; }
  void set_enable(bool value) { m_bEnable = value; }
  const std::string& label() const { return m_scLabel; }
  void set_label(std::string value) { m_scLabel = std::move(value); }
  void SetLabel(std::string value) { m_scLabel = std::move(value); }
  const std::string& name() const { return m_scName; }
  void set_name(std::string value) { m_scName = std::move(value); }

  void SetBelongToManager(ActionManager* manager) { m_belongToManager = manager; }
  ActionManager* GetBelongToManager() const { return m_belongToManager; }
  // Only disables the action; the manager's sweep removes it.
  void RemoveSelfFromManager() { m_bEnable = false; }

  virtual void UpdateLogic() {}

 private:
  ActionCallback m_actionCallBackFunction;
  bool m_bEnable = true;
  std::string m_scLabel;
  std::string m_scName;
  ActionManager* m_belongToManager = nullptr;  // not owned
};
