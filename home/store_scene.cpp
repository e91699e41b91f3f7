// StoreScene: the looked-up objects, the wake sequence, the once-per-run
// offers, the guide highlight and the button handlers.
#include "home/store_scene.h"

#include "core/app/game_application.h"
#include "core/config/difference_template.h"
#include "core/config/discount_shop_template.h"
#include "core/config/main_template.h"
#include "core/config/orchid_template.h"
#include "core/config/string_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_parts.h"
#include "core/ui/ui_panel.h"
#include "crosspromo/more_game_manager.h"
#include "framework/platform/ab_test_manager.h"
#include "framework/scenes/loading_scene.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/ui/debug_tool.h"
#include "home/room_controller.h"
#include "home/store_scene_choice_link.h"
#include "home/store_scene_link.h"
#include "home/talk_action_system.h"
#include "home/task_board_link.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/coordinates.h"
#include "host/ui/input.h"
#include "makeover/character.h"
#include "makeover/decorate_dress_up_ctrl.h"
#include "makeover/ui_task_board.h"
#include "puzzle/ui_game.h"
#include "results/ui_life.h"
#include "shop/ui_discount_shop.h"
#include "shop/ui_setting.h"
#include "shop/ui_turn_table.h"

// Checks in two stages. Missing objects are reported alone, because the later checks call through
// ccRoom() and ccCanvas(), which need those objects. When none is missing, absent components, the
// RoomController and the canvas rectangle are looked at. The wake goes on only with an empty
// result.
std::vector<std::string> StoreScene::SceneProblems() {
  std::vector<std::string> problems;
  const auto missing = MissingTemplateParts();
  for (const auto& m : missing)
    if (!m.component) problems.push_back(std::string("the scene has no object \"") + m.node + "\"");
  if (!problems.empty()) return problems;
  auto need = [&](bool present, const char* object, const char* component) {
    if (!present)
      problems.push_back(std::string("the object \"") + object + "\" has no " + component);
  };
  for (const auto& m : missing) need(false, m.node, m.component);
  need(ccRoom()->GetComponent<RoomController>(), "Room", "RoomController");
  need(ccCanvas()->transform().isRect(), "Canvas", "rectangle");
  return problems;
}

// The gate in front of the home popups that open on a tap. Nothing is queued: the handler returns
// and the player has to tap again. The argument just names the popup in the log.
bool StoreScene::MayOpenPopup(const char* what) {
  if (!GameManager::Instance().InOpenUI.Any()) return true;
  host::Log::Info(std::string("StoreScene: a popup is open; ") + what + " waits");
  return false;
}

// --- Wake --------------------------------------------------------------------

void StoreScene::OnWake() {
  // The first scene object to wake takes Instance and a second one leaves it alone; OnDestroyed
  // likewise clears it only for its owner.
  if (!Instance.get()) Instance = this;
  SceneBase::OnWake();
  auto problems = SceneProblems();
  if (!problems.empty()) {
    for (const auto& p : problems) host::Log::Error("StoreScene: " + p);
    host::Log::Error("StoreScene: the home scene is incomplete and does not start");
    // Stopping here leaves the buttons unbound and the room unbuilt, since the steps below use the
    // checked parts without testing them for null.
    return;
  }
  built_ = true;
  gameObject()->AddComponent<StoreSceneLink>(this);
  if (auto* link = gameObject()->GetComponent<StoreSceneLink>()) SceneLinks::RegisterHome(link);
  gameObject()->AddComponent<StoreSceneChoiceLink>(this);
  gameObject()->AddComponent<TaskBoardLink>(this);

  auto& gm = GameManager::Instance();
  // Entries left from earlier would keep MayOpenPopup false and block the popups. The clearing has
  // to come before OfferOnce, whose popups GuideHighlight then looks for in this set.
  gm.InOpenUI.Clear();
  SampleSound2D::PlayBackground("1001", 1, 1);
  BindButtons();
  AddPlayer();
  RoomDecorate();

  // The story queue replays an unfinished story from its first action; a
  // queue left from earlier in the run plays its head again.
  auto& talk = TalkActionSystem::Instance();
  auto story = PlayerData::Instance().GetStory();
  auto comma = story.find(',');
  // The save holds a key, a comma and a state: "S1,0" is unfinished and queues "S1", while another
  // state or a text without a comma queues nothing. The music started above is stopped for the
  // story.
  if (comma != std::string::npos && story.substr(comma + 1) == "0") {
    SampleSound2D::StopBackground();
    talk.InitTalkActionList(story.substr(0, comma));
  }
  if (!talk.ActionKeyList.empty()) {
    talk.PopAction();
    CoverForStoryStart();
  }

  WriteCounters();
  if (auto* text = ccBefore3006_Text())
    if (auto row = StringTemplate::Tem("@3006")) text->SetText(row->text);
  if (auto* text = ccAfter3007_Text())
    if (auto row = StringTemplate::Tem("@3007")) text->SetText(row->text);

  InitDecorateDressView();
  // With a story queued, the main info is not switched on here.
  if (talk.ActionKeyList.empty()) HideOrShowMainInfo(true);
  UIPanel::LocalizeTexts(gameObject(), true);
  StartLivesTimer();
  // The order matters: GuideHighlight gives way to a popup that OfferOnce has just opened.
  OfferOnce();
  GuideHighlight();
  CrossPromotion();
  WheelEntry();
}

