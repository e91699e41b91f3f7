/*
 * Pays out a won level and lets the player multiply its crystals first. Init reads the factors and
 * the reward from the config tables and fails the popup when they are unusable. OnFrame slides a
 * pointer whose position picks the factor; the ad button freezes it in Rate, and a successful
 * video applies it to CrystalNumber before ShowWayOn reveals the exits. Both exits end in PayOut,
 * which books the reward, starts the animations and, once the interstitial has reported back,
 * loads the next scene.
 */
#include "results/ui_win.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/config/level_template.h"
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/count_up.h"
#include "core/ui/icon_burst.h"
#include "core/ui/popup_parts.h"
#include "framework/nubo_utils.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/scenes/loading_scene.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/debug_tool.h"
#include "framework/utils/text_parse.h"
#include "host/log.h"
#include "host/time.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/value_tweens.h"

using namespace popup_parts;

namespace {

using utils_text::Split;
using utils_text::Trim;

// A WinRate factor or a reward count, or nothing when the text is no number.
std::optional<float> Factor(std::string_view text) {
  try {
    return utils_text::ParseFloat(text);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::optional<int> Count(std::string_view text) {
  try {
    const std::int64_t value = utils_text::ParseInt64(text);
    // Checked before the cast, which would otherwise change the value: 3000000000 parses as 64
    // bits but exceeds the int maximum of 2147483647, so it counts as no number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(value);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

}  // namespace

UIWin* UIWin::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = PuzzlePopLayerFor("UIWin");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UIWin::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  // ReadRates appends, and ZoneFactor reads entries 0 to 2, so leftovers in front would give wrong
  // factors.
  RateList.clear();
  Bind(ccButtonClose_Button(), this, &UIWin::OnClickClose);
  Bind(ccButtonReturn_Button(), this, &UIWin::OnClickButtonReturn);
  Bind(ccButtonAd_Button(), this, &UIWin::OnClickButtonAd);
  Bind(ccNextLevel_Button(), this, &UIWin::OnClickNextLevel);

  auto& data = PlayerData::Instance();
  SetText(ccDrillNumber_Text(), std::to_string(data.GetCrystalNumber()));
  SetText(ccMoneyNumber_Text(), std::to_string(data.GetGoldNumber()));
  auto next = StringTemplate::Tem("@2010");
  if (!next) return FailInit("no text row @2010");
  SetText(ccNextLevelText_Text(), next->text);
  ReadRates();
  // FailInit only marks the popup as failed and the helper returns normally, so the mark has to be
  // tested after each helper.
  if (initFailed()) return;
  ReadReward();
  if (initFailed()) return;
  SetText(ccRewardDirllNumber_Text(), "+" + std::to_string(CrystalNumber));
  SetText(ccRewardMoneyNumber_Text(), "+" + std::to_string(GoldNumber));
  SetText(ccButtonAdNumber_Text(), std::to_string(CrystalNumber));
  Show(ccButtonAd(), true);
}

// The factors stand in the order centre, middle, outer, while the five labels run from outer to
// centre and back. With "3,2,1.5" RateList becomes 3, 2, 1.5 and the labels read 1.5x, 2x, 3x, 2x,
// 1.5x. The labels use the trimmed config text, not the parsed number. Entries after the third are
// ignored.
void UIWin::ReadRates() {
  auto main = GameManager::Instance().GetMainTemplate();
  if (!main || !main->OrchidPara) return FailInit("no global parameters (WinRate)");
  const std::string& winRate = main->OrchidPara->WinRate;
  auto parts = Split(winRate, ',');
  if (parts.size() < 3) return FailInit("WinRate \"" + winRate + "\" has fewer than three factors");
  for (int i = 0; i < 3; ++i) {
    auto factor = Factor(parts[i]);
    if (!factor) return FailInit("WinRate \"" + winRate + "\" has a factor that is no number");
    RateList.push_back(*factor);
  }
  const std::string p0(Trim(parts[0])), p1(Trim(parts[1])), p2(Trim(parts[2]));
  SetText(ccNub1_Text(), p2 + "x");
  SetText(ccNub2_Text(), p1 + "x");
  SetText(ccNub3_Text(), p0 + "x");
  SetText(ccNub4_Text(), p1 + "x");
  SetText(ccNub5_Text(), p2 + "x");
}

// Each entry is a kind and a count joined by "_": "1_50,2_3" gives 50 gold and 3 crystals. Kind
// "1" is gold and every other kind counts as crystals. A repeated kind replaces the earlier count
// instead of adding to it.
void UIWin::ReadReward() {
  const int level = PlayerData::Instance().GetLevel();
  auto row = LevelTemplate::Tem(std::to_string(level));
  if (!row) return FailInit("no LevelTemplate row for level " + std::to_string(level));
  // An empty reward is valid: the counts keep their values, and UIAppear then offers no video if
  // CrystalOrigin is 0.
  if (row->Reward.empty()) return;
  Show(ccImageDirll(), false);
  Show(ccImageMoney(), false);
  for (auto entry : Split(row->Reward, ',')) {
    auto at = entry.find('_');
    if (at == std::string_view::npos)
      return FailInit("level " + std::to_string(level) + " reward entry \"" + std::string(entry) +
                      "\" has no \"_\"");
    auto count = Count(entry.substr(at + 1));
    if (!count)
      return FailInit("level " + std::to_string(level) + " reward entry \"" + std::string(entry) +
                      "\" has no count");
    if (Trim(entry.substr(0, at)) == "1") {
      Show(ccImageMoney(), true);
      GoldNumber = *count;
    } else {
      Show(ccImageDirll(), true);
      CrystalNumber = *count;
      // Keeps the count before multiplying. The preview is worked out from it, while CrystalNumber
      // becomes the amount to pay.
      CrystalOrigin = *count;
    }
  }
}

void UIWin::UIAppear() {
  UIPanel::UIAppear();
  Rate = 1;
  if (auto* bar = ccPlayerResTransform()) bar->SetLocalPosition({0, -60, 0});
  // Without crystals there is nothing to multiply: no video is offered for
  // nothing, the way on shows at once.
  if (CrystalOrigin <= 0) {
    StartMove = false;
    ShowWayOn();
  }
}

void UIWin::DisAppear() {
  UIPanel::DisAppear();
  SetAnimatorTrigger("stop");
}

void UIWin::OnFrame() {
  if (StartMove) MultMove();
}

void UIWin::MultMove() {
  auto* pointer = ccmultTransform();
  if (!pointer) return;
  host::Vec3 p = pointer->localPosition();
  // Distance follows the frame time: at speed 700 a frame of 0.02 s moves the pointer 14. From 262
  // going right that would be 276, so it is held at 270 and the direction flips.
  const float step = host::Time::deltaTime() * speed;
  // A long frame turns the pointer at the end of its run instead of
  // carrying it out of the zones.
  if (IsRight) {
    p.x = std::min(p.x + step, kPointerTurn);
    if (p.x >= kPointerTurn) IsRight = false;
  } else {
    p.x = std::max(p.x - step, -kPointerTurn);
    if (p.x <= -kPointerTurn) IsRight = true;
  }
  pointer->SetLocalPosition(p);
  UpdateShow();
}

float UIWin::ZoneFactor(float x, const std::vector<float>& rates) {
  // A factor of 1 leaves the reward as it is when the rates were not read.
  if (rates.size() < 3) return 1;
  // The zones mirror around the centre, so only the distance counts: -180 and 180 both give
  // rates[1], 181 gives rates[2]. MultMove turns at 270, well inside the outer zone's limit of
  // 370.
  const float d = x < 0 ? -x : x;
  if (d <= 65) return rates[0];
  if (d <= 180) return rates[1];
  if (d <= 370) return rates[2];
  return 1;
}

// Only the label on the ad button changes here; the amount to pay stays untouched until a video
// succeeds.
void UIWin::UpdateShow() {
  auto* pointer = ccmultTransform();
  if (!pointer) return;
  const float factor = ZoneFactor(pointer->localPosition().x, RateList);
  SetText(ccButtonAdNumber_Text(), GeneralNumber(factor * static_cast<float>(CrystalOrigin)));
}

// Replaces the multiplier with the exits. While the play guide is pending, the return button moves
// under the guide's mask point and the next button is hidden, leaving home as the one exit. PayOut
// moves the button back.
void UIWin::ShowWayOn() {
  Show(ccDouble(), false);
  Show(ccButtonClose(), false);
  Show(ccButtonAd(), false);
  Show(ccButtonReturn(), true);
  Show(ccNextLevel(), true);
  if (GameManager::Instance().CheckHasGuide(EnumGuidePoint::Guide_PlayGame)) {
    Show(ccGuideMaskPoint(), true);
    if (auto* ret = ccButtonReturn(); ret && ccGuideMaskPoint()) ret->SetParent(ccGuideMaskPoint());
    Show(ccPoint1(), true);
    Show(ccNextLevel(), false);
  }
}

void UIWin::OnClickClose() {
  ShowWayOn();
}

void UIWin::OnClickButtonAd() {
  Show(ccButtonClose(), false);
  SetButtonOn(ccButtonAd_Button(), false);
  // The pointer must stop before the factor is read, so that the zone the player sees is the one
  // applied. A pointer resting at -100 stores rates[1] in Rate, and OnVideoResult uses that value
  // later.
  StartMove = false;
  Rate = 1;
  if (auto* pointer = ccmultTransform()) Rate = ZoneFactor(pointer->localPosition().x, RateList);
  host::Handle<UIWin> self(this);
  GameManager::Instance().WatchAds(
      [self](AdResult result) {
        if (auto* popup = self.get()) popup->OnVideoResult(result);
      },
      EnumAdPosition::RewardRate);
}

void UIWin::OnVideoResult(AdResult result) {
  if (result == AdResult::Success) {
    const int old = CrystalNumber;
    // The cast drops any fraction: 5 crystals at a factor of 1.5 give 7.5, and 7 are paid. From
    // here on CrystalNumber is the multiplied amount, which PayOut books.
    CrystalNumber = static_cast<int>(Rate * static_cast<float>(CrystalNumber));
    if (auto* parent = ccImageDirllTransform()) {
      if (auto* eye = NuboUtils::Instantiate("Effect/eye", parent)) {
        eye->SetActive(true);
        eye->transform().SetLocalPosition({-180, -140, -100});
        AutoDestory::DestroyAfter(eye, 2);
      }
    }
    SetText(ccButtonAdNumber_Text(), std::to_string(CrystalNumber));
    if (auto* label = ccRewardDirllNumber_Text()) {
      // The count-up runs for 0.3 s and the label may be destroyed meanwhile, so the tween holds a
      // handle and tests it on each step.
      host::Handle<host::ui::Text> text(label);
      host::tween::Counter(old, CrystalNumber, 0.3f, [text](int v) {
        if (text) text->SetText("+" + std::to_string(v));
      }).SetTarget(label);
    }
    SetText(ccRewardMoneyNumber_Text(), "+" + std::to_string(GoldNumber));
    host::Handle<UIWin> self(this);
    // The 0.5 s wait outlasts the 0.3 s count-up, so the final amount is readable before the exits
    // appear.
    GameManager::Instance().DelayDoAction(
        0.5f, this,
        [self] {
          if (auto* popup = self.get()) popup->ShowWayOn();
        },
        "delaydo");
    return;
  }
  // A failed video reopens the choice: both buttons come back and the pointer slides on from where
  // it stopped.
  if (result == AdResult::UserFail || result == AdResult::Fail) {
    Show(ccButtonClose(), true);
    SetButtonOn(ccButtonAd_Button(), true);
    StartMove = true;
    // The factor was never applied: the level-end event reports none.
    Rate = 1;
    host::Log::Info(std::string(AdResultName(result)));
  }
}

void UIWin::OnClickButtonReturn() {
  PayOut(false);
}

void UIWin::OnClickNextLevel() {
  PayOut(true);
}

void UIWin::PayOut(bool next) {
  auto* ret = ccButtonReturn_Button();
  auto* nextButton = ccNextLevel_Button();
  // Either button being locked means a payout has already begun. Both are locked right below,
  // before anything is booked, so tapping the two in quick succession pays once.
  if ((ret && !ret->interactable()) || (nextButton && !nextButton->interactable())) return;
  SetButtonOn(ret, false);
  SetButtonOn(nextButton, false);
  Show(next ? ccPoint2() : ccPoint1(), false);
  // Undoes the move made by ShowWayOn for the guide, before the mask point is hidden.
  if (auto* r = ccButtonReturn()) r->SetParent(gameObject());
  Show(ccGuideMaskPoint(), false);

  auto& data = PlayerData::Instance();
  auto& manager = GameManager::Instance();
  // Read ahead of the booking and saving calls, so the event carries the count as it stood before
  // them.
  const int failTimes = data.GetLevelFailTimes();
  data.AddCrystal(CrystalNumber, "level", true);
  data.AddGold(GoldNumber, "level", true);
  manager.SaveGame();
  data.AddLife();

  host::Handle<UIWin> self(this);
  if (auto* bar = ccPlayerResTransform()) {
    // The icons and counters start only when the bar has arrived. The reward is already booked by
    // then, so without a bar only the animation is lost.
    host::tween::MoveLocalY(*bar, -450, 0.3f).OnComplete([self] {
      if (auto* popup = self.get()) popup->FlyRes();
    });
    // Going home sends the bar back after 3 s to -60, the height UIAppear gave it; on the way to
    // the next level it stays down.
    if (!next) host::tween::MoveLocalY(*bar, -60, 0.3f).SetDelay(3);
  }

  auto* puzzle = SceneLinks::Puzzle();
  // The level is sent as one less than GetShowLevel returns at this point, after saving: 12 is
  // reported as 11.
  manager.TrackEndLevel({.playLevel = data.GetShowLevel() - 1,
                         .result = "success",
                         .duration = puzzle ? puzzle->GameTimeDuration() : 0.0f,
                         .behavior = next ? "next" : "back",
                         .multipleDrill = Rate,
                         .money = GoldNumber,
                         .drill = CrystalNumber,
                         .failTimes = failTimes,
                         .withLives = next});

  // The argument is only logged: the scene changes whether or not an ad was shown. If the popup is
  // gone by then, no change is scheduled from here.
  manager.ShowInterstitial2([self, next](bool shown) {
    if (auto* logger = DebugTool::Instance())
      logger->Log(std::string("插屏广告结果:") + (shown ? "True" : "False"));
    auto* popup = self.get();
    if (!popup) return;
    GameManager::Instance().DelayDoAction(
        3.5f, popup,
        [next] {
          if (next) {
            GameManager::Instance().TrackEvent3TilesGameIn("next");
            LoadingScene::GotoScene(SceneLinks::kPuzzleScene, "LoadingScene");
          } else {
            LoadingScene::GotoScene(SceneLinks::kHomeScene, "LoadingScene");
          }
        },
        "delaydo");
  });
}

void UIWin::FlyRes() {
  WaitFly(ccImageCashFly(), false);
  WaitFly(ccImageCrystalFly(), true);
}

void UIWin::WaitFly(host::GameObject* objFly, bool isCrystal) {
  // Started before the early return, so the balance labels still count up when no icons fly.
  StartSequence(UpdateRes(0.7f, 1.5f));
  // Icons fly only for what is paid: a level without crystals shows no
  // crystal line, and no crystals fly in from nowhere.
  if (!objFly || (isCrystal ? CrystalNumber : GoldNumber) <= 0) return;
  auto* target = isCrystal ? ccDrillIconTransform() : ccMoneyIconTransform();
  IconBurst::Launch({isCrystal ? "UI/Prefabs/DrillIconFly" : "UI/Prefabs/MoneyIconFly",
                     objFly->transform().parent(), objFly->transform().localPosition(), target, 20,
                     true});
}

// Waits first, then reads the balances, which PayOut has already raised. Each label counts from
// the number it shows to the new total: a label at 120 with 30 gold paid runs to 150. With the
// bar's 0.3 s move and the 0.7 s delay, counting begins about 1 s after the tap.
host::Sequence UIWin::UpdateRes(float delay, float changeTime) {
  co_await host::WaitSeconds(delay);
  auto& data = PlayerData::Instance();
  struct Counter {
    host::ui::Text* text;
    int to;
  };
  for (Counter c : {Counter{ccMoneyNumber_Text(), data.GetGoldNumber()},
                    Counter{ccDrillNumber_Text(), data.GetCrystalNumber()}}) {
    // A missing label is skipped without stopping the other one.
    if (c.text) CountLabelTo(c.text, ShownNumber(c.text), c.to, changeTime);
  }
}
