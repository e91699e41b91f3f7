/*
 * Shows the story's NPC popup and hides it again after a tap, keeping the one object for later
 * openings. Each UIAppear clears closing_ and raises openings_, and OnClickHelp uses the two to
 * ignore repeated taps and outdated hides.
 */
#include "home/ui_npc_help.h"

#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "framework/ui/tessel_atlas.h"
#include "home/store_scene.h"
#include "home/talk_action_system.h"
#include "host/log.h"

UINpcHelp* UINpcHelp::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* home = StoreScene::Instance.get();
  if (!home) {
    host::Log::Warning("UINpcHelp: no home scene runs; the popup is not shown");
    return nullptr;
  }
  return CreatePopup(Instance, home->ccUIPopLayerTransform());
}

void UINpcHelp::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  if (!ccNpcIcon_Image()) return FailInit("\"NpcIcon\" has no image");
  if (!ccButtonHelp_Button()) return FailInit("\"ButtonHelp\" has no button");
  auto* head = TalkActionSystem::Instance().GetCurrentAction();
  // Without a current action or its talk row, the picture is left as it is.
  if (head && head->TalkTemplate)
    ccNpcIcon_Image()->SetSprite(
        TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, head->TalkTemplate->NPCPicPath));
}

void UINpcHelp::OnFirstFrame() {
  popup_parts::Bind(ccButtonHelp_Button(), this, &UINpcHelp::OnClickHelp);
}

void UINpcHelp::UIAppear() {
  closing_ = false;
  ++openings_;
  UIPanel::UIAppear();
  GameManager::PlaySoundEffect("1004");
}

void UINpcHelp::DisAppear() {
  UIPanel::DisAppear();
}

void UINpcHelp::OnClickHelp() {
  if (closing_) return;
  closing_ = true;
  SetAnimatorTrigger("stop");
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [this, opening = openings_] {
        // Opening 1 is tapped and the popup reappears before kHideDelay ends: openings_ is now 2,
        // the captured opening is 1, and the old hide does nothing.
        if (opening != openings_) return;
        DisAppear();
        gameObject()->SetActive(false);
      },
      "delaydo");
  // The queue moves on at the tap itself, while the hide is still pending.
  TalkActionSystem::Instance().NextAction();
}