void StoreScene::OnDestroyed() {
  if (Instance.get() == this) Instance = nullptr;
}

void StoreScene::OnQuit() {
  // An empty IsInTask means that no task is under way, so no "incomplete" event is sent.
  if (IsInTask.empty()) return;
  GameManager::Instance().TrackEnentTaskEnd("incomplete", IsInTask, " ");
}

void StoreScene::BindButtons() {
  popup_parts::Bind(ccSettingButton_Button(), this, &StoreScene::OnClickSetting);
  popup_parts::Bind(ccTaskButton_Button(), this, &StoreScene::OnClickTask);
  popup_parts::Bind(ccGameButton_Button(), this, &StoreScene::OnClickGame);
  popup_parts::Bind(ccDecorateButton_Button(), this, &StoreScene::OnClickDecorate);
  popup_parts::Bind(ccDressUpButton_Button(), this, &StoreScene::OnClickDressUp);
  popup_parts::Bind(ccDiscountShopButton_Button(), this, &StoreScene::OnClickDicountShop);
  popup_parts::Bind(ccRollButton_Button(), this, &StoreScene::OnClickRoll);
  // The listener holds a handle and not this, so an event that arrives after the scene is gone
  // finds null and does nothing.
  host::Handle<StoreScene> self(this);
  ccFullScreenEvent_TesselEvent()->onClick.AddListener([self](TesselEvent::PointerEventData& e) {
    if (auto* s = self.get()) s->OnClickScreen(e);
  });
  popup_parts::Bind(ccChooiceMakeupClose_Button(), this, &StoreScene::OnClickChooiceMakeupClose);
  popup_parts::Bind(ccChooiceMakeupConfirm_Button(), this,
                    &StoreScene::OnClickChooiceMakeupConfirm);
  popup_parts::Bind(ccChooiceDecorateClose_Button(), this,
                    &StoreScene::OnClickChooiceDecorateClose);
  popup_parts::Bind(ccChooiceDecorateConfirm_Button(), this,
                    &StoreScene::OnClickChooiceDecorateConfirm);
  popup_parts::Bind(ccPlayerResHeart_Button(), this, &StoreScene::OnClickResHeart);
}

void StoreScene::AddPlayer() {
  auto* born = ccCharacterBornPointTransform();
  auto* doll = NuboUtils::Instantiate(Character::kTemplate, born);
  if (!doll) {
    host::Log::Error(std::string("StoreScene: no doll template \"") + Character::kTemplate + "\"");
    // The wake goes on without a doll and mCharacter_Player stays unset, which is why
    // OnClickDecorate tests it.
    return;
  }
  mCharacter_Player = doll->GetComponent<Character>();
  if (!mCharacter_Player) {
    host::Log::Error(std::string("StoreScene: the template \"") + Character::kTemplate +
                     "\" has no Character");
    return;
  }
  doll->transform().SetLocalPosition(host::Vec3());
  mCharacter_Player->InitCharacter(false);
}

