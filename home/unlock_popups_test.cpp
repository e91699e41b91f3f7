// The two unlock popups over the home's choice panels, on the real scene
// and data set: a purchase (crystals, flight, record, the confirm 2 s
// later), too few crystals (the free-crystal popup), a video (record and
// confirm at once, or nothing on a failure) and the close button, for the
// decoration and the dress-up twin alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/config/task_template.h"
#include "core/save/player_data.h"
#include "core/ui/popup_openers.h"
#include "home/testing/choice_fixture.h"
#include "makeover/ui_decorate_unlock.h"
#include "makeover/ui_dress_up_unlock.h"

using home_testing::ChoiceHomeRun;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// One twin: the task whose panel holds the item, the item (at that index,
// for that price) and where its unlock and its confirmed choice are saved.
struct Twin {
  const char* name;
  const char* task;
  std::size_t index;
  const char* key;
  int price;
  const char* beforeUI;
  bool decoration;
};
const Twin kTwins[] = {
    {"decoration", "0101004", 1, "DC_Sofa02", 40, "Decorate", true},
    {"dress-up", "0101012", 1, "DU_Dress03", 30, "DressUp", false},
};

class UnlockPopups : public ChoiceHomeRun {
 protected:
  void SetUp() override { ASSERT_TRUE(EnterHomeWithGuidesDone()); }

  // Opens the twin's panel, taps its item and confirms: the popup opens.
  UnlockPopup* Open(const Twin& t) {
    auto row = *TaskTemplate::Tem(t.task);
    if (t.decoration) {
      scene->Decorate(row, false);
      engine().RunFrames(2);
      scene->DecorateIconList.at(t.index)->Button_Click()->Press();
      scene->OnClickChooiceDecorateConfirm();
      return UIDecorateUnlock::Instance.get();
    }
    scene->DressUp(row, false);
    engine().RunFrames(2);
    scene->MakeUpIconList.at(t.index)->Button_Click()->Press();
    scene->OnClickChooiceMakeupConfirm();
    return UIDressUpUnlock::Instance.get();
  }
  bool Unlocked(const Twin& t) {
    auto& data = PlayerData::Instance();
    if (t.decoration) {
      for (const auto& room : data.GetRoomInfo().AllRooms)
        if (room.RoomKey == data.GetCurrentRoomKey())
          return Contains(room.UnlockRoomDecorateList, t.key);
      return false;
    }
    for (const auto& npc : data.GetNpcInfo().AllNpcs)
      if (npc.NpcKey == data.GetCurrentNpcKey()) return Contains(npc.UnlockDressList, t.key);
    return false;
  }
  bool IconLocked(const Twin& t) {
    return t.decoration ? scene->DecorateIconList.at(t.index)->IsLock
                        : scene->MakeUpIconList.at(t.index)->IsLock;
  }
  // The item is the saved choice (room or outfit).
  bool Chosen(const Twin& t) {
    auto& data = PlayerData::Instance();
    std::vector<std::string> keys;
    if (t.decoration) {
      for (auto& row : data.GetAppointRoomDecorate(data.GetCurrentRoomKey()))
        keys.push_back(row->key);
    } else {
      for (auto& row : data.GetAppointNpcWear(data.GetCurrentNpcKey())) keys.push_back(row->key);
    }
    return Contains(keys, t.key);
  }
  void SetCrystals(int n) {
    auto& data = PlayerData::Instance();
    data.CostCrystal(data.GetCrystalNumber(), "");
    data.AddCrystal(n, "", false);
  }
};

