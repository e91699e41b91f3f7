/*
 * Runs the life of a popup from localizing its template to showing and hiding it. Init works on
 * the freshly made object, and UIAppear and DisAppear then set and clear its open mark and emit
 * the matching event. HideAfterStop puts a delay between the closing animation and the base
 * DisAppear, and shownCount_ links the two, so a popup shown again in between stays up.
 */
#include "core/ui/ui_panel.h"

#include <nlohmann/json.hpp>

#include "core/services/game_manager.h"
#include "framework/nubo_utils.h"
#include "host/anim/animator.h"
#include "host/engine.h"
#include "host/event_log.h"
#include "host/log.h"
#include "host/ui/text.h"

void UIPanel::UIAppear() {
  ++shownCount_;
  GameManager::Instance().InOpenUI.Open(this);
  gameObject()->SetActive(true);
  SetAnimatorTrigger("play");
  EmitShown(true);
}

// For a popup that closes through HideAfterStop this runs at the end of the delay, so the mark and
// the event change only once the object is off.
void UIPanel::DisAppear() {
  GameManager::Instance().InOpenUI.Close(this);
  EmitShown(false);
}

void UIPanel::HideAfterStop() {
  SetAnimatorTrigger("stop");
  host::Handle<UIPanel> self(this);
  // Copied by value to compare later: closed after its first show it holds 1, and a second
  // UIAppear raises the member to 2, so the pending hide gives up.
  const int shown = shownCount_;
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self, shown] {
        // Shown again meanwhile: this hide is stale.
        if (self->shownCount_ != shown) return;
        self->gameObject()->SetActive(false);
        // The qualified name bypasses the override. A virtual call would reach the popup's own
        // DisAppear, which starts HideAfterStop again, and the open mark would never clear.
        self->UIPanel::DisAppear();
      },
      "delaydo");
}

host::anim::Animator* UIPanel::animator() const {
  auto* object = gameObject();
  if (!object) return nullptr;
  if (auto* own = object->GetComponent<host::anim::Animator>()) return own;
  return object->GetComponentInChildren<host::anim::Animator>(true);
}

void UIPanel::SetAnimatorTrigger(const std::string& trigger) {
  if (auto* a = animator()) a->SetTrigger(trigger);
}

void UIPanel::FailInit(const std::string& why) {
  host::Log::Error(std::string("popup ") + TypeName() + " not made: " + why);
  initFailed_ = true;
}

bool UIPanel::RequireNodes(std::span<const char* const> names) {
  bool all = true;
  for (const char* name : names) {
    // The loop goes on after a miss, so one run logs each missing node and not just the first.
    if (NuboUtils::FindGameObjectByNameInAllChildren(gameObject(), name)) continue;
    FailInit(std::string("its template has no object \"") + name + "\"");
    all = false;
  }
  return all;
}

void UIPanel::Init() {
  LocalizeTexts(gameObject(), LocalizesInactiveTexts());
}

namespace {

void LocalizeBelow(host::GameObject* object, bool includeInactive, bool isRoot) {
  // The root is exempt because CreatePopup switches the popup off before Init; without that its
  // own flag would stop the walk and nothing would be localized. Below the root, a switched-off
  // object cuts off its whole subtree.
  if (!isRoot && !includeInactive && !object->activeSelf()) return;
  if (!object->name().empty() && object->name().front() == '@') {
    for (const auto& c : object->components())
      if (auto* text = dynamic_cast<host::ui::Text*>(c.get()))
        text->SetText(GameManager::GetText(object->name()));
  }
  for (const auto& child : object->children()) LocalizeBelow(child.get(), includeInactive, false);
}

}  // namespace

void UIPanel::LocalizeTexts(host::GameObject* root, bool includeInactive) {
  if (root) LocalizeBelow(root, includeInactive, true);
}

host::GameObject* UIPanel::InstantiateTemplate(const std::string& className,
                                               host::Transform* parent) {
  auto* object = NuboUtils::Instantiate(kPrefabFolder + className, parent);
  if (!object) host::Log::Error("popup " + className + " has no template");
  return object;
}

void UIPanel::EmitShown(bool shown) {
  if (auto* engine = host::Engine::Instance())
    engine->events().Emit("popup", TypeName(), {{"shown", shown}});
}
