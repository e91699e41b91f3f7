/*
 * Pays a gift of gold and crystals when its button is tapped, and animates the payment. Init
 * prints the configured text as it stands, while the claim parses it and pays nothing unless both
 * numbers are valid. A paid claim starts the icon flights, the count-up and a timed close as
 * separate sequences. closeSequence_ holds the pending close so that a new showing can stop it.
 */
#include "makeover/ui_task_reward.h"

#include <charconv>

#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/ui/count_up.h"
#include "core/ui/icon_burst.h"
#include "core/ui/popup_parts.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/ui_tweens.h"
#include "host/tween/value_tweens.h"
#include "makeover/task_board_home.h"
#include "makeover/ui_task_board.h"

using namespace popup_parts;

namespace {

// from_chars has to read the text to its end: "12" gives 12, while "12a", " 12", an empty text and
// a number too big for int give nothing. "-5" passes here, so ParseReward rejects negatives
// itself.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::pair<int, int>> UITaskReward::ParseReward(const std::string& reward) {
  auto comma = reward.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto gold = WholeNumber(std::string_view(reward).substr(0, comma));
  // The split is at the first comma, so "50,3" gives 50 and 3, but "50,3,1" leaves "3,1" here,
  // which is not a whole number.
  auto crystals = WholeNumber(std::string_view(reward).substr(comma + 1));
  if (!gold || !crystals || *gold < 0 || *crystals < 0) return std::nullopt;
  return std::make_pair(*gold, *crystals);
}

std::string UITaskReward::RewardText() {
  auto main = GameManager::Instance().GetMainTemplate();
  return main && main->OrchidPara ? main->OrchidPara->TaskReward : std::string();
}

UITaskReward* UITaskReward::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = TaskBoardHome::LayerFor("task reward popup");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UITaskReward::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  const std::string reward = RewardText();
  const auto comma = reward.find(',');
  const std::string gold = reward.substr(0, comma);
  const std::string crystals =
      comma == std::string::npos ? std::string() : reward.substr(comma + 1);
  SetText(ccDrillNumber_Text(), "+" + crystals);
  SetText(ccMoneyNumber_Text(), "+" + gold);
}

void UITaskReward::OnFirstFrame() {
  Bind(ccButtonClose_Button(), this, &UITaskReward::OnClickClose);
}

void UITaskReward::UIAppear() {
  // A claim's close must not take the next gift off the screen unclaimed.
  if (closeSequence_) StopSequence(closeSequence_);
  closeSequence_ = 0;
  UIPanel::UIAppear();
  // The claim hides its button, so each showing has to bring it back.
  Show(ccButtonClose(), true);
  GameManager::PlaySoundEffect("1006");
}

void UITaskReward::DisAppear() {
  HideAfterStop();
}

void UITaskReward::OnClickClose() {
  // Hidden before anything is paid, so a second tap in the 2.5 s before the close can't claim
  // again.
  Show(ccButtonClose(), false);
  auto& data = PlayerData::Instance();
  const auto gift = ParseReward(RewardText());
  if (!data.HasRewardGet() || !gift) {
    // Nothing to pay: the popup still closes.
    if (!gift)
      host::Log::Error("task reward: TaskReward \"" + RewardText() + "\" is not two numbers");
    DisAppear();
    return;
  }
  data.AddCrystal(gift->second, "taskGift", true);
  data.AddGold(gift->first, "taskGift", true);
  FlyRes();
  data.AddGetScore();
  if (auto* board = UITaskBoard::Instance.get()) {
    if (auto* charge = board->ccCharge_Image()) charge->SetFillAmount(0);
    board->UpdateFillAmount(0.5f, 0.5f);
  }
  GameManager::PlayInterstitialAd(GameManager::eAdsTag::inter_close_change_giftbox);
}

void UITaskReward::FlyRes() {
  WaitFly(ccImgCash(), false);
  WaitFly(ccImgCrystal(), true);
  closeSequence_ = StartSequence(WaitShowRes());
}

void UITaskReward::WaitFly(host::GameObject* objFly, bool isCrystal) {
  // Started ahead of the checks below, so the counters don't depend on there being an icon to fly.
  StartSequence(UpdateRes(0.7f, 1.5f));
  auto* home = TaskBoardHome::Running();
  if (!objFly || !home) return;
  IconBurst::Launch(
      {.iconTemplate = isCrystal ? "UI/Prefabs/DrillIconFly" : "UI/Prefabs/MoneyIconFly",
       .space = objFly->transform().parent(),
       .start = objFly->transform().localPosition(),
       .target = home->CounterIcon(isCrystal),
       .count = kFlyCount,
       .hasEffect = true});
}

host::Sequence UITaskReward::UpdateRes(float delay, float changeTime) {
  co_await host::WaitSeconds(delay);
  // Looked up after the wait, since the home scene may have gone in the meantime.
  auto* home = TaskBoardHome::Running();
  if (!home) co_return;
  auto& data = PlayerData::Instance();
  struct Counter {
    host::ui::Text* text;
    int to;
  };
  for (Counter c : {Counter{home->CounterText(false), data.GetGoldNumber()},
                    Counter{home->CounterText(true), data.GetCrystalNumber()}}) {
    // A label showing 100 with 150 saved counts from 100 to 150; the gift was credited in
    // OnClickClose before this sequence started.
    if (c.text) CountLabelTo(c.text, ShownNumber(c.text), c.to, changeTime);
  }
}

host::Sequence UITaskReward::WaitShowRes() {
  // Leaves time for UpdateRes, whose count-up ends after 0.7 + 1.5 = 2.2 s.
  co_await host::WaitSeconds(2.5f);
  // Cleared before closing, so a later UIAppear doesn't try to stop a close that has already
  // happened.
  closeSequence_ = 0;
  DisAppear();
  co_await host::WaitSeconds(0.1f);
}
