/*
 * Runs the tool shop popup: it fills three slots with the packages of the tool AdPosition stands
 * for and decides when the shop may be closed. A slot reports PurchaseStarted, then PurchaseEnded
 * or Bought when the answer comes. Two records are kept apart: purchasing_ keeps Close off and is
 * reset by a timeout or a new showing, while pendingPackages_ keeps a package unbuyable until its
 * answer. AdPosition has to be set before UIAppear.
 */
#include "shop/ui_buy_tool.h"

#include "core/config/tool_shop_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/icon_burst.h"
#include "core/ui/popup_parts.h"
#include "framework/platform/ab_test_manager.h"
#include "host/anim/animator.h"
#include "host/ascii.h"
#include "host/log.h"
#include "shop/ui_get_tool.h"

using namespace popup_parts;

// One shop at a time: a living instance is returned as it is, even if hidden. The result is null
// when there is no popup layer.
UIBuyTool* UIBuyTool::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = PuzzlePopLayerFor("UIBuyTool");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UIBuyTool::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  if (!ccItem1_ToolBuyItem() || !ccItem2_ToolBuyItem() || !ccItem3_ToolBuyItem())
    return FailInit("its slots Item1 to Item3 need a ToolBuyItem each");
  Bind(ccButtonClose_Button(), this, &UIBuyTool::OnClickClose);
}

// Searches the lower-cased enum name, so UndoToolGet gives "undo". A position that names no tool
// gives an empty word.
std::string UIBuyTool::ToolWord(EnumAdPosition position) {
  const std::string name = host::AsciiLower(EnumAdPositionName(position));
  if (name.find("remap") != std::string::npos) return "remap";
  if (name.find("undo") != std::string::npos) return "undo";
  if (name.find("tips") != std::string::npos) return "tips";
  return "";
}

void UIBuyTool::UIAppear() {
  UIPanel::UIAppear();
  // Clears the state of the last showing, which also disarms a close still scheduled by Bought.
  // pendingPackages_ is left alone on purpose, since UpdateInfo makes the slots read it.
  purchasing_ = 0;
  buyShowPending_ = false;
  SetButtonOn(ccButtonClose_Button(), true);
  UpdateInfo();
  const int p = static_cast<int>(AdPosition);
  GameManager::Instance().Track(
      "zq_toolstore_open",
      {{"ABT", ABTestManager::abtValue()}, {"type", p >= 3 && p <= 5 ? ToolWord(AdPosition) : ""}});
}

void UIBuyTool::UpdateInfo() {
  const std::string word = ToolWord(AdPosition);
  ToolBuyItem* slots[] = {ccItem1_ToolBuyItem(), ccItem2_ToolBuyItem(), ccItem3_ToolBuyItem()};
  for (const auto& [key, row] : ToolShopTemplate::Dic()) {
    if (host::AsciiLower(row->ToolType) != word) continue;
    // SortOrder is the slot number from 1, so 2 fills slots[1]; rows outside 1 to 3 are skipped to
    // stay within the array.
    if (row->SortOrder < 1 || row->SortOrder > 3) continue;
    if (auto* slot = slots[row->SortOrder - 1]) slot->InitInfo(row->key);
  }
}

void UIBuyTool::PurchaseStarted(const std::string& package) {
  ++purchasing_;
  if (!package.empty()) pendingPackages_.insert(package);
  SetButtonOn(ccButtonClose_Button(), false);
  // A purchase that never answers must not keep Close off for good.
  host::Handle<UIBuyTool> self(this);
  // Each start outdates the earlier timers: after a second purchase the first timer finds 2
  // instead of its 1 and returns, so the wait runs from the latest start.
  const int generation = ++purchaseGeneration_;
  GameManager::Instance().DelayDoAction(
      kPurchaseWait, this,
      [self, generation] {
        auto* shop = self.get();
        if (!shop || shop->purchaseGeneration_ != generation) return;
        if (!shop->purchasePending() && shop->pendingPackages_.empty()) return;
        // The purchase may still be answered (and granted): its package
        // stays unbuyable until then, only Close works again.
        host::Log::Warning("tool shop: no answer to the purchase; Close works again");
        shop->purchasing_ = 0;
        SetButtonOn(shop->ccButtonClose_Button(), true);
      },
      "delaydo");
}

