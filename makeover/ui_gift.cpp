/*
 * Shows the gift box and turns a tap on either of its two buttons into the reward popup. Both
 * buttons are off while the frame pops in, and a delayed action started by UIAppear switches them
 * on.
 */
#include "makeover/ui_gift.h"

#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "framework/ui/debug_tool.h"
#include "host/game_object.h"
#include "host/log.h"
#include "makeover/task_board_home.h"
#include "makeover/ui_task_reward.h"

using namespace popup_parts;

UIGift* UIGift::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = TaskBoardHome::LayerFor("task gift box", true);
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UIGift::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  Bind(ccButton_Button(), this, &UIGift::OnClickGift);
  Bind(ccGiftIcon_Button(), this, &UIGift::OnClickGift);
  Show(ccButton(), false);
}

void UIGift::SetButtons(bool on) {
  SetButtonOn(ccButton_Button(), on);
  SetButtonOn(ccGiftIcon_Button(), on);
}

void UIGift::UIAppear() {
  UIPanel::UIAppear();
  GameManager::PlaySoundEffect("1021");
  SetButtons(false);
  auto& gm = GameManager::Instance();
  StartSequence(gm.WaitPopWindowEffect(ccFrame()));
  host::Handle<UIGift> self(this);
  gm.DelayDoAction(
      kTapDelay, this,
      [self] {
        // The box can be destroyed within the delay, so the action holds a handle and does nothing
        // once that is empty.
        auto* box = self.get();
        if (!box) return;
        Show(box->ccButton(), true);
        box->SetButtons(true);
      },
      "delaydo");
}

void UIGift::DisAppear() {
  SetButtons(false);
  UIPanel::DisAppear();
  host::GameObject::Destroy(gameObject());
}

void UIGift::OnClickGift() {
  if (initFailed()) return;
  // DisAppear switches both buttons off before destroying the box, which keeps a second tap from
  // opening another reward popup. Nothing after this line may use the box's members.
  DisAppear();
  if (auto* logger = DebugTool::Instance()) logger->Log("点击获取奖励");
  if (auto* reward = UITaskReward::Create()) reward->UIAppear();
}