void StoreScene::RoomDecorate() {
  // Used without a null test, because SceneProblems has already required a RoomController on this
  // object.
  mRoom_Player = ccRoom()->GetComponent<RoomController>();
  mRoom_Player->InitRoom(false);
}

void StoreScene::InitDecorateDressView() {
  DecorateDressUpCtrl::Create();
  CheckDecorateDressUpButtonStatus();
}

void StoreScene::WriteCounters() {
  auto& data = PlayerData::Instance();
  shownGold_ = data.GetGoldNumber();
  shownCrystal_ = data.GetCrystalNumber();
  ccMoneyNumber_Text()->SetText(std::to_string(shownGold_));
  ccDrillNumber_Text()->SetText(std::to_string(shownCrystal_));
  shownLives_ = data.GetLifeCount();
  ccHeartNumber_Text()->SetText(std::to_string(shownLives_));
  ccLevelText_Text()->SetText(std::to_string(data.GetShowLevel()));
}

void StoreScene::StartLivesTimer() {
  auto& data = PlayerData::Instance();
  auto& gm = GameManager::Instance();
  TimeLeft = static_cast<float>(data.GetLifeTimeSharp());
  ccHeartTime_Text()->SetText(gm.GetShowTime(static_cast<int>(TimeLeft), false));
  shownLives_ = data.GetLifeCount();
  ccHeartNumber_Text()->SetText(std::to_string(shownLives_));
  // Remaining time of unlimited lives. When above zero it replaces the normal countdown just
  // written into the same label, so this part has to come second.
  TimeLimitLeft = static_cast<float>(data.GetUnLimitTimeSpan());
  if (TimeLimitLeft > 0) {
    ccHeartUnLimitIcon()->SetActive(true);
    ccHeartTime_Text()->SetText(gm.GetShowTime(static_cast<int>(TimeLimitLeft), true));
  }
}

// --- Offers, guide, cross-promotion, wheel entry ---------------------------------

void StoreScene::WheelOffer() {
  UITurnTable::OfferByItself();
}

void StoreScene::OfferOnce() {
  auto& gm = GameManager::Instance();
  // Gives the wheel its turn on a visit after the bundle was offered: the bundle on one visit, the
  // wheel on the next. Without this line the return further down would keep the wheel away for as
  // long as the bundle is unbought.
  if (!gm.IsPopOutRoll && gm.IsPopOutDicount) WheelOffer();
  bool canIap = gm.difference && gm.difference->CanIap;
  ccDiscountShopPoint()->SetActive(canIap);
  if (canIap) {
    if (auto row = DiscountShopTemplate::Tem("SaleStore")) {
      ccDiscountDes_Text()->SetText(DiscountCaption(row->Dicount));
      if (!PlayerData::Instance().HaveDiscountGoods(row->key)) {
        // Offered once per run and from level OpenLv on. With an OpenLv of 10, a player at level 9
        // sees the shop entry but no popup.
        if (PlayerData::Instance().GetShowLevel() >= row->OpenLv && !gm.IsPopOutDicount) {
          ShowDiscountShop();
          gm.IsPopOutDicount = true;
        }
        // Returns even when nothing was opened, so a bundle that is neither bought nor offered yet
        // holds the wheel back.
        return;
      }
      // Already bought: the entry goes, and control runs on to the wheel offer.
      ccDiscountShopPoint()->SetActive(false);
    } else {
      host::Log::Error("StoreScene: the sale bundle row \"SaleStore\" is missing");
      ccDiscountShopPoint()->SetActive(false);
    }
  }
  // Reached when purchases are off, the bundle is owned or its row is missing.
  if (!gm.IsPopOutRoll) WheelOffer();
}

void StoreScene::ShowDiscountShop() {
  auto* bundle = UIDiscountShop::Create();
  if (!bundle) return;
  bundle->UIAppear();
  // Type 0 marks a bundle that opened by itself; OnClickDicountShop sends 1 for a tap on the
  // button.
  GameManager::Instance().Track("zq_shop_intype",
                                {{"ABT", ABTestManager::abtValue()}, {"type", std::int32_t{0}}});
}

