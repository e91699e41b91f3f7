/*
 * Drives small probe popups through creating, showing, hiding and scene changes, and checks the
 * open marks and the node accessors. The fixture serves templates from JSON built here, enters a
 * scene and makes the layer the popups hang under. Most checks on hiding run the engine for a time
 * on either side of the 0.5 s delay. Two probe classes are needed wherever two popups are open at
 * once, since each class keeps a single live instance.
 */
#include "core/ui/ui_panel.h"
#include "framework/utils/run_handle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app/testing/core_test_support.h"
#include "core/config/string_template.h"
#include "framework/ui/child_accessor.h"
#include "host/anim/animator.h"
#include "host/log.h"
#include "host/ui/text.h"

namespace {

// A popup as the game's popups are written, with accessors of its nodes.
class UIProbe : public UIPanel {
 public:
  HOST_COMPONENT(UIProbe)
  static inline utils_host::RunHandle<UIProbe> Instance;
  static UIProbe* Create(host::Transform* parent) { return CreatePopup(Instance, parent); }
  // Replaces the base version, which would clear the mark at once and leave the object switched
  // on.
  void DisAppear() override { HideAfterStop(); }

  CHILD_ROOT(UIProbe)
  CHILD_NODE(Label)
  CHILD_COMPONENT(Label, Text, host::ui::Text)
};

// One of the popups that also localizes the texts of switched-off objects.
class UIWideProbe : public UIPanel {
 public:
  HOST_COMPONENT(UIWideProbe)
  static inline utils_host::RunHandle<UIWideProbe> Instance;
  static UIWideProbe* Create(host::Transform* parent) { return CreatePopup(Instance, parent); }
  void DisAppear() override { HideAfterStop(); }

 protected:
  bool LocalizesInactiveTexts() const override { return true; }
};

// A popup whose Init needs a node its template may lack.
class UINeedsFrame : public UIPanel {
 public:
  HOST_COMPONENT(UINeedsFrame)
  static inline utils_host::RunHandle<UINeedsFrame> Instance;
  static UINeedsFrame* Create(host::Transform* parent) { return CreatePopup(Instance, parent); }

 protected:
  void Init() override {
    UIPanel::Init();
    static constexpr const char* kNodes[] = {"Frame", "Label"};
    // The result can be ignored: a missing node has already set initFailed_, which CreatePopup
    // checks after Init.
    RequireNodes(kNodes);
  }
};

// Builds a template that covers the localizing cases: a key with a table row, a key without one, a
// key under a switched-off object, and a plain name nested one level down. The root carries the
// Animator that the trigger checks need.
host::Json PopupTemplate(const std::string& name) {
  auto text = [](const std::string& node) {
    return host::Json{{"name", node}, {"components", {{{"type", "Text"}, {"text", "raw"}}}}};
  };
  return host::Json{{"name", name},
                    {"components", {{{"type", "Animator"}, {"controller", "UI/Anim/Popup"}}}},
                    {"children",
                     {text("@4001"),
                      text("@no-such-key"),
                      {{"name", "Off"}, {"active", false}, {"children", {text("@3019")}}},
                      {{"name", "Frame"}, {"children", {text("Label")}}}}}};
}

class UIPanelTest : public core_testing::CoreRun {
 protected:
  UIPanelTest() {
    StartApp();
    // UINeedsFrame gets no template here, because its test serves first a bare one and then a full
    // one.
    ServeTemplate("UI/Prefabs/UIProbe", PopupTemplate("UIProbe"));
    ServeTemplate("UI/Prefabs/UIWideProbe", PopupTemplate("UIWideProbe"));
    EnterScene("PopupScene");
    layer = host::GameObject::Create("Layer");
  }

  // Takes a path from the popup's root and needs a Text at its end; a wrong path dereferences
  // null.
  static std::string TextOf(host::GameObject* popup, const std::string& path) {
    return popup->Find(path)->GetComponent<host::ui::Text>()->text();
  }
  static std::string Table(const char* key) { return StringTemplate::Tem(key)->text; }

