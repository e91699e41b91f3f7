/*
 * Fills the incoming-call card from one talk row and times its entry and exit with delayed
 * actions. UIAppear sets the texts, picture and "play" trigger and holds the button back until
 * kTapAfter has passed. The tap handler turns the button off again before it starts the exit, and
 * it sets both the card's removal and the queue's next step for kGoneAfter.
 */
#include "home/telephone_appear.h"
#include "home/story_view_parts.h"

#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "core/ui/ui_panel.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/tessel_atlas.h"
#include "home/talk_action_system.h"
#include "host/anim/animator.h"
#include "host/game_object.h"
#include "host/log.h"

using popup_parts::SetButtonOn;

host::anim::Animator* TelephoneAppear::Animator_Telephone() const {
  // Looked up on each call and null when the root carries no animator, so callers test the result.
  return gameObject()->GetComponent<host::anim::Animator>();
}

void TelephoneAppear::OnWake() {
  const std::pair<const char*, bool> parts[] = {{"Text_TalkInfo", ccText_TalkInfo_Text()},
                                                {"Image_Icon", ccImage_Icon_Image()},
                                                {"Text_Name", ccText_Name_Text()},
                                                {"Button_Click", ccButton_Click_Button()}};
  story_view_parts::ReportMissing("TelephoneAppear", name(), parts);
}

void TelephoneAppear::OnFirstFrame() {
  UIPanel::LocalizeTexts(gameObject(), false);
  popup_parts::Bind(ccButton_Click_Button(), this, &TelephoneAppear::OnClickJumpToNextAction);
}

void TelephoneAppear::UIAppear(const TalkActionTemplate& tt) {
  SetButtonOn(ccButton_Click_Button(), false);
  // A row without a TalkInfo or TalkTitle passes an empty string, since either pointer may be
  // null.
  popup_parts::SetText(ccText_TalkInfo_Text(), tt.TalkInfo ? tt.TalkInfo->text : "");
  popup_parts::SetText(ccText_Name_Text(), tt.TalkTitle ? tt.TalkTitle->text : "");
  if (auto* animator = Animator_Telephone()) animator->SetTrigger("play");
  if (auto* icon = ccImage_Icon_Image())
    icon->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, tt.NPCPicPath));
  GameManager::Instance().DelayDoAction(
      kTapAfter, this, [this] { SetButtonOn(ccButton_Click_Button(), true); }, "delaydo");
}

void TelephoneAppear::OnClickJumpToNextAction() {
  // This comes first so that a second tap during the 0.3 s exit cannot schedule a second
  // NextAction and skip a story step.
  SetButtonOn(ccButton_Click_Button(), false);
  if (auto* animator = Animator_Telephone()) animator->SetTrigger("stop");
  AutoDestory::DestroyAfter(gameObject(), kGoneAfter);
  // The queue moves on whether or not the card is gone by then.
  GameManager::Instance().DelayDoAction(
      kGoneAfter, [] { TalkActionSystem::Instance().NextAction(); }, "delaydo");
}
