#pragma once
// The base of every popup and the one protocol by which popups are made,
// localised, shown and hidden:
//   1. a popup's static Create makes it once per scene: CreatePopup
//      instantiates "UI/Prefabs/" followed by the class name under the
//      caller's layer, adds the popup component, keeps it in the class's
//      Instance handle (which reads as none once the scene is gone),
//      deactivates it and runs Init;
//   2. Init gives every text whose object name begins with "@" its localized
//      text (GameManager::GetText), then the popup binds its buttons;
//   3. UIAppear marks this popup open (GameManager::InOpenUI), activates the
//      object and sets the animator trigger "play";
//   4. DisAppear sets "stop" and, 0.5 s later, hides the object and clears
//      this popup's mark (HideAfterStop), unless it was shown again
//      meanwhile; the popup itself is never destroyed.
// InOpenUI is a set of open popups, each popup marking and clearing only
// itself: it reads as true while any live popup is marked. Showing and hiding
// emit the host event "popup" named after the popup class, with
// {"shown": true} or {"shown": false}.
//
// The popup templates carry an Animator; the shared controller
// "UI/Anim/Popup" plays "play" (scale and fade in) and "stop" (scale and
// fade out, 0.3 s) on the popup's root.
#include <memory>
#include <span>
#include <string>

#include "framework/utils/run_handle.h"
#include "host/component.h"
#include "host/game_object.h"
#include "host/handle.h"

namespace host {
class Transform;
}
namespace host::anim {
class Animator;
}

class UIPanel : public host::Component {
 public:
  static constexpr const char* kPrefabFolder = "UI/Prefabs/";
  static constexpr float kHideDelay = 0.5f;

  // Marks this popup open, shows the object and plays "play".
  virtual void UIAppear();
  // Clears this popup's open mark (popups override it to play "stop" first).
  virtual void DisAppear();

  // The popup's animator (on its object, else the first one below it).
  host::anim::Animator* animator() const;

  // Gives every text below root whose object name begins with "@" the
  // localized text of that name. Without includeInactive, texts under an
  // object that is itself switched off are left alone (root's own flag does
  // not count).
  static void LocalizeTexts(host::GameObject* root, bool includeInactive);

 protected:
  // Step 1 of the protocol for a popup class T. An instance that is still
  // alive is returned unchanged (it keeps its parent). Null (and a log line)
  // when the template is missing or Init fails (FailInit): the half-made
  // popup is destroyed and Instance stays empty, so a later Create tries anew.
  template <class T>
  static T* CreatePopup(utils_host::RunHandle<T>& instance, host::Transform* parent);

  // The protocol's Init: localizes the "@" texts (only those of objects
  // switched on unless LocalizesInactiveTexts). Popups override it to bind
  // their buttons after calling it.
  virtual void Init();
  virtual bool LocalizesInactiveTexts() const { return false; }
  // Called by Init on data it cannot use: logs why (naming the popup) and
  // makes Create give up.
  void FailInit(const std::string& why);
  bool initFailed() const { return initFailed_; }
  // FailInit for each name no object below the popup carries; true when all
  // are there. The names are the template's: RequireNodes(kTemplateNodes)
  // (TEMPLATE_NODES, framework/ui/child_accessor.h).
  bool RequireNodes(std::span<const char* const> names);

  // The usual DisAppear: "stop", then 0.5 s later the object is hidden and
  // the base DisAppear runs.
  void HideAfterStop();
  // Sets a trigger on the animator, if there is one.
  void SetAnimatorTrigger(const std::string& trigger);

 private:
  static host::GameObject* InstantiateTemplate(const std::string& className,
                                               host::Transform* parent);
  void EmitShown(bool shown);

  int shownCount_ = 0;  // UIAppear calls, so a hide due after a new show is dropped
  bool initFailed_ = false;
};

template <class T>
T* UIPanel::CreatePopup(utils_host::RunHandle<T>& instance, host::Transform* parent) {
  if (auto* alive = instance.get()) return alive;
  auto component = std::make_unique<T>();
  auto* object = InstantiateTemplate(component->TypeName(), parent);
  if (!object) return nullptr;
  auto* popup = static_cast<T*>(object->AddComponent(std::move(component)));
  object->SetActive(false);
  static_cast<UIPanel*>(popup)->Init();
  if (static_cast<UIPanel*>(popup)->initFailed()) {
    host::GameObject::Destroy(object);
    return nullptr;
  }
  instance = popup;
  return popup;
}
