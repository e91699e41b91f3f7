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
  GameManager::Instance().InOpenUI = true;
  gameObject()->SetActive(true);
  SetAnimatorTrigger("play");
  EmitShown(true);
}

void UIPanel::DisAppear() {
  GameManager::Instance().InOpenUI = false;
  EmitShown(false);
}

void UIPanel::HideAfterStop() {
  SetAnimatorTrigger("stop");
  host::Handle<UIPanel> self(this);
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self] {
        self->gameObject()->SetActive(false);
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

void UIPanel::Init() {
  LocalizeTexts(gameObject(), LocalizesInactiveTexts());
}

namespace {

void LocalizeBelow(host::GameObject* object, bool includeInactive, bool isRoot) {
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
