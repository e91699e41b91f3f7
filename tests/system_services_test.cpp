// The clipboard, the browser and the error box behind the platform facade
// and the program.
#include <sstream>

#include <gtest/gtest.h>

#include "app/start_failure.h"
#include "app/system_links.h"
#include "framework/platform/nubo_application_imp.h"
#include "framework/ui/rich_text_hyperlink.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/system_services.h"

namespace {

using host::SystemServices;

TEST(SystemServicesUse, OnlyWebAddressesOpen) {
  struct Case {
    const char* url;
    bool web;
  } cases[] = {
      {"https://example.com/page?q=1", true},
      {"http://example.com", true},
      {"HTTPS://Example.com", true},
      {"https://user@example.com:8443/x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b.c", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nnext", false},
      {"  https://example.com", false},
      {"example.com", false},
      {"", false},
  };
  std::vector<std::string> opened;
  // The four handlers are, in order, clipboard write, clipboard read, browser and error box; an
  // empty one is left without a backend. This one holds a reference to opened, so Reset has to
  // come before that vector goes out of scope.
  SystemServices::Install({{},
                           {},
                           [&](const std::string& url) {
                             opened.push_back(url);
                             return true;
                           },
                           {}});
  for (const auto& c : cases) {
    EXPECT_EQ(SystemServices::IsWebAddress(c.url), c.web) << c.url;
    // The handler returns true for whatever it gets, so a false here can only come from the
    // address check made before it.
    EXPECT_EQ(SystemServices::OpenUrl(c.url), c.web) << c.url;
  }
  SystemServices::Reset();
  // The first four rows are the web ones; the other twelve were turned down before they reached
  // the handler.
  EXPECT_EQ(opened.size(), 4u) << "the browser sees only web addresses";
  // With no browser installed, opening a web address still succeeds and the address is kept for
  // lastOpenedUrl.
  EXPECT_TRUE(SystemServices::OpenUrl("https://example.org"));
  EXPECT_EQ(SystemServices::lastOpenedUrl(), "https://example.org");
}

TEST(SystemServicesUse, ClipboardWithAndWithoutABackend) {
  SystemServices::Reset();
  // Without a backend SystemServices keeps the text itself, so a copy can be read back within the
  // program.
  EXPECT_TRUE(SystemServices::SetClipboardText("copied 复制"));
  EXPECT_EQ(SystemServices::ClipboardText(), "copied 复制");
  std::string system;
  SystemServices::Install({[&](const std::string& t) {
                             system = t;
                             return true;
                           },
                           [&] { return system; },
                           {},
                           {}});
  // With a backend the text goes to it alone. The program's own copy stays as it was, which is why
  // the last check, after Reset, finds the earlier text and not this one.
  SystemServices::SetClipboardText("to the system");
  EXPECT_EQ(system, "to the system");
  EXPECT_EQ(SystemServices::ClipboardText(), "to the system");
  SystemServices::Reset();
  EXPECT_EQ(SystemServices::ClipboardText(), "copied 复制");
}

// The game's own uses: the desktop facade's clipboard and links in texts.
TEST(SystemServicesUse, TheFacadeAndTextLinksReachTheSystem) {
  std::string clipboard;
  std::vector<std::string> opened;
  SystemServices::Install({[&](const std::string& t) {
                             clipboard = t;
                             return true;
                           },
                           [&] { return clipboard; },
                           [&](const std::string& url) {
                             opened.push_back(url);
                             return true;
                           },
                           {}});
  host::Engine engine;
  // The facade is a component, so it needs a game object to live on, made here once the engine
  // exists.
  auto* facade = host::GameObject::Create("app")->AddComponent<NuboApplicationImp>();
  facade->WriteText2Pasteboard("invite code 42");
  EXPECT_EQ(clipboard, "invite code 42");

  // The opener is shared by all HyperlinkText objects, not set per link, so it is cleared again at
  // the end to keep it from reaching other tests.
  HyperlinkText::SetLinkOpener(std::make_shared<SystemLinkOpener>());
  HyperlinkText link;
  link.OnHyperlinkTextInfo("https://example.com/privacy");
  link.OnHyperlinkTextInfo("file:///etc/passwd");
  // Both links were followed, but the file address is stopped by the same web check as above, so
  // only the first arrives.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy"}));
  HyperlinkText::SetLinkOpener(nullptr);
  SystemServices::Reset();
}

// Without a window the error box is a log line; with one, the box gets the
// title and the message, and the start-up's failure reaches it after the
// terminal has the reason.
TEST(SystemServicesUse, TheErrorBoxIsShownInAWindowAndOnlyLoggedWithout) {
  SystemServices::Reset();
  {
    // The braces end this capture before the second half starts its own, so the line logged here
    // cannot show up in the later check.
    host::LogCapture log;
    // False means that no box was shown; the title and message are then logged as one line, joined
    // by a colon and a space.
    EXPECT_FALSE(SystemServices::ShowErrorBox("Tile Town cannot start", "TaskTemplate: record 2"));
    EXPECT_TRUE(log.Contains("Tile Town cannot start: TaskTemplate: record 2")) << "logged";
  }
  std::vector<std::pair<std::string, std::string>> boxes;
  std::ostringstream terminal;
  // The handler checks the order from inside: at the moment the box opens, terminal must already
  // hold the whole line with its "tiletown: " prefix and newline.
  SystemServices::Install({{}, {}, {}, [&](const std::string& title, const std::string& message) {
                             // The terminal has the reason before the box waits for the player.
                             EXPECT_EQ(terminal.str(), "tiletown: " + message + "\n");
                             boxes.emplace_back(title, message);
                             return true;
                           }});
  const std::string reason = "a config table is malformed: TaskTemplate: record 2, cell 3";
  host::LogCapture log;
  // The failure is reported through both the stream and the box, and the result is 1.
  EXPECT_EQ(ReportStartFailure(reason, terminal), 1);
  // Reset comes before the assertions because a failed ASSERT_EQ leaves the test at once, and the
  // handler refers to locals that end with it.
  SystemServices::Reset();
  // Exactly one box is required before boxes[0] is read, which would be out of range on an empty
  // list.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Tile Town cannot start");
  EXPECT_EQ(boxes[0].second, reason);
  EXPECT_FALSE(log.Contains("no window in this run")) << "a box was shown instead";
}

}  // namespace
