/*
 * Offers three ways out of a popup over the running level: leave for the home scene, continue, or
 * close. Create reuses the living popup, and Init binds the buttons to their handlers. SetButtons
 * keeps the three in step: UIAppear turns them on, while a choice turns them off before anything
 * else happens.
 */
#include "results/ui_lose_life.h"

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_parts.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/scenes/loading_scene.h"
#include "host/log.h"

using namespace popup_parts;

UILoseLife* UILoseLife::Create() {
  if (auto* alive = Instance.get()) return alive;
  // Without a popup layer there is nothing to hang the popup on, so callers must expect null.
  auto* layer = PuzzlePopLayerFor("UILoseLife");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UILoseLife::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  Bind(ccButtonGiveUp_Button(), this, &UILoseLife::OnClickGiveUp);
  Bind(ccButtonPlay_Button(), this, &UILoseLife::OnClickPlay);
  Bind(ccButtonClose_Button(), this, &UILoseLife::OnClickClose);
}

void UILoseLife::SetButtons(bool on) {
  SetButtonOn(ccButtonGiveUp_Button(), on);
  SetButtonOn(ccButtonPlay_Button(), on);
  SetButtonOn(ccButtonClose_Button(), on);
}

void UILoseLife::UIAppear() {
  UIPanel::UIAppear();
  SetButtons(true);
}

void UILoseLife::DisAppear() {
  SetButtons(false);
  HideAfterStop();
}

void UILoseLife::OnClickGiveUp() {
  SetButtons(false);
  // The scene change is requested first and the events follow. If SceneLinks has no puzzle, the
  // duration is sent as 0.
  LoadingScene::GotoScene(SceneLinks::kHomeScene, "LoadingScene");
  auto& data = PlayerData::Instance();
  auto* puzzle = SceneLinks::Puzzle();
  auto& manager = GameManager::Instance();
  manager.TrackEndLevel({.playLevel = data.GetShowLevel(),
                         .result = "incomplete",
                         .duration = puzzle ? puzzle->GameTimeDuration() : 0.0f,
                         .behavior = "",
                         .failTimes = data.GetLevelFailTimes()});
  manager.Track("zq_lev_backhome",
                {{"ABT", ABTestManager::abtValue()}, {"behavior", std::string("giveup")}});
}

void UILoseLife::OnClickPlay() {
  // DisAppear locks all three buttons first, so a double tap can't send the event twice.
  DisAppear();
  GameManager::Instance().Track(
      "zq_lev_backhome", {{"ABT", ABTestManager::abtValue()}, {"behavior", std::string("goon")}});
}

void UILoseLife::OnClickClose() {
  DisAppear();
}