void StoreScene::GuideHighlight() {
  auto& gm = GameManager::Instance();
  if (auto* app = GameApplication::Instance()) {
    const std::pair<const char*, EnumGuidePoint> switches[] = {
        {"guide_task01", EnumGuidePoint::Guide_MainTask},
        {"guide_task02", EnumGuidePoint::Guide_SecondTask},
        {"guide_lev1", EnumGuidePoint::Guide_PlayGame},
    };
    // Runs before the early returns below, so a guide switched off remotely is saved even on a
    // visit that shows no guide.
    for (const auto& [key, point] : switches)
      if (!app->GetRemoteBool(key, true)) gm.SaveGuide(point);
  }
  // A story about to play hides the guide when it starts; shown before that,
  // the guide would take a tap that opens a task over the story.
  if (!TalkActionSystem::Instance().ActionKeyList.empty()) return;
  // Nor over a popup that opened at wake (the sale bundle, the wheel): its
  // mask would leave only the guided button, which a popup keeps shut.
  if (gm.InOpenUI.Any()) return;
  // Moves the button's holder under the mask object and shows its pointer. ReturnFromGuide has to
  // put the holder back once the button is tapped.
  auto highlight = [this](host::GameObject* holder, host::GameObject* pointer) {
    ccGuideMaskPoint()->SetActive(true);
    holder->SetParent(ccGuideMaskPoint(), true);
    pointer->SetActive(true);
  };
  // The order is the priority: the first point that CheckHasGuide accepts is highlighted and the
  // others wait for a later visit. Both task guides share the task button and its pointer.
  for (auto point : {EnumGuidePoint::Guide_MainTask, EnumGuidePoint::Guide_PlayGame,
                     EnumGuidePoint::Guide_SecondTask}) {
    if (!gm.CheckHasGuide(point)) continue;
    if (point == EnumGuidePoint::Guide_PlayGame)
      highlight(ccGameButtonPoint(), ccPoint3());
    else
      highlight(ccTaskButtonPoint(), ccPoint1());
    return;
  }
}

void StoreScene::CrossPromotion() {
  auto& gm = GameManager::Instance();
  ccOppoMoreGame()->SetActive(gm.difference && gm.difference->ShowOppoMoreGame);
  popup_parts::Bind(ccOppoMoreGameBtn_Button(), this, &StoreScene::OnClickPictureMoreGameClick);
  if (!(gm.difference && gm.difference->ShowNormalMoreGame)) return;
  host::Handle<StoreScene> self(this);
  // Registered before InvokeRepeating, which finds the method by this name.
  RegisterMethod("ShowMoreGame", [self](const std::string&) {
    if (auto* s = self.get()) s->ShowMoreGame();
  });
  if (MoreGameManager::Instance()->IsNativeReady(kMoreGameSite)) {
    ShowMoreGame();
    return;
  }
  // Not ready yet, so the call is repeated at this interval until ShowMoreGame finds the site
  // ready and cancels it.
  InvokeRepeating("ShowMoreGame", kMoreGameRetry, kMoreGameRetry);
}

void StoreScene::ShowMoreGame() {
  auto* client = MoreGameManager::Instance();
  if (!client->IsNativeReady(kMoreGameSite)) return;
  // Cancelled before showing, because a repeat still running would show the same site again.
  CancelInvoke("ShowMoreGame");
  client->ShowNativeWithSite(kMoreGameSite, "UI/Prefabs/MoreGame", ccMoreGameMovePoint());
}

void StoreScene::WheelEntry() {
  auto& data = PlayerData::Instance();
  // Below 6 the entry is left as the scene has it. From 6 on it is hidden, unless this is the
  // first visit of the launch, which shows it and puts the index back to 0.
  if (data.GetTurnTableIndex() < 6) return;
  ccRollPoint()->SetActive(false);
  // The wheel starts afresh at each launch (its first home visit).
  if (GameManager::Instance().IsFirstIn) {
    ccRollPoint()->SetActive(true);
    data.SetTurnTableIndex(0);
  }
}