  host::GameObject* layer = nullptr;
};

TEST_F(UIPanelTest, CreateMakesThePopupOnceHiddenAndLocalized) {
  auto* popup = UIProbe::Create(&layer->transform());
  ASSERT_NE(popup, nullptr);
  // The second Create finds the live instance in the handle and returns it without making another
  // object.
  EXPECT_EQ(UIProbe::Create(&layer->transform()), popup);
  EXPECT_EQ(popup->gameObject()->parent(), layer);
  EXPECT_FALSE(popup->gameObject()->activeSelf());

  auto* object = popup->gameObject();
  EXPECT_EQ(TextOf(object, "@4001"), Table("@4001"));
  EXPECT_EQ(TextOf(object, "@no-such-key"), "@no-such-key");  // the key itself, logged
  EXPECT_EQ(TextOf(object, "Off/@3019"), "raw");              // switched off: left alone
  EXPECT_EQ(TextOf(object, "Frame/Label"), "raw");            // no "@": not a key

  // Same template, but this class includes inactive texts, so the text under "Off" is replaced
  // too.
  auto* wide = UIWideProbe::Create(&layer->transform());
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(TextOf(wide->gameObject(), "Off/@3019"), Table("@3019"));
}

TEST_F(UIPanelTest, AFailedInitLeavesNoInstanceAndNamesWhatIsMissing) {
  host::LogCapture log;
  // The template is only a name, so both "Frame" and "Label" are missing. The log is checked for
  // the first of the two messages.
  ServeTemplate("UI/Prefabs/UINeedsFrame", host::Json{{"name", "UINeedsFrame"}});
  EXPECT_EQ(UINeedsFrame::Create(&layer->transform()), nullptr);
  EXPECT_EQ(UINeedsFrame::Instance.get(), nullptr);
  EXPECT_TRUE(log.Contains("popup UINeedsFrame not made: its template has no object \"Frame\""));
  // The destroyed object leaves its parent by the next step, so the children are counted only
  // after it.
  engine().Step();
  EXPECT_EQ(layer->childCount(), 0u);  // the half-made popup went

  // Works on the same class because the failed attempt never stored anything in Instance.
  ServeTemplate("UI/Prefabs/UINeedsFrame", PopupTemplate("UINeedsFrame"));
  EXPECT_NE(UINeedsFrame::Create(&layer->transform()), nullptr);  // tried anew
}

TEST_F(UIPanelTest, AppearAndDisappearMarkTheOpenPopupAndHideHalfASecondLater) {
  auto* popup = UIProbe::Create(&layer->transform());
  ASSERT_NE(popup, nullptr);
  auto* animator = popup->animator();
  ASSERT_NE(animator, nullptr);

  popup->UIAppear();
  EXPECT_TRUE(GameManager::Instance().InOpenUI);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(animator->IsTriggerSet("play"));
  engine().RunFor(0.5f);

  popup->DisAppear();
  EXPECT_TRUE(animator->IsTriggerSet("stop"));
  // At 0.4 s the closing animation still has time to play, so the popup is both visible and
  // marked. The next 0.2 s pass the 0.5 s limit, and both end together.
  engine().RunFor(0.4f);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(GameManager::Instance().InOpenUI);
  engine().RunFor(0.2f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(GameManager::Instance().InOpenUI);
  EXPECT_EQ(UIProbe::Instance.get(), popup);  // hidden, not destroyed
}

// Opens two popups, one of them twice, and closes them one after the other. The shared mark has to
// stay true until the second is closed as well.
TEST_F(UIPanelTest, EachPopupClearsOnlyItsOwnOpenMark) {
  auto& mark = GameManager::Instance().InOpenUI;
  auto* first = UIProbe::Create(&layer->transform());
  auto* second = UIWideProbe::Create(&layer->transform());
  first->UIAppear();
  second->UIAppear();
  first->UIAppear();  // shown again: still one mark
  EXPECT_EQ(mark.Count(), 2);
  first->DisAppear();
  // 0.6 s is just past the hide delay, so the first popup's mark has been cleared by now.
  engine().RunFor(0.6f);
  EXPECT_TRUE(mark);
  EXPECT_FALSE(mark.IsOpen(first));
  EXPECT_TRUE(mark.IsOpen(second));
  second->DisAppear();
  engine().RunFor(0.6f);
  EXPECT_FALSE(mark);
}

TEST_F(UIPanelTest, APopupReShownByAnotherStaysMarkedPastTheOthersLateHide) {
  // The chain of a popup that, as it closes, shows again the popup it was
  // opened from (the lives popup behind the free-crystal popup): the
  // closing one's delayed hide must not clear the mark of the one it showed.
  auto& mark = GameManager::Instance().InOpenUI;
  auto* behind = UIProbe::Create(&layer->transform());
  auto* front = UIWideProbe::Create(&layer->transform());
  behind->UIAppear();
  behind->DisAppear();
  front->UIAppear();
  // Lets the first popup's hide fall due while the other is open; only the popup that closed may
  // lose its mark.
  engine().RunFor(0.6f);
  EXPECT_TRUE(mark.IsOpen(front));
  EXPECT_FALSE(mark.IsOpen(behind));

  front->DisAppear();  // hides itself 0.5 s later
  behind->UIAppear();  // shown again at once
  // The front popup's hide falls due at 0.5 s, after the other has marked itself again. With one
  // shared flag that late hide would switch the flag off while a popup is still showing; with
  // separate marks the count stays 1.
  engine().RunFor(0.6f);
  EXPECT_FALSE(front->gameObject()->activeSelf());
  EXPECT_TRUE(behind->gameObject()->activeSelf());
  EXPECT_TRUE(mark);
  EXPECT_TRUE(mark.IsOpen(behind));
  EXPECT_EQ(mark.Count(), 1);
}

TEST_F(UIPanelTest, APopupShownAgainDuringItsHideStaysShown) {
  auto* popup = UIProbe::Create(&layer->transform());
  popup->UIAppear();
  popup->DisAppear();
  // The hide is due at 0.5 s, so 0.2 s leaves it pending. It holds a show count of 1, the next
  // UIAppear makes the count 2, and at 0.5 s the two differ, so nothing is hidden.
  engine().RunFor(0.2f);
  popup->UIAppear();
  engine().RunFor(0.6f);  // the earlier hide is due: it no longer applies
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(GameManager::Instance().InOpenUI.IsOpen(popup));
}

TEST_F(UIPanelTest, APopupGoneWithItsSceneNoLongerCountsAsOpen) {
  auto* popup = UIProbe::Create(&layer->transform());
  popup->UIAppear();
  EXPECT_TRUE(GameManager::Instance().InOpenUI);
  // DisAppear is never called here: the mark has to drop just because the popup went with its
  // scene.
  EnterScene("NextScene");
  EXPECT_FALSE(GameManager::Instance().InOpenUI);
}

TEST_F(UIPanelTest, APopupGoesWithItsSceneAndItsTimerDoesNotOutliveIt) {
  auto* popup = UIProbe::Create(&layer->transform());
  popup->UIAppear();
  popup->DisAppear();
  // The hide is still pending when the popup goes. Running past its due time shows that the
  // callback does not touch the dead popup.
  EnterScene("NextScene");  // before the hide step is due
  EXPECT_EQ(UIProbe::Instance.get(), nullptr);
  engine().RunFor(0.6f);  // the pending hide finds nothing to call

  // Needs a new layer, because the fixture's one went with the first scene. The handle reads as
  // empty, so Create makes a new popup.
  auto* again = UIProbe::Create(&host::GameObject::Create("Layer")->transform());
  ASSERT_NE(again, nullptr);
  EXPECT_NE(UIProbe::Instance.get(), nullptr);
}

TEST_F(UIPanelTest, AccessorsCacheTheirNodeAndLookAgainOnceItIsGone) {
  auto* popup = UIProbe::Create(&layer->transform());
  // CHILD_ROOT gives an accessor named after the class that returns the popup's own object.
  EXPECT_EQ(popup->ccUIProbe(), popup->gameObject());
  EXPECT_EQ(popup->ccUIProbeTransform(), &popup->transform());
  auto* label = popup->ccLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->name(), "Label");
  EXPECT_EQ(popup->ccLabel_Text(), label->GetComponent<host::ui::Text>());

  // Renaming does not matter while the cached object lives.
  label->SetName("Renamed");
  EXPECT_EQ(popup->ccLabel(), label);

  // Destroying the cached object forces a new search. The accessors must then give null, not a
  // dangling pointer, until another "Label" exists.
  host::GameObject::Destroy(label);
  engine().Step();
  EXPECT_EQ(popup->ccLabel(), nullptr);
  EXPECT_EQ(popup->ccLabel_Text(), nullptr);
  // Placed under "Frame" and not directly under the popup, so the search has to go deeper than the
  // first level.
  auto* fresh = host::GameObject::Create("Label", popup->gameObject()->Find("Frame"));
  auto* text = fresh->AddComponent<host::ui::Text>();
  EXPECT_EQ(popup->ccLabel(), fresh);
  EXPECT_EQ(popup->ccLabelTransform(), &fresh->transform());
  EXPECT_EQ(popup->ccLabel_Text(), text);
}

}  // namespace