TEST_F(UnlockPopups, APurchaseRecordsAtOnceAndConfirmsTwoSecondsLater) {
  for (const auto& t : kTwins) {
    SCOPED_TRACE(t.name);
    SetCrystals(t.price);  // exactly the price: it goes through and leaves 0
    auto* popup = Open(t);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->ccCostNumber_Text()->text(), std::to_string(t.price));
    popup->ccButtonBuy_Button()->Press();
    EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), 0);
    EXPECT_TRUE(Unlocked(t));
    EXPECT_FALSE(IconLocked(t));
    EXPECT_FALSE(popup->ccButtonBuy_Button()->interactable());
    EXPECT_FALSE(popup->ccButtonFree_Button()->interactable());
    auto sent = app->Named("zq_unlock_item");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Text("unlock_type"), "drill");
    EXPECT_EQ(sent.back().Text(t.decoration ? "decorate_id" : "dress_id"),
              t.decoration ? std::string(t.key) : std::string(t.key) + " ");
    engine().RunFor(1.9f);
    EXPECT_FALSE(Chosen(t));
    // The confirm runs at 2 s (a decoration is saved at once, an outfit
    // 1.5 s later).
    engine().RunFor(1.7f);
    EXPECT_TRUE(Chosen(t)) << "the confirm ran after the unlock";
    EXPECT_FALSE(popup->gameObject()->activeSelf());
  }
}

TEST_F(UnlockPopups, TooFewCrystalsHandOverToTheFreeCrystalPopupAndBack) {
  for (const auto& t : kTwins) {
    SCOPED_TRACE(t.name);
    std::vector<std::string> handedOver;
    PopupOpeners::Register(PopupId::UIGetRes, [&](const std::string& beforeUI) {
      handedOver.push_back(beforeUI);
      return true;
    });
    SetCrystals(t.price - 1);
    auto* popup = Open(t);
    ASSERT_NE(popup, nullptr);
    app->events.clear();
    popup->ccButtonBuy_Button()->Press();
    EXPECT_EQ(handedOver, std::vector<std::string>{t.beforeUI});
    EXPECT_EQ(PlayerData::Instance().GetCrystalNumber(), t.price - 1);
    EXPECT_FALSE(Unlocked(t));
    EXPECT_TRUE(app->Named("zq_unlock_item").empty());
    engine().RunFor(0.6f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The free-crystal popup's way back shows it again, usable, same price.
    ASSERT_TRUE(
        PopupOpeners::Open(t.decoration ? PopupId::UIDecorateUnlock : PopupId::UIDressUpUnlock));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->ccButtonBuy_Button()->interactable());
    EXPECT_EQ(popup->ccCostNumber_Text()->text(), std::to_string(t.price));
    popup->DisAppear();
    engine().RunFor(0.6f);
    PopupOpeners::Register(PopupId::UIGetRes, nullptr);
  }
}

TEST_F(UnlockPopups, AWatchedVideoUnlocksAndConfirmsAtOnceAFailedOneChangesNothing) {
  app->videoAvailable = true;
  for (const auto& t : kTwins) {
    SCOPED_TRACE(t.name);
    auto* popup = Open(t);
    ASSERT_NE(popup, nullptr);
    popup->ccButtonFree_Button()->Press();
    EXPECT_FALSE(popup->ccButtonBuy_Button()->interactable());
    app->FinishVideo(false);
    engine().RunFor(2.5f);
    EXPECT_FALSE(Unlocked(t));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->ccButtonFree_Button()->interactable());
    EXPECT_TRUE(popup->ccButtonBuy_Button()->interactable());

    popup->ccButtonFree_Button()->Press();
    app->FinishVideo(true);
    engine().RunFor(2);
    EXPECT_TRUE(Unlocked(t));
    EXPECT_TRUE(Chosen(t));
    EXPECT_EQ(app->Named("zq_unlock_item").back().Text("unlock_type"), "ads");
    EXPECT_FALSE(popup->gameObject()->activeSelf());
  }
}

TEST_F(UnlockPopups, OnlyTheDecorationPopupAsksForAnInterstitialOnClose) {
  for (const auto& t : kTwins) {
    SCOPED_TRACE(t.name);
    auto* popup = Open(t);
    ASSERT_NE(popup, nullptr);
    app->events.clear();
    popup->ccButtonClose_Button()->Press();
    bool asked = false;
    for (const auto& e : app->events)
      asked = asked || e.Text("ad_position") == "inter_close_ads_goods";
    EXPECT_EQ(asked, t.decoration);
    engine().RunFor(0.6f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(Unlocked(t));
  }
}

}  // namespace