// Puts a button's holder back into the home layer, directly after the character point. It works
// whether or not the guide had moved the holder, so the handlers call it without asking.
void StoreScene::ReturnFromGuide(host::GameObject* holder) {
  auto* layer = ccUIHomeLayer();
  int at = ccCharacterPoint()->siblingIndex() + 1;
  // Taking out a holder that stands earlier in the layer shifts the later ones down by one. With
  // the character at 4 the target is 5; a holder at 2 leaves the character at 3, so 4 is the right
  // place.
  if (holder->parent() == layer && holder->siblingIndex() < at) --at;
  holder->SetParent(layer, true);
  holder->SetSiblingIndex(at);
}

// --- Buttons -------------------------------------------------------------------------

void StoreScene::OnClickGame() {
  // Tested first, so a tap that is turned away leaves the guide standing.
  if (!MayOpenPopup("the pre-level popup")) return;
  if (auto* popup = UIGame::Create(ccUIPopLayerTransform())) {
    popup->IsGame = false;
    popup->InType = "home";
    popup->UIAppear();
  }
  // The guide ends with this tap even when no popup was created; otherwise its mask would stay
  // over the home scene.
  ccGuideMaskPoint()->SetActive(false);
  ReturnFromGuide(ccGameButtonPoint());
  ccPoint3()->SetActive(false);
}

void StoreScene::OnClickTask() {
  if (!MayOpenPopup("the task board")) return;
  if (auto* board = UITaskBoard::Create()) board->UIAppear();
  ReturnFromGuide(ccTaskButtonPoint());
  ccGuideMaskPoint()->SetActive(false);
  ccPoint1()->SetActive(false);
}

void StoreScene::OnClickDecorate() {
  HideOrShowMainInfo(false);
  // Done here but not in OnClickDressUp, which leaves the doll as it is.
  if (mCharacter_Player) mCharacter_Player->HideCharacter(false);
  if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->ShowDecorate();
}

void StoreScene::OnClickDressUp() {
  HideOrShowMainInfo(false);
  if (auto* panel = DecorateDressUpCtrl::Instance.get()) panel->ShowDressUp();
}

void StoreScene::OnClickDicountShop() {
  if (!MayOpenPopup("the sale bundle")) return;
  auto* bundle = UIDiscountShop::Create();
  if (!bundle) return;
  bundle->UIAppear();
  GameManager::Instance().Track("zq_shop_intype",
                                {{"ABT", ABTestManager::abtValue()}, {"type", std::int32_t{1}}});
}

void StoreScene::OnClickRoll() {
  if (!MayOpenPopup("the lucky wheel")) return;
  auto* wheel = UITurnTable::Create();
  if (!wheel) return;
  wheel->UIAppear();
  GameManager::Instance().Track("zq_turn_intype",
                                {{"ABT", ABTestManager::abtValue()}, {"type", std::int32_t{1}}});
}

void StoreScene::OnClickSetting() {
  if (!MayOpenPopup("the settings")) return;
  auto* settings = UISetting::Create(ccUIPopLayerTransform());
  if (!settings) return;
  settings->IsGame = false;
  settings->UIAppear();
}

void StoreScene::OnClickResHeart() {
  if (!MayOpenPopup("the lives popup")) return;
  auto* life = UILife::Create(ccUIPopLayerTransform());
  if (!life) return;
  life->Intype = 0;
  life->UIAppear();
}

// Advances the story queue with the same call the wake uses to start it.
void StoreScene::OnClickStart() {
  TalkActionSystem::Instance().PopAction();
}

void StoreScene::OnClickPictureMoreGameClick() {
  DebugTool::Instance()->Log("OnClickPictureMoreGameClick");
  // Without an application object the tap ends with the log line above.
  if (auto* app = GameApplication::Instance()) app->CallAndroid("JumpLeisureSubject");
}

void StoreScene::OnClickScreen(TesselEvent::PointerEventData&) {
  // The point comes from the current pointer position and not from the event. It is converted to
  // the canvas's local coordinates and given a z of 0, while the effect itself is placed under the
  // top layer.
  auto local = host::ui::ScreenToLocal(ccCanvas()->transform(), host::ui::Input::mousePosition());
  GameManager::Instance().ClickEffect(host::Vec3(local.x, local.y, 0), ccUITopLayerTransform());
}
