#include "framework/actions/action_manager.h"

#include <algorithm>

void ActionManager::AddAction(std::shared_ptr<BaseAction> action) {
  if (!action) return;
  action->SetBelongToManager(this);
  m_listAction.push_back(std::move(action));
}

void ActionManager::RemoveAction(BaseAction* action) {
  if (action) action->set_enable(false);
}

void ActionManager::StopAllAction() {
  while (!m_listAction.empty()) m_listAction.pop_back();
}

void ActionManager::StopAction(const std::string& label) {
  for (std::size_t i = m_listAction.size(); i-- > 0;)
    if (m_listAction[i]->label() == label) m_listAction.erase(m_listAction.begin() + i);
}

void ActionManager::StopActionByName(const std::string& name) {
  for (std::size_t i = m_listAction.size(); i-- > 0;)
    if (m_listAction[i]->name() == name) m_listAction.erase(m_listAction.begin() + i);
}

void ActionManager::UpdateLogic() {
  // The count is read again before every step: actions added by a callback
  // are ticked in this pass, and the pass goes on at the next index of the
  // list as it stands after any removal.
  for (std::size_t i = 0; i < m_listAction.size(); ++i) {
    auto action = m_listAction[i];  // keeps it alive through its own removal
    if (action->enable()) action->UpdateLogic();
  }
  for (std::size_t i = m_listAction.size(); i-- > 0;) {
    if (i < m_listAction.size() && !m_listAction[i]->enable())
      m_listAction.erase(m_listAction.begin() + i);
  }
}

void ActionMainManager::AddActionManager(std::shared_ptr<ActionManager> actionManager) {
  if (actionManager) m_listActionMain.push_back(std::move(actionManager));
}

void ActionMainManager::RemoveActionManager(ActionManager* actionManager) {
  if (actionManager) actionManager->set_enable(false);
}

void ActionMainManager::UpdateLogic() {
  for (std::size_t i = 0; i < m_listActionMain.size(); ++i) {
    auto manager = m_listActionMain[i];
    if (manager->enable()) manager->UpdateLogic();
  }
  for (std::size_t i = m_listActionMain.size(); i-- > 0;) {
    if (i >= m_listActionMain.size() || m_listActionMain[i]->enable()) continue;
    // Removal of the first entry equal to it.
    auto target = m_listActionMain[i];
    m_listActionMain.erase(std::find(m_listActionMain.begin(), m_listActionMain.end(), target));
  }
}

void ActionMainManager::Release() {
  while (!m_listActionMain.empty()) m_listActionMain.pop_back();
}