// The count may already be 0 after a timeout or a new showing, so a late answer must not take it
// below zero.
void UIBuyTool::Answered(const std::string& package) {
  if (purchasing_ > 0) --purchasing_;
  if (auto it = pendingPackages_.find(package); it != pendingPackages_.end())
    pendingPackages_.erase(it);
}

void UIBuyTool::PurchaseEnded(const std::string& package) {
  Answered(package);
  // Close stays off while another purchase is open, or while a successful one is about to close
  // the shop.
  if (purchasing_ == 0 && !buyShowPending_) SetButtonOn(ccButtonClose_Button(), true);
}

void UIBuyTool::Bought(const std::string& package) {
  Answered(package);
  // A late answer to a shop closed meanwhile: the tools are in, the counters show them.
  if (!gameObject()->activeSelf()) return ShowAddEffect();
  // Set before OnClickClose, which then takes the delayed route with the effect instead of the
  // ordinary DisAppear.
  buyShowPending_ = true;
  OnClickClose();
}

void UIBuyTool::OnClickClose() {
  // Turned off first, so a second press cannot schedule the closing again.
  SetButtonOn(ccButtonClose_Button(), false);
  if (!buyShowPending_) return DisAppear();
  host::Handle<UIBuyTool> self(this);
  GameManager::Instance().DelayDoAction(
      1, this,
      [self] {
        // The shop may be gone, or shown again within the second; UIAppear has then cleared
        // buyShowPending_ and the new showing must stay open.
        auto* shop = self.get();
        if (!shop || !shop->buyShowPending_) return;
        shop->ShowAddEffect();
        shop->buyShowPending_ = false;
        shop->gameObject()->SetActive(false);
        // Hidden at once, without "stop": the mark goes with it.
        shop->UIPanel::DisAppear();
      },
      "delaydo");
}

void UIBuyTool::ShowAddEffect() {
  if (auto* puzzle = SceneLinks::Puzzle()) {
    puzzle->PlayEffectWithSound(static_cast<int>(AdPosition));
    puzzle->UpdateToolsCount();
  }
}

void UIBuyTool::DisAppear() {
  // A "play" trigger not yet consumed is dropped, so it cannot start the opening animation after
  // "stop".
  if (auto* a = animator()) a->ResetTrigger("play");
  SetAnimatorTrigger("stop");
  host::Handle<UIBuyTool> self(this);
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self] {
        auto* shop = self.get();
        if (!shop) return;
        shop->UIPanel::DisAppear();
        shop->gameObject()->SetActive(false);
        const EnumAdPosition position = shop->AdPosition;
        auto& data = PlayerData::Instance();
        // Starts at 1 so that a position without a tool counts as stocked and offers nothing; a
        // real tool replaces it with its stock.
        int count = 1;
        if (position == EnumAdPosition::ReMapToolGet)
          count = data.GetRemapToolCount();
        else if (position == EnumAdPosition::UndoToolGet)
          count = data.GetUndoToolCount();
        else if (position == EnumAdPosition::TipsToolGet)
          count = data.GetTipsToolCount();
        if (count > 0) return;
        if (auto* free = UIGetTool::Create()) {
          free->AdPosition = position;
          free->UIAppear();
        }
      },
      "delaydo");
}

// Does nothing without a level to fly into. An unknown posId starts the icons at the layer's
// origin.
void UIBuyTool::FlyTool(int posId, int number) {
  auto* layer = PuzzlePopLayer();
  auto* puzzle = SceneLinks::Puzzle();
  if (!layer || !puzzle) return;
  host::Transform* start = posId == 1   ? ccFlyPos1Transform()
                           : posId == 2 ? ccFlyPos2Transform()
                           : posId == 3 ? ccFlyPos3Transform()
                                        : nullptr;
  const host::Vec3 from = start ? IconBurst::PointIn(*layer, *start) : host::Vec3{};
  const std::string word = ToolWord(AdPosition);
  const char* icon = word == "undo"    ? "UI/Prefabs/ToolUndoFly"
                     : word == "remap" ? "UI/Prefabs/ToolRemapFly"
                                       : "UI/Prefabs/ToolTipsFly";
  // The icons are for show and capped at ten: a package of 20 flies ten, while the grant is
  // counted elsewhere in full.
  IconBurst::Launch({icon, layer, from, puzzle->ToolButtonTransform(static_cast<int>(AdPosition)),
                     std::min(number, 10), true});
}
