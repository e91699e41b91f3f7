/*
 * Asks the player for a rating and reports the choice. Both button handlers end in Answer, which
 * sends the tracking event and then closes the popup. TaskId has to be set before an answer,
 * because it is read when the event is sent.
 */
#include "shop/ui_rate.h"

#include "core/app/game_application.h"
#include "core/config/difference_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_parts.h"
#include "framework/platform/ab_test_manager.h"
#include "host/log.h"

using namespace popup_parts;

UIRate* UIRate::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* home = SceneLinks::Home();
  auto* layer = home ? home->ccUIFrontTransform() : nullptr;
  if (!layer) {
    host::Log::Warning("UIRate: no home scene running; not shown");
    return nullptr;
  }
  return CreatePopup(Instance, layer);
}

void UIRate::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  if (!ccButtonLike_Button() || !ccButtonRefuse_Button())
    return FailInit("\"ButtonLike\" and \"ButtonRefuse\" need a Button");
  Bind(ccButtonLike_Button(), this, &UIRate::OnClickLike);
  Bind(ccButtonRefuse_Button(), this, &UIRate::OnClikcRefuse);
}

void UIRate::UIAppear() {
  UIPanel::UIAppear();
  // DisAppear switched both off, and the same popup object is used again for the next prompt in
  // the scene.
  SetButtonOn(ccButtonLike_Button(), true);
  SetButtonOn(ccButtonRefuse_Button(), true);
}

void UIRate::DisAppear() {
  SetButtonOn(ccButtonLike_Button(), false);
  SetButtonOn(ccButtonRefuse_Button(), false);
  HideAfterStop();
}

// The shared end of every answer; behavior is the word that tells the answers apart in the report.
void UIRate::Answer(const char* behavior) {
  GameManager::Instance().Track("zq_yes_open", {{"ABT", ABTestManager::abtValue()},
                                                {"task_id", TaskId},
                                                {"behavior", std::string(behavior)}});
  DisAppear();
}

void UIRate::OnClickLike() {
  auto& manager = GameManager::Instance();
  // Without the channel's ShowRate the player is neither marked as having rated nor sent to the
  // rating page, yet "yes" is still reported and the popup closes.
  if (manager.difference && manager.difference->ShowRate) {
    PlayerData::Instance().SetIsRate();
    host::Log::Info("跳转到评论");
    if (auto* app = GameApplication::Instance()) app->RateByUrl();
  }
  Answer("yes");
}

void UIRate::OnClikcRefuse() {
  Answer("refuse");
}

void UIRate::OnClickClose() {
  Answer("close");
}
