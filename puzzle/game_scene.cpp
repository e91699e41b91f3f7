// GameScene: wake, frame step, the scene link, the HUD the tools and goals
// refresh, and the way out when a level cannot be built.
#include "puzzle/game_scene.h"

#include "core/app/game_application.h"
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "core/ui/custom_button.h"
#include "framework/scenes/loading_scene.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/ui/debug_tool.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/time.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/input.h"
#include "host/ui/text.h"
#include "host/weak_call.h"
#include "puzzle/game_scene_link.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/rv_balloon.h"
#include "puzzle/task_icon_model.h"
#include "puzzle/ui_task.h"

// Without an engine every draw is a, the lower bound, so callers still get a value in range but no
// randomness.
int GameScene::RandomRange(int a, int b) {
  auto* engine = host::Engine::Instance();
  return engine ? engine->random().Range(a, b) : a;
}

// The enum's name in lower case serves as the sprite prefix, and None falls back to the season 01
// set. The cast to unsigned char matters because tolower is undefined for negative char values.
std::string GameScene::ArtSetName() const {
  std::string name(EnumName(_EnumTileType));
  if (_EnumTileType == EnumTileType::None) name = "tile_season01_";
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Containers are looked up as Layer0, Layer1 and so on until a name is missing, so a gap in the
// numbering hides the layers after it. Entry i holds board layer key i + 1, which LoadTripleTown
// relies on.
void GameScene::CollectLayers() {
  TransLayerList.clear();
  for (int i = 0;; ++i) {
    auto* layer =
        NuboUtils::FindGameObjectByNameInAllChildren(gameObject(), "Layer" + std::to_string(i));
    if (!layer) break;
    TransLayerList.push_back(&layer->transform());
  }
}

// Listeners hold a handle to the scene and look it up at each click, so a click that arrives after
// the scene is gone does nothing. A missing tool or Pause button is logged and the others are
// still bound.
void GameScene::BindButtons() {
  host::Handle<GameScene> self(this);
  auto bind = [&](CustomButton* button, const char* name, void (GameScene::*handler)()) {
    if (!button) {
      host::Log::Error(std::string("GameScene: the scene has no press button \"") + name + "\"");
      return;
    }
    button->onClick.AddListener([self, handler] {
      if (auto* s = self.get()) (s->*handler)();
    });
  };
  bind(ccRemapTripleTown_CustomButton(), "RemapTripleTown",
       &GameScene::OnClickButtonRemapTripleTown);
  bind(ccUndo_CustomButton(), "Undo", &GameScene::OnClickUndo);
  bind(ccTips_CustomButton(), "Tips", &GameScene::OnClickTips);
  bind(ccPause_CustomButton(), "Pause", &GameScene::OnClickPause);
  if (auto* relay = ccFullScreenEvent_TesselEvent())
    relay->onClick.AddListener([self](TesselEvent::PointerEventData& e) {
      if (auto* s = self.get()) s->OnClickScreen(e);
    });
  if (auto* boom = ccButtonBoom_Button())
    boom->onClick.AddListener(host::WeakCall(this, &GameScene::OnClickBoom));
  if (auto* add = ccAddButton_Button())
    add->onClick.AddListener(host::WeakCall(this, &GameScene::OnClickAd));
}

void GameScene::OnWake() {
  // The first live controller keeps the slot. OnDestroyed clears it only for the controller that
  // holds it, so a second one cannot unregister the first.
  if (!Instance.get()) Instance = this;
  SceneBase::OnWake();
  gameObject()->AddComponent<GameSceneLink>(this);
  if (auto* link = gameObject()->GetComponent<GameSceneLink>()) SceneLinks::RegisterPuzzle(link);
  // A slow motion of an earlier scene ends with it.
  host::Time::SetTimeScale(1);
  SampleSound2D::PlayBackground("1002", 1, 1);
  GameManager::Instance().IsFirstIn = false;
  for (const char* name : {"GamePoint", "Parent", "Tiles", "UIPop"}) {
    if (!NuboUtils::FindGameObjectByNameInAllChildren(gameObject(), name))
      host::Log::Error(std::string("GameScene: the scene has no node \"") + name + "\"");
  }
  CollectLayers();
  BindButtons();
  InitResBar();
  CurrentLevelProgress = 1;
  // Play waits for the goal banner, which hides the input mask when it leaves.
  IsGameStart = false;
  // This and IsGameStart must be set before LoadGameMap: the load ends in ShowTaskTips, which
  // starts play and hides the mask at once when there is no banner. Set afterwards, they would
  // lock the level again.
  if (auto* mask = ccGameMaskPoint()) mask->SetActive(true);
  const bool loaded = LoadGameMap(std::to_string(PlayerData::Instance().GetLevel()), 1);
  // Only a loaded level gets the callback. FailLevel has just cleared it, and setting it here
  // regardless would let a level that was not built report a win or loss.
  if (loaded) GameOver = [this](bool isWin) { GameOverFuc(isWin); };
  GameTimeDuration = 0;
  AddTileNumber = 0;
  AddTileNumberTemp = 0;
  BallonDisAppearTime = 20;
  auto main = GameManager::Instance().GetMainTemplate();
  // The first balloon comes after BallonTime seconds. Without the configuration the wait is 0, so
  // the first frame already tries to show one.
  BallonAppearTime = main && main->OrchidPara ? main->OrchidPara->BallonTime : 0;
  if (PlayerData::Instance().GetShowLevel() == 1)
    if (auto* pause = ccPause()) pause->SetActive(false);
  // A level that could not be built ends here, before CostLife, so the player loses no life for
  // it.
  if (!loaded) return;
  PlayerData::Instance().CostLife();
  IsUseBoom = false;
  if (auto* line = ccline()) line->SetActive(false);
}

void GameScene::OnFrame() {
  if (!LoadingScene::Loading && host::ui::Input::GetKeyUp(host::ui::Key::Escape))
    if (auto* app = GameApplication::Instance()) app->QuitApp();
  RemoveFromEliminateList();
  const float dt = host::Time::deltaTime();
  StepBalloon(dt);
  // The play clock stops at the end of the level, but it does run while the goal banner is still
  // up, since IsGameStart is not asked.
  if (!IsGameOver) GameTimeDuration += dt;
  StepLivesLabels(dt);
}

void GameScene::OnDestroyed() {
  if (Instance.get() == this) Instance = nullptr;
  // A slow motion ends with its level: the next scene runs at full speed.
  KillTimeScale();
  host::Time::SetTimeScale(1);
}

// Gives up on the stage: records and logs the reason, for example "level 12 stage 2: no level
// row", takes the half-built board down and leaves for the home scene. levelId_ and
// CurrentLevelProgress must be set before the call, as they go into the message.
void GameScene::FailLevel(const std::string& problem) {
  LoadError =
      "level " + levelId_ + " stage " + std::to_string(CurrentLevelProgress) + ": " + problem;
  host::Log::Error("GameScene: " + LoadError + "; back to the home scene");
  failed_ = true;
  // This also stops the play clock and keeps further balloons from appearing while the home scene
  // loads.
  IsGameOver = true;
  GameOver = nullptr;
  SetToolButtonsEnabled(false);
  // The tiles go first, with their objects and views, and then the board itself is emptied.
  ClearStageTiles();
  ClearBeforeLevelData();
  if (host::Engine::Instance()) LoadingScene::GotoScene(SceneLinks::kHomeScene, "LoadingScene");
}

void GameScene::SetToolButtonsEnabled(bool enabled) {
  for (auto* button :
       {ccRemapTripleTown_CustomButton(), ccUndo_CustomButton(), ccTips_CustomButton()})
    if (button) button->SetEnabled(enabled);
  if (auto* pause = ccPause())
    if (auto* b = pause->GetComponent<CustomButton>()) b->SetEnabled(enabled);
}

void GameScene::SetStageChangeButtonsEnabled(bool enabled) {
  SetToolButtonsEnabled(enabled);
  // The extra slot's button stays off while its video is unanswered, even when the end of a stage
  // change turns the tools back on. Otherwise a second video could be started for the same slot.
  if (auto* add = ccAddButton_Button()) add->SetInteractable(enabled && !slotVideoPending_);
}

// The stage's entry in the row's comma list, counted in tiles: "30,60" gives 60 on stage 2, which
// the HUD shows as 20 triples. No row, a list that is too short or a text that is no number gives
// 0.
int GameScene::MatchTarget() const {
  if (!levelRow_) return 0;
  auto parts = SplitText(levelRow_->MatchCount, ',');
  // The lower bound of 1 keeps a progress of 0 from wrapping to a huge unsigned index.
  std::size_t at = static_cast<std::size_t>(std::max(CurrentLevelProgress, 1) - 1);
  if (at >= parts.size()) return 0;
  return ParseIntOr(parts[at], 0);
}

// --- HUD ------------------------------------------------------------------------

void GameScene::InitUI() {
  // A series level runs this again for each stage, so the previous stage's icons are destroyed
  // before new ones are cloned. TypeList and TypeListCount must be filled by now.
  for (auto& [kind, icon] : TaskIconDic)
    if (icon && icon->gameObject()) host::GameObject::Destroy(icon->gameObject());
  TaskIconDic.clear();
  goals_ = puzzle::Goals();
  if (!levelRow_) return;
  bool countGoal = levelRow_->TaskType == EnumTaskType::EliminateCount;
  // A per-kind goal counts the kinds that have an icon.
  std::map<int, int> kindTargets;
  if (auto* bar = ccTaskBarPoint()) bar->SetActive(countGoal);
  if (auto* group = ccTaskIconGroupPoint()) group->SetActive(!countGoal);
  if (countGoal) {
    if (auto* t = ccTaskTarget_Text()) t->SetText("0/" + std::to_string(MatchTarget() / 3));
  } else if (auto* icon = ccTaskIcon(); icon && ccTaskIconGroupPoint()) {
    // The template itself stays hidden and is kept, so that the next stage can clone it again.
    icon->SetActive(false);
    for (std::size_t i = 0; i < TypeList.size(); ++i) {
      auto* copy = host::GameObject::Clone(*icon, ccTaskIconGroupPoint());
      copy->SetActive(true);
      auto* model = copy->GetComponent<TaskIconModel>();
      if (!model) model = copy->AddComponent<TaskIconModel>();
      int kind = ParseIntOr(TypeList[i], 0);
      // TypeListCount runs parallel to TypeList, and a kind without an entry there gets a target
      // of 0.
      const int target = i < TypeListCount.size() ? TypeListCount[i] : 0;
      model->InitShow(target, kind, static_cast<int>(i));
      TaskIconDic[kind] = model;
      kindTargets[kind] = target;
    }
  } else {
    // No goal icons in the scene: the goals still count.
    host::Log::Warning("GameScene: the scene has no goal icon template \"TaskIcon\"");
  }
  // The count goal receives the target in tiles, undivided, unlike the labels, which show triples.
  goals_ = countGoal ? puzzle::Goals::Triples(MatchTarget()) : puzzle::Goals::PerKind(kindTargets);
  if (auto* group = ccTaskIconGroupPoint()) {
    // 100 units per kind with a minimum of 300: two kinds give 300, five give 500.
    float width = 100.0f * static_cast<float>(TypeList.size());
    group->transform().SetSizeDelta({width <= 300 ? 300.0f : width, 138.0f});
  }
  UpdateToolsCount();
  if (auto* t = ccLevelNum_Text())
    t->SetText(std::to_string(PlayerData::Instance().GetShowLevel()));
  if (auto* t = ccLevelLabel_Text()) t->SetText(GameManager::GetText("@0404"));
}

void GameScene::UpdateUI() {
  if (levelRow_ && levelRow_->TaskType == EnumTaskType::EliminateCount) {
    if (auto* t = ccTaskTarget_Text())
      t->SetText(std::to_string(EliminateCount) + "/" + std::to_string(MatchTarget() / 3));
    GameManager::PlaySoundEffect("2004");
    if (auto* charge = ccCharge())
      if (auto* image = charge->GetComponent<host::ui::Image>()) {
        int target = MatchTarget() / 3;
        // EliminateCount is compared with triples: 5 done of a 60 tile target is 5 / 20, a quarter
        // of the bar. The share is capped at 1, and a target of 0 shows a full bar instead of
        // dividing by zero.
        float fill = target > 0 ? std::min(1.0f, EliminateCount / float(target)) : 1.0f;
        host::tween::FillAmount(*image, fill, kChargeFillSeconds).SetDelay(kChargeFillDelay);
      }
  } else {
    for (auto& [kind, icon] : TaskIconDic)
      if (icon) icon->UpdateCount();
  }
  UpdateToolsCount();
}

void GameScene::UpdateToolsCount() {
  auto& data = PlayerData::Instance();
  if (auto* t = ccExchangeNumber_Text()) t->SetText(std::to_string(data.GetRemapToolCount()));
  if (auto* t = ccUndoNumber_Text()) t->SetText(std::to_string(data.GetUndoToolCount()));
  if (auto* t = ccTipsNumber_Text()) t->SetText(std::to_string(data.GetTipsToolCount()));
}

void GameScene::ShowTaskTips() {
  // Later stages of a series level continue play that stage 1 started, so they show no banner and
  // leave the mask alone.
  if (CurrentLevelProgress > 1) return;
  // The goal banner starts play when it leaves.
  if (auto* banner = UITask::Create()) return banner->UIAppear();
  IsGameStart = true;
  if (auto* mask = ccGameMaskPoint()) mask->SetActive(false);
}

void GameScene::StepBalloon(float dt) {
  BallonAppearTime -= dt;
  if (BallonAppearTime > 0 || IsGameOver) return;
  auto main = GameManager::Instance().GetMainTemplate();
  // The timer is set again before the template is looked up, so a missing template is logged once
  // per interval and not every frame. The balloon's own life is added, so the pause counts from
  // its end: with a BallonTime of 60 the next comes after 80 seconds.
  BallonAppearTime =
      (main && main->OrchidPara ? main->OrchidPara->BallonTime : 0) + BallonDisAppearTime;
  auto* point = ccBalloonPointTransform();
  auto* object = point ? NuboUtils::Instantiate(RvBalloon::kTemplate) : nullptr;
  auto* balloon = object ? object->GetComponent<RvBalloon>() : nullptr;
  if (!balloon) {
    host::Log::Error(std::string("GameScene: no balloon template \"") + RvBalloon::kTemplate +
                     "\"");
    if (object) host::GameObject::Destroy(object);
    return;
  }
  // Position and scale are set after the parent, so that they are relative to the balloon point.
  object->transform().SetParent(point, true);
  object->transform().SetLocalPosition({0, 0, 0});
  object->transform().SetLocalScale(host::Vec3::One());
  // The life time must be in place before InitBalloon starts the balloon.
  balloon->LifeTime = BallonDisAppearTime;
  balloon->InitBalloon();
}
