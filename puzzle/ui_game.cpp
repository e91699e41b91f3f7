/*
 * Runs the popup that shows a level's goal and tool stocks and then starts the level or closes.
 * Create makes or returns the one instance, Init checks the template and fills it, and
 * OnFirstFrame attaches the buttons. Callers set IsGame and InType before UIAppear: IsGame decides
 * the depth, the retry mark and what closing does, and InType goes into the start event. UIAppear
 * and DisAppear both raise showing_, and delayed callbacks compare it with the number they
 * captured, so work left over from an earlier showing does nothing.
 */
#include "puzzle/ui_game.h"

#include "puzzle/item_icon_view.h"

#include <cctype>

#include "core/config/level_template.h"
#include "core/config/string_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_parts.h"
#include "framework/nubo_utils.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/scenes/loading_scene.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/debug_tool.h"
#include "framework/ui_depth.h"
#include "host/game_object.h"
#include "host/log.h"
#include "puzzle/game_scene.h"
#include "puzzle/level/level_text.h"
#include "puzzle/task_icon.h"
#include "results/ui_life.h"

using namespace popup_parts;

namespace {

// Replaces just the first "{0}": a text "Level {0}" with the value "12" gives "Level 12". A text
// without the placeholder comes back unchanged.
std::string FormatFirst(const std::string& key, const std::string& value) {
  std::string text = GameManager::GetText(key);
  auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

std::string Lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool HasLives() {
  auto& data = PlayerData::Instance();
  // Unlimited-life time lets a level start with an empty heart count.
  return data.GetLifeCount() > 0 || data.GetUnLimitTimeSpan() >= 1;
}

}  // namespace

// A living instance is returned before parent is looked at, so parent may be null in that case.
// Otherwise a null parent gives null, which callers must check.
UIGame* UIGame::Create(host::Transform* parent) {
  if (auto* alive = Instance.get()) return alive;
  if (!parent) {
    host::Log::Warning("UIGame: no popup layer to open under; not shown");
    return nullptr;
  }
  return CreatePopup(Instance, parent);
}

void UIGame::Init() {
  UIPanel::Init();
  if (!RequireNodes(kTemplateNodes)) return;
  // Each goal icon is a clone of this template, and UpdateLevelTaskInfo calls Init on the clone's
  // TaskIcon without a null check, so a template lacking one has to stop here.
  if (!ccTaskIcon()->GetComponent<::TaskIcon>()) {
    FailInit("the goal icon template \"TaskIcon\" carries no TaskIcon");
    return;
  }
  UpdateLevelTaskInfo();
  UpdateToolInfo();
}

void UIGame::OnFirstFrame() {
  if (bound_) return;
  bound_ = true;
  Bind(ccButtonClose_Button(), this, &UIGame::OnClickClose);
  Bind(ccButtonAd_Button(), this, &UIGame::OnClickWatchAd);
  Bind(ccButtonPlay_Button(), this, &UIGame::OnClickPlayGame);
}

// Hides both goal areas, then turns on the one that fits the level's TaskType. With no row for the
// level both stay hidden and just the level caption is written.
void UIGame::UpdateLevelTaskInfo() {
  auto& data = PlayerData::Instance();
  auto row = LevelTemplate::Tem(std::to_string(data.GetLevel()));
  ccTaskBarPoint()->SetActive(false);
  ccTaskIconPoint()->SetActive(false);
  if (!row) {
    host::Log::Error("UIGame: LevelTemplate has no row for level " +
                     std::to_string(data.GetLevel()));
  } else if (row->TaskType == EnumTaskType::EliminateCount) {
    int total = 0;
    // The comma-separated numbers are summed and divided by three: "30,45" gives 75 and so 25
    // triples. A part that is not a number counts as 0, and a remainder is dropped.
    for (const auto& part : SplitText(row->MatchCount, ',')) total += ParseIntOr(part, 0);
    const std::string triples = std::to_string(total / 3);
    ccTaskCount_Text()->SetText(triples);
    ccTaskBarPoint()->SetActive(true);
    ccTaskBarShow_Text()->SetText(FormatFirst("@0402", triples));
  } else {
    ccTaskIconPoint()->SetActive(true);
    auto* templateIcon = ccTaskIcon();
    templateIcon->SetActive(false);
    // The icons are cloned once and kept, so a later call does not add a second set.
    if (TaskIconList.empty()) {
      auto targets = SplitText(row->TargetTileList, '_');
      auto counts = SplitText(row->CountList, '_');
      const std::string prefix = Lower(std::string(EnumName(row->LevelType)));
      for (std::size_t i = 0; i < targets.size(); ++i) {
        auto* copy = host::GameObject::Clone(*templateIcon,
                                             templateIcon->transform().parent()->gameObject());
        copy->transform().SetLocalPosition(host::Vec3(0, 0, 0));
        copy->transform().SetLocalScale(host::Vec3::One());
        copy->SetActive(true);
        auto* icon = copy->GetComponent<::TaskIcon>();
        // "0" is a kind drawn when the tiles are dealt: it shows as a question
        // tile; the special kind shows the special face, as on the board.
        std::string face = prefix + targets[i];
        if (targets[i] == "0") face = kRandomKindIcon;
        if (targets[i] == std::to_string(ItemIconView::kSpecialKind))
          face = ItemIconView::kSpecialFace;
        // Targets and counts pair by index. With TargetTileList "3_7_0" and CountList "6_9" the
        // third icon gets "0" instead of a read past the end.
        icon->Init(face, i < counts.size() ? counts[i] : std::string("0"));
        TaskIconList.push_back(icon);
      }
    }
  }
  ccTextLevel_Text()->SetText(FormatFirst("@0203", std::to_string(data.GetShowLevel())));
}

void UIGame::UpdateToolInfo() {
  auto& data = PlayerData::Instance();
  ccTool1Text_Text()->SetText(std::to_string(data.GetUndoToolCount()));
  ccTool2Text_Text()->SetText(std::to_string(data.GetTipsToolCount()));
  ccTool3Text_Text()->SetText(std::to_string(data.GetRemapToolCount()));
}

void UIGame::UIAppear() {
  // Makes a hide still waiting from an earlier DisAppear stale, so it cannot switch off the popup
  // that is now showing.
  ++showing_;
  if (IsGame) {
    if (auto* depth = gameObject()->GetComponent<Gui::UIDepth>()) {
      depth->order = 100;
      depth->Refresh();
    }
  }
  UIPanel::UIAppear();
  // Over a level the popup offers the level again after a loss: its mark
  // says so (a template without one shows none).
  if (auto* mark = NuboUtils::FindGameObjectByNameInAllChildren(gameObject(), "RetryMark"))
    mark->SetActive(IsGame);
  const bool inHome = SceneLinks::ActiveSceneName() == SceneLinks::kHomeScene;
  if (inHome)
    if (auto* home = SceneLinks::Home()) home->UI_OutResPoint();
  // A tool gained since the last showing is shown now.
  UpdateToolInfo();
  SetButtonOn(ccButtonPlay_Button(), true);
  SetButtonOn(ccButtonAd_Button(), true);
  SetButtonOn(ccButtonClose_Button(), true);
  GameManager::PlaySoundEffect("1004");
  gameObject()->SetActive(true);
  SetAnimatorTrigger("play");
  if (GameManager::Instance().CheckHasGuide(EnumGuidePoint::Guide_PlayGame)) {
    // Captured now, so that closing the popup within kGuideDelay raises showing_ past this number
    // and the guide does not come.
    const int showing = showing_;
    host::Handle<UIGame> self(this);
    GameManager::Instance().DelayDoAction(
        kGuideDelay, this,
        [self, showing, inHome] {
          auto* popup = self.get();
          // Only while this showing lasts and the home scene still runs.
          if (!popup || popup->showing_ != showing || !inHome) return;
          popup->ShowPlayGuide();
        },
        "delaydo");
  }
}

// Moves Play itself under the mask instead of showing a copy, so its handler and lock state stay
// the same. A set guidePlayHome_ means it is already lifted.
void UIGame::ShowPlayGuide() {
  auto* home = SceneLinks::Home();
  auto* mask = home ? home->ccGuideMaskPointTransform() : nullptr;
  auto* play = ccButtonPlay();
  if (!mask || !play || guidePlayHome_.get()) return;
  // Play already pressed: the level is on its way.
  if (auto* button = ccButtonPlay_Button(); button && !button->interactable()) return;
  // Parent and index must be read before SetParent, as HidePlayGuide puts Play back from these two
  // values.
  guidePlayHome_ = play->parent();
  guidePlayIndex_ = play->siblingIndex();
  mask->gameObject()->SetActive(true);
  play->SetParent(mask->gameObject(), true);
  if (auto* pointer = home->ccPoint4Transform()) pointer->gameObject()->SetActive(true);
}

void UIGame::HidePlayGuide() {
  auto* home = guidePlayHome_.get();
  if (!home) return;
  // The popup closes over the home scene (no life to play with): Play goes
  // back into the popup and the mask goes, so the lives popup can be used.
  if (auto* play = ccButtonPlay()) {
    play->SetParent(home, true);
    play->SetSiblingIndex(guidePlayIndex_);
  }
  guidePlayHome_.reset();
  if (auto* link = SceneLinks::Home()) {
    if (auto* mask = link->ccGuideMaskPointTransform()) mask->gameObject()->SetActive(false);
    if (auto* pointer = link->ccPoint4Transform()) pointer->gameObject()->SetActive(false);
  }
}

void UIGame::OnClickClose() {
  SetButtonOn(ccButtonClose_Button(), false);
  SetButtonOn(ccButtonPlay_Button(), false);
  CloseThis = true;
  DisAppear();
}

// Starts the stop animation now and does the rest after kHideDelay: the panel is deactivated and,
// over a level, the end event is sent. This happens just if no other UIAppear or DisAppear came in
// between.
void UIGame::DisAppear() {
  const int showing = ++showing_;
  HidePlayGuide();
  if (SceneLinks::ActiveSceneName() == SceneLinks::kHomeScene)
    if (auto* home = SceneLinks::Home()) home->UI_InResPoint();
  SetAnimatorTrigger("stop");
  host::Handle<UIGame> self(this);
  GameManager::Instance().DelayDoAction(
      kHideDelay, this,
      [self, showing] {
        auto* popup = self.get();
        if (!popup || popup->showing_ != showing) return;
        popup->gameObject()->SetActive(false);
        if (popup->IsGame) {
          if (popup->CloseThis) LoadingScene::GotoScene(SceneLinks::kHomeScene, "LoadingScene");
          popup->TrackEndLevel("close");
        }
        popup->UIPanel::DisAppear();
      },
      "delaydo");
}

// The popup may be gone when the video ends, so the callback reaches it through a handle. The
// button unlocks on either result, so a failed video can be tried again.
void UIGame::OnClickWatchAd() {
  SetButtonOn(ccButtonAd_Button(), false);
  host::Handle<UIGame> self(this);
  GameManager::Instance().WatchAds(
      [self](AdResult result) {
        auto* popup = self.get();
        if (!popup) return;
        if (result == AdResult::Success) {
          auto& data = PlayerData::Instance();
          data.AddTipsTool(1);
          data.AddUndoTool(1);
          data.AddRemapTool(1);
          popup->PlayEffectWithSound();
          popup->UpdateToolInfo();
        } else {
          host::Log::Info(std::string(AdResultName(result)));
        }
        SetButtonOn(popup->ccButtonAd_Button(), true);
      },
      EnumAdPosition::TaskPopToolGet);
}

void UIGame::PlayEffectWithSound() {
  GameManager::PlaySoundEffect("1008");
  for (auto* tool : {ccTool1Transform(), ccTool2Transform(), ccTool3Transform()}) {
    auto* effect = NuboUtils::Instantiate("Effect/small", tool);
    if (!effect) continue;
    effect->SetActive(true);
    effect->transform().SetLocalPosition(host::Vec3(0, 0, 0));
    AutoDestory::DestroyAfter(effect, 2);
  }
}

// Three ways lead on from here. Without lives, the lives popup opens and this one closes. Over a
// level, the lost attempt is reported and the level starts at once. Otherwise an interstitial is
// requested first and the level starts from its callback, whether or not an ad was shown.
void UIGame::OnClickPlayGame() {
  // One press starts one level: Play stays locked until the popup shows again.
  SetButtonOn(ccButtonPlay_Button(), false);
  SetButtonOn(ccButtonClose_Button(), false);
  if (!HasLives()) {
    auto* life = UILife::Create(IsGame ? PuzzlePopLayer() : HomePopLayer());
    if (life) {
      life->Intype = 1;
      life->UIAppear();
    }
    // Over a level this becomes false, so the delayed part of DisAppear stays in the level scene,
    // where the lives popup was just opened, instead of loading home.
    CloseThis = !IsGame;
    DisAppear();
    return;
  }
  if (IsGame) {
    TrackEndLevel("play");
    StartLevel();
    return;
  }
  host::Handle<UIGame> self(this);
  GameManager::Instance().ShowInterstitial1([self](bool shown) {
    if (auto* logger = DebugTool::Instance())
      logger->Log(std::string("插屏广告结果:") + (shown ? "True" : "False"));
    if (auto* popup = self.get()) popup->StartLevel();
  });
}

void UIGame::StartLevel() {
  LoadingScene::GotoScene(SceneLinks::kPuzzleScene, "LoadingScene");
  GameManager::Instance().TrackEvent3TilesGameIn(InType);
}

// Reports the attempt that was lost before this popup opened; behavior tells what the player did
// next, "play" or "close". Without a level scene the duration is sent as 0.
void UIGame::TrackEndLevel(const std::string& behavior) {
  auto& data = PlayerData::Instance();
  auto* scene = GameScene::Instance.get();
  GameManager::Instance().TrackEndLevel({.playLevel = data.GetShowLevel(),
                                         .result = "fail",
                                         .duration = scene ? scene->GameTimeDuration : 0.0f,
                                         .behavior = behavior,
                                         .failTimes = data.GetLevelFailTimes()});
}
