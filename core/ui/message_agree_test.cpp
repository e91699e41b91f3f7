/*
 * Opens agreement dialogs under a test canvas, taps their buttons by node name and checks three
 * things: how often each continuation ran, what the preference store holds and which dialogs are
 * left. Each test opens its dialogs through Create, so the stored value decides whether one
 * appears. The last test swaps in a small template to look at localization alone.
 */
#include "core/ui/message_agree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app/testing/core_test_support.h"
#include "core/config/string_template.h"
#include "host/ui/text.h"
#include "host/ui/ui_driver.h"
#include "host/ui/ui_test_fixture.h"

namespace {

class MessageAgreeTest : public core_testing::CoreRun {
 protected:
  // The canvas gets one frame before a dialog is opened on it.
  MessageAgreeTest() {
    StartApp();
    canvas = host::ui::testing::MakeCanvas();
    engine().Step();
  }

  // Opens a dialog whose continuation counts into runs.
  void Open(int& runs, const std::string& text = "Terms") {
    // The counter is captured by reference, so it must outlive the dialog that may still call
    // back.
    MessageAgree::Create(text, &canvas->transform(), [&runs] { ++runs; });
  }
  // The argument true takes in switched-off objects as well, so a dialog that was merely hidden
  // would still be counted.
  std::vector<MessageAgree*> Dialogs() const {
    return canvas->GetComponentsInChildren<MessageAgree>(true);
  }
  bool Tap(MessageAgree* dialog, const char* button) {
    return host::ui::TapObject(engine(), dialog->gameObject()->Find(button));
  }

  host::GameObject* canvas = nullptr;
};

TEST_F(MessageAgreeTest, StoredAgreementRunsTheContinuationAtOnce) {
  struct Case {
    int stored;
    bool shows;
  };
  // The value 2 shows that the stored number is compared with 1 and not just tested for being
  // non-zero.
  for (auto c : {Case{1, false}, Case{2, true}, Case{0, true}}) {
    SCOPED_TRACE(c.stored);
    // A case that shows a dialog leaves it open, so it is destroyed and a step run before the next
    // count; otherwise the case for 0 would find the dialog of the case for 2 as well.
    for (auto* d : Dialogs()) host::GameObject::Destroy(d->gameObject());
    engine().Step();
    engine().prefs().SetInt(MessageAgree::kAgreedKey, c.stored);
    int runs = 0;
    Open(runs);
    EXPECT_EQ(MessageAgree::agreed(), !c.shows);
    EXPECT_EQ(runs, c.shows ? 0 : 1);
    EXPECT_EQ(Dialogs().size(), c.shows ? 1u : 0u);
  }
}

TEST_F(MessageAgreeTest, EachConfirmRunsOnlyItsOwnContinuationAndIsRemembered) {
  // Separate counters show which dialog's continuation ran. Both dialogs open because nothing is
  // stored yet.
  int first = 0;
  int second = 0;
  Open(first);
  Open(second);
  auto dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  // The newer dialog lies on top.
  ASSERT_TRUE(Tap(dialogs[1], "confirm"));
  engine().Step();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(engine().prefs().GetInt(MessageAgree::kAgreedKey, 0), 1);
  EXPECT_TRUE(MessageAgree::agreed());

  // The stored agreement does not close a dialog that is already open: the older one stays until
  // its own confirm, and its continuation still runs then.
  ASSERT_TRUE(Tap(Dialogs()[0], "confirm"));
  engine().Step();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(Dialogs().empty());

  // From now on no dialog shows.
  int later = 0;
  Open(later);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(MessageAgreeTest, TheContentGrowsWithTheTextSoItScrolls) {
  int runs = 0;
  std::string text;
  // Eighty lines make the text taller than the viewport, and the link at the end must be
  // recognised as exactly one link while text() still returns the raw markup.
  for (int i = 0; i < 80; ++i) text += "Line " + std::to_string(i) + "\n";
  text += "<a href=https://example.com/privacy>Privacy</a>";
  Open(runs, text);
  auto* dialog = Dialogs().at(0);
  auto* label = dialog->ccText_HyperlinkText();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), text);
  EXPECT_EQ(label->m_HrefInfos.size(), 1u);
  const float height = dialog->ccContent_RectTransform()->size().y;
  EXPECT_NEAR(height, label->preferredHeight() + 100, 1e-3);
  // Content taller than the viewport is what gives the scroll view something to scroll.
  EXPECT_GT(height, dialog->ccViewport_RectTransform()->rect().height);
}

TEST_F(MessageAgreeTest, DisagreeingQuitsWithoutAgreeing) {
  int runs = 0;
  Open(runs);
  ASSERT_TRUE(Tap(Dialogs().at(0), "disagree"));
  // The quit is only a request the test can read, so the remaining checks can still show that
  // nothing was run or stored.
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(MessageAgree::agreed());
}

TEST_F(MessageAgreeTest, TextsNamedByAKeyAreLocalizedSwitchedOffOnesToo) {
  // Builds a template node with one Text that starts as "raw", so a text left alone can be told
  // from a localized one.
  auto text = [](const char* node) {
    return host::Json{{"name", node}, {"components", {{{"type", "Text"}, {"text", "raw"}}}}};
  };
  // This template has no Content, Text or buttons, so fitting the content ends in a log line and
  // no button is connected; the dialog still opens with its texts localized. The "Off" node checks
  // that texts under a switched-off parent are reached too.
  ServeTemplate(MessageAgree::kTemplate,
                host::Json{{"name", "MessageAgree"},
                           {"children",
                            {text("@4001"),
                             text("@no-such-key"),
                             {{"name", "Off"}, {"active", false}, {"children", {text("@3019")}}},
                             text("Label")}}});
  int runs = 0;
  Open(runs);
  auto* dialog = Dialogs().at(0)->gameObject();
  auto textOf = [&](const char* path) {
    return dialog->Find(path)->GetComponent<host::ui::Text>()->text();
  };
  EXPECT_EQ(textOf("@4001"), StringTemplate::Tem("@4001")->text);
  // A key that is not in the table shows the node's name, not "raw" and not an empty text.
  EXPECT_EQ(textOf("@no-such-key"), "@no-such-key");
  EXPECT_EQ(textOf("Off/@3019"), StringTemplate::Tem("@3019")->text);
  EXPECT_EQ(textOf("Label"), "raw");
}

}  // namespace
