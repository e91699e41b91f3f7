// The home scene's controller on the real scene file and data set: what the
// wake writes and shows, a scene that lacks an object, the guide, the
// counters, the lives countdown, the back key and the quit report.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "framework/scenes/loading_scene.h"
#include "home/talk_action_system.h"
#include "home/testing/home_fixture.h"
#include "host/assets_path.h"
#include "host/log.h"
#include "host/ui/image.h"
#include "host/ui/ui_driver.h"
#include "makeover/character.h"
#include "results/ui_life.h"

using home_testing::HomeRun;

namespace {
host::Json SceneFile() {
  std::ifstream in(std::string(GAME_ASSETS_DIR) + "/Scenes/StoreScene.scene");
  std::stringstream text;
  text << in.rdbuf();
  return host::Json::parse(text.str());
}

// Removes the first object of that name from a scene tree; true when found.
bool DropObject(host::Json& node, const std::string& name) {
  for (auto key : {"objects", "children"}) {
    if (!node.contains(key)) continue;
    auto& list = node[key];
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].value("name", "") == name) {
        list.erase(i);
        return true;
      }
      if (DropObject(list[i], name)) return true;
    }
  }
  return false;
}

// Removes the components of one type from the first object of that name.
bool DropComponent(host::Json& node, const std::string& name, const std::string& type) {
  for (auto key : {"objects", "children"}) {
    if (!node.contains(key)) continue;
    for (auto& child : node[key]) {
      if (child.value("name", "") == name && child.contains("components")) {
        auto& list = child["components"];
        for (std::size_t i = list.size(); i-- > 0;)
          if (list[i].value("type", "") == type) list.erase(i);
        return true;
      }
      if (DropComponent(child, name, type)) return true;
    }
  }
  return false;
}
}  // namespace

TEST_F(HomeRun, WakeWritesTheCountersAndSlidesTheHudIn) {
  auto& data = PlayerData::Instance();
  data.AddGold(123 - data.GetGoldNumber(), "", false);
  ASSERT_TRUE(EnterHome());
  EXPECT_EQ(scene->ccMoneyNumber_Text()->text(), std::to_string(data.GetGoldNumber()));
  EXPECT_EQ(scene->ccDrillNumber_Text()->text(), std::to_string(data.GetCrystalNumber()));
  EXPECT_EQ(scene->ccHeartNumber_Text()->text(), std::to_string(data.GetLifeCount()));
  EXPECT_EQ(scene->ccLevelText_Text()->text(), std::to_string(data.GetShowLevel()));
  EXPECT_EQ(scene->ccBefore3006_Text()->text(), "Before");
  EXPECT_EQ(scene->ccHeartTime_Text()->text(), GameManager::GetText("@3019"));
  // "@"-named texts are localized, hidden ones included.
  auto* label = NuboUtils::FindComponent<host::ui::Text>(scene->gameObject(), "@0404");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), GameManager::GetText("@0404"));
  engine().RunFor(0.5f);
  EXPECT_FLOAT_EQ(scene->ccTaskButton()->transform().localPosition().x, 90);
  EXPECT_FLOAT_EQ(scene->ccGameButton()->transform().localPosition().x, -90);
  EXPECT_FLOAT_EQ(scene->ccButtonGroup()->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(scene->ccPlayerRes()->transform().localPosition().y, 31.5f);
  // The re-choose panel holds nothing, so its two buttons stay hidden.
  EXPECT_FALSE(scene->ccDecorateButton()->activeSelf());
  EXPECT_FALSE(scene->ccDressUpButton()->activeSelf());
  // The doll and the room are built.
  ASSERT_NE(scene->mCharacter_Player, nullptr);
  ASSERT_NE(scene->mRoom_Player, nullptr);
  EXPECT_FALSE(scene->mRoom_Player->FinalRoomDecorateList.empty());
  EXPECT_FALSE(scene->mCharacter_Player->FinalWearClothesList.empty());
}

