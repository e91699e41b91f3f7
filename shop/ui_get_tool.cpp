/*
 * Gives one tool for a watched video and shows the gain in the level. AdPosition drives it all: it
 * selects the name and icon, names the ad placement and decides which counter grows, so it must be
 * set before UIAppear. The click copies it for the answer, which goes through OnVideoResult, or
 * straight to GrantTool when the popup no longer exists.
 */
#include "shop/ui_get_tool.h"

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_parts.h"
#include "framework/ui/tessel_atlas.h"
#include "host/log.h"

using namespace popup_parts;

namespace {

// What the popup displays for one tool; the grant itself is chosen separately in GrantTool, so a
// new tool needs an entry in both.
struct ToolOffer {
  const char* name;    // StringTemplate row
  const char* sprite;  // UI atlas
};

// The offer of a tool position; null for a position that names no tool.
const ToolOffer* OfferOf(EnumAdPosition position) {
  // Static storage keeps the returned pointers valid after the call.
  static constexpr ToolOffer kTips{"@3013", "icon_tips"}, kUndo{"@3012", "icon_return"},
      kRemap{"@3014", "icon_refresh"};
  switch (position) {
    case EnumAdPosition::TipsToolGet:
      return &kTips;
    case EnumAdPosition::UndoToolGet:
      return &kUndo;
    case EnumAdPosition::ReMapToolGet:
      return &kRemap;
    default:
      return nullptr;
  }
}

}  // namespace

UIGetTool* UIGetTool::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* layer = PuzzlePopLayerFor("UIGetTool");
  return layer ? CreatePopup(Instance, layer) : nullptr;
}

void UIGetTool::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  Bind(ccButtonClose_Button(), this, &UIGetTool::OnClickClose);
  Bind(ccButtonFree_Button(), this, &UIGetTool::OnClickAd);
}

void UIGetTool::UIAppear() {
  UIPanel::UIAppear();
  GameManager::PlaySoundEffect("1004");
  SetButtonOn(ccButtonFree_Button(), true);
  SetButtonOn(ccButtonClose_Button(), true);
  const ToolOffer* offer = OfferOf(AdPosition);
  // A position without a tool leaves the name and icons as they were; GrantTool rejects the same
  // positions later.
  if (!offer) return;
  SetText(ccToolName_Text(), RowText(offer->name));
  auto sprite = TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, offer->sprite);
  for (auto* icon : {ccToolIcon1_Image(), ccToolIcon2_Image(), ccToolIcon3_Image()})
    if (icon) icon->SetSprite(sprite);
}

void UIGetTool::OnClickClose() {
  DisAppear();
}

// Both buttons go off at once, so no tap lands while the stop animation plays; UIAppear turns them
// on again.
void UIGetTool::DisAppear() {
  SetButtonOn(ccButtonFree_Button(), false);
  SetButtonOn(ccButtonClose_Button(), false);
  HideAfterStop();
}

void UIGetTool::OnClickAd() {
  SetButtonOn(ccButtonFree_Button(), false);
  host::Handle<UIGetTool> self(this);
  // Copied now, because AdPosition can be set to another tool before the video is answered. The
  // player gets the tool the video was started for.
  const EnumAdPosition position = AdPosition;
  GameManager::Instance().WatchAds(
      [self, position](AdResult result) {
        if (auto* popup = self.get()) return popup->OnVideoResult(result, position);
        // The popup went with its scene: the watched video's tool is still given.
        if (result == AdResult::Success) GrantTool(position);
      },
      position);
}

// Static, since the callback also calls it without a popup. The result tells OnVideoResult whether
// there is a gain to show.
bool UIGetTool::GrantTool(EnumAdPosition position) {
  auto& data = PlayerData::Instance();
  switch (position) {
    case EnumAdPosition::TipsToolGet:
      data.AddTipsTool(1);
      return true;
    case EnumAdPosition::UndoToolGet:
      data.AddUndoTool(1);
      return true;
    case EnumAdPosition::ReMapToolGet:
      data.AddRemapTool(1);
      return true;
    default:
      host::Log::Warning("UIGetTool: ad position " + EnumAdPositionName(position) +
                         " names no tool; nothing granted");
      return false;
  }
}

void UIGetTool::OnVideoResult(AdResult result, EnumAdPosition position) {
  // Without a completed video the popup stays open and the free button works again, so the player
  // can retry.
  if (result != AdResult::Success) {
    SetButtonOn(ccButtonFree_Button(), true);
    host::Log::Info(std::string(AdResultName(result)));
    return;
  }
  // No tool to grant: the popup closes without the grant's effect.
  if (GrantTool(position)) {
    if (auto* puzzle = SceneLinks::Puzzle()) {
      // The position's number selects the effect. The counts are refreshed after GrantTool has
      // changed them; outside a level both steps are skipped.
      puzzle->PlayEffectWithSound(static_cast<int>(position));
      puzzle->UpdateToolsCount();
    }
  }
  DisAppear();
}
