/*
 * Runs the board's life as delayed actions on GameManager, tied to this component and ending in
 * one step of the story queue.
 */
#include "home/notice_board_ctrl.h"

#include "core/services/game_manager.h"
#include "framework/ui/auto_destory.h"
#include "home/talk_action_system.h"
#include "host/anim/animator.h"
#include "host/game_object.h"

host::anim::Animator* NoticeBoardCtrl::_Animator() {
  return gameObject()->GetComponent<host::anim::Animator>();
}

void NoticeBoardCtrl::InitShowInfo(const std::string& infoKey) {
  if (auto* text = Text_Info()) text->SetText(GameManager::GetText(infoKey));
  GameManager::Instance().DelayDoAction(
      0.5f, this, [this] { gameObject()->SetActive(true); }, "delaydo");
  // Counted from this call, not from the moment the board shows: shown at 0.5 s, "Hide" at 3 s,
  // queue moved on at 3.5 s.
  WaitHide(3);
}

void NoticeBoardCtrl::HideBoard() {
  WaitHide(0.1f);
}

void NoticeBoardCtrl::WaitHide(float time) {
  if (hiding_) return;
  // Set before queuing, since a second pair of actions would advance the story twice.
  hiding_ = true;
  auto& gm = GameManager::Instance();
  gm.DelayDoAction(
      time, this,
      [this] {
        if (auto* animator = _Animator()) animator->SetTrigger("Hide");
      },
      "delaydo");
  gm.DelayDoAction(
      time + 0.5f, this,
      [this] {
        TalkActionSystem::Instance().NextAction();
        AutoDestory::DestroyAfter(gameObject(), 1);
      },
      "delaydo");
}