TEST_F(HomeRun, ASceneWithoutALookedUpObjectNamesItAtLoad) {
  for (const char* name : {"HeartTime", "GuideMaskPoint", "MoneyNumber"}) {
    SCOPED_TRACE(name);
    auto tree = SceneFile();
    ASSERT_TRUE(DropObject(tree, name));
    std::string sceneName = std::string("StoreSceneWithout") + name;
    engine().scenes().RegisterScene(sceneName, tree);
    host::LogCapture log;
    if (!app) app = StartApp();
    bool done = false;
    engine().scenes().LoadAsync(sceneName, [&](bool) { done = true; });
    engine().Step();
    ASSERT_TRUE(done);
    EXPECT_TRUE(
        log.ContainsError(std::string("StoreScene: the scene has no object \"") + name + "\""));
    auto* controller = StoreScene::Instance.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->IsBuilt());
    engine().RunFor(1);  // frames go on without touching the missing object
  }
}

TEST_F(HomeRun, AnObjectWithoutTheComponentTheCodeReadsIsNamedAtLoad) {
  const std::pair<const char*, const char*> cases[] = {
      {"HeartTime", "Text"}, {"SettingButton", "Button"}, {"Room", "RoomController"}};
  for (const auto& [name, type] : cases) {
    SCOPED_TRACE(name);
    auto tree = SceneFile();
    ASSERT_TRUE(DropComponent(tree, name, type));
    std::string sceneName = std::string("StoreSceneWithout") + name + type;
    engine().scenes().RegisterScene(sceneName, tree);
    host::LogCapture log;
    if (!app) app = StartApp();
    engine().scenes().LoadAsync(sceneName, [](bool) {});
    engine().Step();
    EXPECT_TRUE(
        log.ContainsError(std::string("StoreScene: the object \"") + name + "\" has no " + type));
    auto* controller = StoreScene::Instance.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->IsBuilt());
  }
}

TEST_F(HomeRun, ANameAPopupReusesIsFoundInTheHomeBranch) {
  ASSERT_TRUE(EnterHome());
  // A popup under the popup layer that holds objects of the same names.
  auto* popup = host::GameObject::Create("UITaskReward", scene->ccUIPopLayer());
  for (const char* name : {"RollPoint", "ButtonGroup", "DiscountDes", "DrillNumber", "MoneyNumber"})
    host::GameObject::Create(name, popup);
  // A fresh lookup from the scene's root, as a new controller copy makes it,
  // reaches the home branch before the popup layer.
  for (const char* name :
       {"RollPoint", "ButtonGroup", "DiscountDes", "DrillNumber", "MoneyNumber"}) {
    auto* found = child_accessor::FindNode(*scene, name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_FALSE(found->IsChildOf(popup)) << name;
    EXPECT_TRUE(found->IsChildOf(scene->ccUIHomeLayer())) << name;
  }
  EXPECT_FALSE(scene->ccRollPoint()->IsChildOf(popup));
  EXPECT_FALSE(scene->ccMoneyNumber()->IsChildOf(popup));
  EXPECT_TRUE(scene->ccMoneyNumber()->IsChildOf(scene->ccPlayerRes()));
}

TEST_F(HomeRun, TheFirstPendingGuideIsHighlightedAndItsButtonEndsIt) {
  ASSERT_TRUE(EnterHome());
  engine().RunFor(0.5f);
  // A fresh save: the main-task guide comes first.
  EXPECT_TRUE(scene->ccGuideMaskPoint()->activeSelf());
  EXPECT_TRUE(scene->ccPoint1()->activeSelf());
  EXPECT_EQ(scene->ccTaskButtonPoint()->parent(), scene->ccGuideMaskPoint());
  ASSERT_TRUE(host::ui::TapObject(engine(), scene->ccTaskButton()));
  EXPECT_FALSE(scene->ccGuideMaskPoint()->activeSelf());
  EXPECT_FALSE(scene->ccPoint1()->activeSelf());
  auto* holder = scene->ccTaskButtonPoint();
  EXPECT_EQ(holder->parent(), scene->ccUIHomeLayer());
  EXPECT_EQ(holder->siblingIndex(), scene->ccCharacterPoint()->siblingIndex() + 1);
}

// A fresh save starts with the opening story: no guide shows before it (a
// tap on the highlighted task button would open a task over the story);
// the story's end shows the guide.
TEST_F(HomeRun, NoGuideShowsWhileAStoryIsAboutToPlay) {
  engine().prefs().SetString("StoryIdv1", "Player0101,0");
  ASSERT_TRUE(EnterHome());
  EXPECT_FALSE(scene->ccGuideMaskPoint()->activeSelf());
  EXPECT_FALSE(scene->ccPoint1()->activeSelf());
  EXPECT_EQ(scene->ccTaskButtonPoint()->parent(), scene->ccUIHomeLayer());
}

// The opening story's backdrop covers the home from the wake on: the room
// and the doll never show for the frames of the first row's delay.
TEST_F(HomeRun, AStoryThatOpensOnItsBackdropCoversTheHomeAtOnce) {
  engine().prefs().SetString("StoryIdv1", "Player0101,0");
  ASSERT_TRUE(EnterHome());
  ASSERT_EQ(TalkActionSystem::Instance().GetCurrentAction()->ActionType,
            EnumTalkAction::StoryStart);
  EXPECT_TRUE(scene->ccBgIcon()->activeSelf());
  auto* backdrop = scene->ccBgIcon()->GetComponent<host::ui::Image>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_NE(backdrop->sprite(), nullptr);
  for (const auto& [name, image] : scene->mCharacter_Player->CharacterMountPointDic)
    EXPECT_FLOAT_EQ(image->alpha(), 0) << name;
  // A home without a story to play shows itself.
  engine().prefs().SetString("StoryIdv1", "Player0101,1");
  TalkActionSystem::Instance().ActionKeyList.clear();
  ASSERT_TRUE(EnterHome());
  EXPECT_FALSE(scene->ccBgIcon()->activeSelf());
}

// The sale bundle opens by itself at wake: no guide mask over it (the mask
// would let through only the task button, which an open popup keeps shut).
TEST_F(HomeRun, NoGuideShowsOverAPopupThatOpenedAtWake) {
  GameManager::Instance().SaveGuide(EnumGuidePoint::Guide_MainTask);
  GameManager::Instance().SaveGuide(EnumGuidePoint::Guide_PlayGame);
  engine().prefs().SetInt("ShowLevelv1", 9);
  ASSERT_TRUE(EnterHome());
  ASSERT_TRUE(GameManager::Instance().InOpenUI.Any());  // the sale bundle
  EXPECT_FALSE(scene->ccGuideMaskPoint()->activeSelf());
  EXPECT_EQ(scene->ccTaskButtonPoint()->parent(), scene->ccUIHomeLayer());
}

TEST_F(HomeRun, ThePlayGuideFollowsOnceTheTaskGuideIsDone) {
  GameManager::Instance().SaveGuide(EnumGuidePoint::Guide_MainTask);
  ASSERT_TRUE(EnterHome());
  EXPECT_TRUE(scene->ccPoint3()->activeSelf());
  EXPECT_FALSE(scene->ccPoint1()->activeSelf());
  EXPECT_EQ(scene->ccGameButtonPoint()->parent(), scene->ccGuideMaskPoint());
  engine().RunFor(0.5f);
  ASSERT_TRUE(host::ui::TapObject(engine(), scene->ccGameButton()));
  EXPECT_EQ(scene->ccGameButtonPoint()->parent(), scene->ccUIHomeLayer());
  EXPECT_EQ(scene->ccGameButtonPoint()->siblingIndex(),
            scene->ccCharacterPoint()->siblingIndex() + 1);
  EXPECT_FALSE(scene->ccPoint3()->activeSelf());
}

TEST_F(HomeRun, CountersCountFromTheShownValueAndOnlyTheNewestCountWrites) {
  ASSERT_TRUE(EnterHome());
  auto& data = PlayerData::Instance();
  int start = data.GetGoldNumber();
  data.AddGold(100, "", false);
  scene->UpdateRes_Gold(1);
  engine().RunFor(0.5f);
  int midway = scene->ShownGold();
  EXPECT_GT(midway, start);
  EXPECT_LT(midway, start + 100);
  data.AddGold(50, "", false);
  scene->UpdateRes_Gold(1);
  engine().RunFor(0.6f);
  // The first count would have ended by now; it was stopped, so the text
  // never jumps back to its end value.
  EXPECT_GT(scene->ShownGold(), start + 100);
  engine().RunFor(0.5f);
  EXPECT_EQ(scene->ccMoneyNumber_Text()->text(), std::to_string(start + 150));
  // A time of zero or less writes at once.
  for (float t : {0.0f, -1.0f}) {
    data.AddCrystal(7, "", false);
    scene->UpdateRes_Crystal(t);
    EXPECT_EQ(scene->ccDrillNumber_Text()->text(), std::to_string(data.GetCrystalNumber()));
  }
}

TEST_F(HomeRun, TheLivesCountdownFollowsTheSavedTimeAndGivesALifeBack) {
  engine().clock().SetFixed(1'800'000'000);
  auto& data = PlayerData::Instance();
  data.SetLifeTime(false);
  data.SetLifeTime(false);
  int lives = data.GetLifeCount();
  ASSERT_TRUE(EnterHome());
  auto main = GameManager::Instance().GetMainTemplate();
  int recover = main->OrchidPara->LifeRecoverTime;
  engine().RunFor(0.6f);
  EXPECT_EQ(scene->ccHeartNumber_Text()->text(), std::to_string(lives));
  EXPECT_EQ(scene->ccHeartTime_Text()->text(),
            GameManager::Instance().GetShowTime(data.GetLifeTimeSharp(), false));
  // Time spent away: one period later one life is back within half a second.
  engine().clock().Advance(recover);
  engine().RunFor(0.6f);
  EXPECT_EQ(scene->ccHeartNumber_Text()->text(), std::to_string(lives + 1));
  // A life given back elsewhere (a video, a win) moves the clock too.
  data.AddLife();
  engine().RunFor(0.6f);
  EXPECT_EQ(scene->ccHeartNumber_Text()->text(), std::to_string(data.GetLifeCount()));
  EXPECT_EQ(scene->ccHeartTime_Text()->text(), GameManager::GetText("@3019"));
}

TEST_F(HomeRun, NoNegativeTimeReachesTheHeart) {
  auto& data = PlayerData::Instance();
  data.SetLifeTime(false);
  ASSERT_TRUE(EnterHome());
  scene->TimeLeft = -40;  // as after a long unlimited period
  scene->timeSharpRefresh = -1;
  engine().Step();
  EXPECT_FALSE(PlayerData::Instance().IsMaxLifeCount());
  EXPECT_EQ(scene->ccHeartTime_Text()->text().find('-'), std::string::npos);
  EXPECT_NE(scene->ccHeartTime_Text()->text(), GameManager::GetText("@3019"));
}

TEST_F(HomeRun, UnlimitedLivesShowTheirOwnCountdownAndBadge) {
  engine().clock().SetFixed(1'800'000'000);
  PlayerData::Instance().SetUnLimitTimeSpan(125);
  ASSERT_TRUE(EnterHome());
  EXPECT_TRUE(scene->ccHeartUnLimitIcon()->activeSelf());
  EXPECT_EQ(scene->ccHeartTime_Text()->text(), "2:05");
  scene->TimeLimitLeft = 0.6f;
  scene->timeSharpRefresh = -1;
  engine().Step();
  EXPECT_FALSE(scene->ccHeartUnLimitIcon()->activeSelf());
  EXPECT_EQ(scene->ccHeartTime_Text()->text(), GameManager::GetText("@3019"));
}

TEST_F(HomeRun, TheDiscountCaptionWritesThePercentInTheGeneralFormat) {
  ASSERT_TRUE(EnterHome());
  const std::pair<float, std::string> cases[] = {
      {0.3f, "70"}, {0.4f, "60"}, {0.25f, "75"}, {0.125f, "87.5"}};
  for (const auto& [dicount, number] : cases) {
    auto expected = GameManager::GetText("@3025");
    expected.replace(expected.find("{0}"), 3, number);
    EXPECT_EQ(StoreScene::DiscountCaption(dicount), expected) << dicount;
  }
}

TEST_F(HomeRun, HidingTheHudHidesTheSaleEntryAndShowingBringsItBack) {
  ASSERT_TRUE(EnterHome("en_gp"));  // purchases on, bundle not owned
  scene->HideOrShowMainInfo(false);
  EXPECT_FALSE(scene->ccDiscountShopPoint()->activeSelf());
  scene->HideOrShowMainInfo(true);
  EXPECT_TRUE(scene->ccDiscountShopPoint()->activeSelf());
  PlayerData::Instance().AddDiscountGoods("SaleStore");
  scene->HideOrShowMainInfo(true);
  EXPECT_FALSE(scene->ccDiscountShopPoint()->activeSelf());
}

TEST_F(HomeRun, WithoutPurchasesTheSaleEntryIsHidden) {
  ASSERT_TRUE(EnterHome("cn_mi"));
  EXPECT_FALSE(scene->ccDiscountShopPoint()->activeSelf());
}

TEST_F(HomeRun, TheWheelEntryStartsAfreshOnTheFirstVisitOfARun) {
  PlayerData::Instance().SetTurnTableIndex(6);
  GameManager::Instance().IsFirstIn = true;
  ASSERT_TRUE(EnterHome());
  EXPECT_TRUE(scene->ccRollPoint()->activeSelf());
  EXPECT_EQ(PlayerData::Instance().GetTurnTableIndex(), 0);
  PlayerData::Instance().SetTurnTableIndex(7);
  GameManager::Instance().IsFirstIn = false;
  ASSERT_TRUE(EnterHome());
  EXPECT_FALSE(scene->ccRollPoint()->activeSelf());
}

TEST_F(HomeRun, TheBackKeyAsksToQuitUnlessASceneSwitchRuns) {
  ASSERT_TRUE(EnterHome());
  host::LogCapture log;
  LoadingScene::Loading = true;
  host::ui::PressKey(engine(), host::ui::Key::Back);
  EXPECT_FALSE(log.Contains("QuitApp"));
  LoadingScene::Loading = false;
  host::ui::PressKey(engine(), host::ui::Key::Back);
  EXPECT_TRUE(log.Contains("QuitApp"));
}

TEST_F(HomeRun, QuittingDuringATaskReportsItIncompleteOnce) {
  ASSERT_TRUE(EnterHome());
  scene->OnQuit();
  EXPECT_TRUE(app->Named("zq_end_task").empty());
  scene->IsInTask = "0101001";
  scene->OnQuit();
  auto sent = app->Named("zq_end_task");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Text("result"), "incomplete");
  EXPECT_EQ(sent[0].Text("play_task"), "0101001");
}

TEST_F(HomeRun, ThePopupMarkOfTheLastSceneIsClearedAtWake) {
  host::GameObject marker("marker");
  GameManager::Instance().InOpenUI.Open(&marker);
  ASSERT_TRUE(EnterHome());
  EXPECT_FALSE(GameManager::Instance().InOpenUI.Any());
}

TEST_F(HomeRun, TheHeartsOpenTheLivesPopupUnlessAPopupIsOpen) {
  ASSERT_TRUE(EnterHome());
  host::GameObject marker("marker");
  GameManager::Instance().InOpenUI.Open(&marker);
  scene->OnClickResHeart();
  EXPECT_EQ(UILife::Instance.get(), nullptr);
  GameManager::Instance().InOpenUI.Close(&marker);
  scene->OnClickResHeart();
  auto* life = UILife::Instance.get();
  ASSERT_NE(life, nullptr);
  EXPECT_TRUE(life->gameObject()->activeSelf());
  EXPECT_EQ(life->Intype, 0);
  EXPECT_TRUE(life->gameObject()->IsChildOf(scene->ccUIPopLayer()));
  // The popup follows the home's lives refresh.
  EXPECT_TRUE(static_cast<bool>(scene->Action_Refresh));
  // Every popup button waits while one is open: the heart does not open the
  // lives popup again (which would set its entry back to 0).
  life->Intype = 1;
  scene->OnClickSetting();
  scene->OnClickResHeart();
  EXPECT_EQ(UILife::Instance.get(), life);
  EXPECT_EQ(life->Intype, 1);
}

TEST_F(HomeRun, ATapOnTheRoomShowsTheTapEffectWhereItLanded) {
  GameManager::Instance().SaveGuide(EnumGuidePoint::Guide_MainTask);
  GameManager::Instance().SaveGuide(EnumGuidePoint::Guide_PlayGame);
  GameManager::Instance().SaveGuide(EnumGuidePoint::Guide_SecondTask);
  ASSERT_TRUE(EnterHome());
  engine().RunFor(0.5f);
  auto* top = scene->ccUITopLayer();
  ASSERT_EQ(top->childCount(), 0u);
  // The screen's centre, over the wallpaper: the full-screen catcher gets it.
  host::ui::TapAt(engine(), {360, 640});
  engine().Step();
  ASSERT_EQ(top->childCount(), 1u);
  auto p = top->child(0)->transform().localPosition();
  EXPECT_NEAR(p.x, 0, 1);
  EXPECT_NEAR(p.y, 0, 1);
}

TEST_F(HomeRun, RemoteSwitchesTurnTheGuidesOff) {
  app = StartApp("en_gp", R"({"guide_task01": false, "guide_task02": false, "guide_lev1": false})");
  ASSERT_TRUE(EnterHome());
  EXPECT_FALSE(scene->ccGuideMaskPoint()->activeSelf());
  EXPECT_EQ(scene->ccTaskButtonPoint()->parent(), scene->ccUIHomeLayer());
  for (auto point : {EnumGuidePoint::Guide_MainTask, EnumGuidePoint::Guide_PlayGame,
                     EnumGuidePoint::Guide_SecondTask})
    EXPECT_FALSE(GameManager::Instance().CheckHasGuide(point));
}

TEST_F(HomeRun, ARemoteValueOfTheWrongTypeLeavesTheGuideOn) {
  app = StartApp("en_gp", R"({"guide_task01": "false"})");
  ASSERT_TRUE(EnterHome());
  EXPECT_TRUE(scene->ccPoint1()->activeSelf());
  EXPECT_TRUE(GameManager::Instance().CheckHasGuide(EnumGuidePoint::Guide_MainTask));
}

TEST_F(HomeRun, AGainShownByTheSaveDataCountsTheHomeCounterUp) {
  ASSERT_TRUE(EnterHome());
  auto& data = PlayerData::Instance();
  int gold = data.GetGoldNumber();
  int crystals = data.GetCrystalNumber();
  data.AddGold(40, "test", true);
  data.AddCrystal(8, "test", true);
  engine().RunFor(0.5f);
  EXPECT_LT(scene->ShownGold(), gold + 40);
  EXPECT_GT(scene->ShownGold(), gold);
  engine().RunFor(0.6f);
  EXPECT_EQ(scene->ccMoneyNumber_Text()->text(), std::to_string(gold + 40));
  EXPECT_EQ(scene->ccDrillNumber_Text()->text(), std::to_string(crystals + 8));
}
