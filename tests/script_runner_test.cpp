// Every script command run against an engine in the test process.
#include <chrono>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/object_search.h"
#include "app/script_runner.h"
#include "host/engine.h"
#include "host/net/http_client.h"
#include "host/testing/loopback_server.h"
#include "host/ui/image.h"
#include "host/ui/input.h"
#include "host/ui/pointer_event.h"
#include "host/ui/ui_test_fixture.h"

namespace {

namespace ui = host::ui;

// Reports its clicks to the engine's journal, as the game's analytics would.
class Clicker : public host::Component, public ui::PointerClickHandler {
 public:
  HOST_COMPONENT(Clicker)
  std::string tag;
  // The name and tag go out as event parameters, so a script can tell which button took a tap,
  // even between two buttons of the same name.
  void OnPointerClick(ui::PointerEvent&) override {
    host::Engine::Instance()->events().Emit("analytics", "clicked",
                                            {{"target", name()}, {"tag", tag}});
  }
};

// Reports the Q key.
class KeyWatcher : public host::Component {
 public:
  HOST_COMPONENT(KeyWatcher)
  void OnFrame() override {
    // This goes to the "native" log while Clicker writes to "analytics"; expect-event finds events
    // from both.
    if (ui::Input::GetKeyDown(ui::Key::Q))
      host::Engine::Instance()->events().Emit("native", "key_q");
  }
};

// Holds one engine with an empty active scene and a canvas. State in the engine, such as its frame
// count, prefs and objects, carries over from one Run to the next within a test, while the runner
// and its output start afresh.
class ScriptRun : public ::testing::Test {
 protected:
  using GameObject = host::GameObject;
  ScriptRun() {
    ui::RegisterUiComponents();
    engine_.scenes().RegisterScene("Play", host::Json::parse(R"({"objects": []})"));
    engine_.scenes().SetActiveScene(engine_.scenes().LoadAdditive("Play"));
    canvas_ = ui::testing::MakeCanvas();
  }

  // The position is the button's lower left corner, counted up from the bottom of the screen. A
  // button at {100, 1000} covers x 100 to 200 and y 1000 to 1100, so tests must space buttons by
  // at least 100 to keep them from overlapping.
  GameObject* Button(const std::string& name, host::GameObject* parent, host::Vec2 pos,
                     std::string tag = {}) {
    auto* image = ui::testing::MakeImage(name, parent, pos, {100, 100});
    image->gameObject()->AddComponent<Clicker>()->tag = std::move(tag);
    return image->gameObject();
  }

  // Runs a script with a new runner and returns its result code. The events in before_ are emitted
  // again on each call, once the runner exists, so the script's first expect-event can find them.
  int Run(const std::string& text) {
    // Drops the text of the previous run, so that a check on the output sees only the messages of
    // this one.
    output_.str({});
    ScriptHooks hooks;
    hooks.screenshot = screenshot_;
    ScriptRunner runner(engine_, hooks, output_);
    for (auto& e : before_) engine_.events().Emit("analytics", e.first, e.second);
    return runner.RunText(text);
  }

  host::Engine engine_;
  GameObject* canvas_ = nullptr;
  std::ostringstream output_;
  std::function<bool(const std::filesystem::path&, std::string&)> screenshot_;
  // Event names and parameters that Run emits before the script's first line, standing for what
  // the game logged earlier.
  std::vector<std::pair<std::string, host::Json>> before_;
};

TEST_F(ScriptRun, WaitAndFramesRunFrames) {
  auto start = engine_.frameCount();
  EXPECT_EQ(Run("frames 5\n"), ScriptRunner::kDone);
  EXPECT_EQ(engine_.frameCount(), start + 5);
  // Half a second at 60 frames a second is 30 frames; with the 5 before, the count stands at start
  // + 35, and the zero amounts below must leave it there.
  EXPECT_EQ(Run("wait 0.5\n"), ScriptRunner::kDone);
  EXPECT_EQ(engine_.frameCount(), start + 5 + 30);  // at 60 frames a second
  EXPECT_EQ(Run("wait 0\nframes 0\n"), ScriptRunner::kDone);
  EXPECT_EQ(engine_.frameCount(), start + 35);
}

// Starts a second request in the frame after the first one's reply, as a
// reply's handler would (the next ad after the launch).
class FollowUp : public host::Component {
 public:
  HOST_COMPONENT(FollowUp)
  std::string url;
  // Set by the first reply's handler and cleared before the request goes out, so one reply leads
  // to one follow-up. Between the two no request is open, which is the gap wait-network has to
  // bridge.
  bool due = false;
  int replies = 0;
  void OnFrame() override {
    if (!due) return;
    due = false;
    host::Engine::Instance()->http().Get(url, {}, [this](const host::HttpResponse&) { ++replies; });
  }
};

// If wait-network returned as soon as no request was open, it would stop between the first reply
// and the follow-up, with one reply counted instead of two.
TEST_F(ScriptRun, WaitNetworkRunsFramesUntilTheRepliesAndTheirFollowUpsAreIn) {
  using namespace std::chrono_literals;
  host::testing::LoopbackServer server;
  server.server().Get("/late", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(300ms);
    res.set_content("late", "text/plain");
  });
  // Slower than the 0.5 s limit used below, so the wait is sure to end by its limit and not by the
  // reply.
  server.server().Get("/never", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(2500ms);
    res.set_content("too late", "text/plain");
  });
  ASSERT_TRUE(server.Start());
  auto* follow = GameObject::Create("Follow")->AddComponent<FollowUp>();
  follow->url = server.Url("/late");
  // The handler only marks the follow-up as due; FollowUp sends it from OnFrame, so it goes out
  // only if the script keeps running frames after this reply.
  engine_.http().Get(server.Url("/late"), {}, [follow](const host::HttpResponse& r) {
    if (r.ok) follow->replies++, follow->due = true;
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run("wait-network 5\n"), ScriptRunner::kDone);
  EXPECT_EQ(follow->replies, 2);  // both replies, the second asked for after the first
  // The requests run one after the other at 300 ms each, so a shorter time would mean the second
  // was not waited for.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 600ms);
  EXPECT_EQ(output_.str(), "");

  // A reply slower than the limit: the script goes on and says so.
  const auto never = engine_.http().Get(server.Url("/never"), {}, nullptr);
  // Reaching the limit is reported but is no failure: the result is still kDone, and the line
  // after it runs.
  EXPECT_EQ(Run("wait-network 0.5\nframes 1\n"), ScriptRunner::kDone);
  EXPECT_EQ(output_.str(), "wait-network: after 0.5 s, open requests: 1\n");
  // Nothing open: it returns after a few frames.
  EXPECT_TRUE(engine_.http().Cancel(never));
  // The slow request has been cancelled by now; left open, it would hold up the next wait, which
  // names no limit of its own.
  const auto frames = engine_.frameCount();
  EXPECT_EQ(Run("wait-network\n"), ScriptRunner::kDone);
  // Some frames are allowed, since the command must look a little past the last reply for
  // follow-ups, but far fewer than waiting out a limit would take.
  EXPECT_LE(engine_.frameCount() - frames, 20);
}

// The two buttons share no area, so each tap reaches its own target. Each expect-event checks the
// name as well, as the first click would otherwise do for both.
TEST_F(ScriptRun, TapsByNameAndByPath) {
  Button("ButtonA", canvas_, {100, 1000});
  auto* panel = ui::testing::MakeRect("Panel", canvas_, {0, 0}, {720, 600});
  Button("ButtonB", panel, {300, 100});
  EXPECT_EQ(Run("tap ButtonA\n"
                "expect-event clicked target=ButtonA\n"
                "tap Canvas/Panel/ButtonB\n"
                "expect-event clicked target=ButtonB\n"),
            ScriptRunner::kDone)
      << output_.str();
}

// The deep "Same" and the hidden "Twin" are created first, so a search that went by creation order
// or went down each branch first would pick the wrong one.
TEST_F(ScriptRun, NameSearchSkipsInactiveObjectsInTheGamesOrder) {
  auto* group = ui::testing::MakeRect("Group", canvas_, {0, 0}, {720, 1280});
  Button("Same", group, {0, 0}, "deep");
  Button("Same", canvas_, {200, 200}, "direct");  // a direct child comes before a deeper one
  auto* hidden = Button("Twin", canvas_, {400, 400}, "hidden");
  hidden->SetActive(false);
  Button("Twin", canvas_, {400, 800}, "shown");
  EXPECT_EQ(FindActiveByName(engine_, "Same")->GetComponent<Clicker>()->tag, "direct");
  EXPECT_EQ(Run("tap Same\nexpect-event clicked tag=direct\n"
                "tap Twin\nexpect-event clicked tag=shown\n"
                "expect-active Canvas/Group/Same\n"),
            ScriptRunner::kDone)
      << output_.str();
  // A path skips an inactive object too and goes on to an active sibling of the same name.
  EXPECT_EQ(FindActiveByPath(engine_, "Canvas/Twin")->GetComponent<Clicker>()->tag, "shown");
  // An empty step in a path matches nothing; it is not skipped as a doubled slash would be in a
  // file path.
  EXPECT_EQ(FindActiveTarget(engine_, "Canvas//Twin"), nullptr);
  // Only the parent is switched off, yet the button below it no longer counts as active.
  group->SetActive(false);
  EXPECT_EQ(Run("expect-active Canvas/Group/Same\n"), ScriptRunner::kFailed);
}

// A tap has to arrive at the object it names. When another object takes it, the command fails and
// the message names that object.
TEST_F(ScriptRun, TapFailsWhenNothingIsThereOrSomethingCoversIt) {
  EXPECT_EQ(Run("frames 1\ntap Nowhere\n"), ScriptRunner::kFailed);
  EXPECT_NE(output_.str().find("line 2: tap Nowhere"), std::string::npos) << output_.str();
  EXPECT_NE(output_.str().find("no active object"), std::string::npos);

  Button("Covered", canvas_, {100, 100});
  ui::testing::MakeImage("Blocker", canvas_, {0, 0}, {720, 1280});  // drawn on top
  EXPECT_EQ(Run("tap Covered\n"), ScriptRunner::kFailed);
  EXPECT_NE(output_.str().find("reached 'Blocker'"), std::string::npos) << output_.str();
}

TEST_F(ScriptRun, TapAtCountsWindowPixelsFromTheTopLeft) {
  // The tap at window y 150 is screen y 1280 - 150 = 1130, the button's middle. The second one, at
  // window y 1000, is screen y 280, well below the button.
  Button("Corner", canvas_, {100, 1080});  // screen y 1080..1180: window y 100..200
  EXPECT_EQ(Run("tap-at 150 150\nexpect-event clicked target=Corner\n"), ScriptRunner::kDone)
      << output_.str();
  EXPECT_EQ(Run("tap-at 150 1000\nexpect-event clicked\n"), ScriptRunner::kFailed);
}

TEST_F(ScriptRun, KeysArePressedAndUnknownKeysAreMalformed) {
  canvas_->AddComponent<KeyWatcher>();
  EXPECT_EQ(Run("key q\nexpect-event key_q\n"), ScriptRunner::kDone) << output_.str();
  EXPECT_EQ(Run("key back\nkey escape\nkey Q\n"), ScriptRunner::kDone);
  auto frames = engine_.frameCount();
  // The bad key stands after a valid command on purpose: the whole script is checked before any of
  // it runs, so even the three frames do not happen.
  EXPECT_EQ(Run("frames 3\nkey nosuchkey\n"), ScriptRunner::kMalformed);
  EXPECT_EQ(engine_.frameCount(), frames) << "a malformed script runs nothing";
  EXPECT_NE(output_.str().find("line 2"), std::string::npos);
}

// Reports whether left Control is held at each frame.
class HoldWatcher : public host::Component {
 public:
  HOST_COMPONENT(HoldWatcher)
  void OnFrame() override { held.push_back(ui::Input::GetKey(ui::Key::LeftControl)); }
  // One entry a frame, in order, so its length also tells how many frames ran.
  std::vector<bool> held;
};

TEST_F(ScriptRun, HeldKeysStayDownUntilReleased) {
  auto* watcher = canvas_->AddComponent<HoldWatcher>();
  EXPECT_EQ(Run("key-down leftcontrol\nframes 3\nkey-up leftcontrol\nframes 1\n"),
            ScriptRunner::kDone)
      << output_.str();
  // The frames lines ask for four frames but six are recorded, so the key commands run frames of
  // their own: four with the key held, then two after its release.
  EXPECT_EQ(watcher->held, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_EQ(Run("key-down nosuchkey\n"), ScriptRunner::kMalformed);
  EXPECT_EQ(Run("key-up\n"), ScriptRunner::kMalformed);
}

TEST_F(ScriptRun, ClockMovesTheWallClockForward) {
  // A fixed clock does not move by itself, so the sum can be checked exactly: 1000000 + 3600 + 60
  // = 1003660. The amount is added with or without the plus sign.
  engine_.clock().SetFixed(1'000'000);
  EXPECT_EQ(Run("clock +3600\nclock 60\n"), ScriptRunner::kDone);
  EXPECT_EQ(engine_.clock().Now(), 1'003'660);
}

TEST_F(ScriptRun, ExpectScene) {
  EXPECT_EQ(Run("expect-scene Play\n"), ScriptRunner::kDone);
  EXPECT_EQ(Run("expect-scene Home\n"), ScriptRunner::kFailed);
  EXPECT_NE(output_.str().find("active scene 'Play'"), std::string::npos) << output_.str();
}

TEST_F(ScriptRun, ExpectEventMatchesParametersByValue) {
  // Run emits this event anew for each case, so no case uses up the event for the next.
  before_ = {{"zq_start_lev", {{"level", 3}, {"ratio", 0.5}, {"entry", "home"}, {"vip", true}}}};
  struct Case {
    std::string line;
    int result;
  } cases[] = {
      {"expect-event zq_start_lev", ScriptRunner::kDone},
      {"expect-event zq_start_lev level=3 entry=home", ScriptRunner::kDone},
      {"expect-event zq_start_lev level=3.0 ratio=0.5 vip=true", ScriptRunner::kDone},
      {"expect-event zq_start_lev level=4", ScriptRunner::kFailed},
      {"expect-event zq_start_lev entry=Home", ScriptRunner::kFailed},
      {"expect-event zq_start_lev missing=1", ScriptRunner::kFailed},
      {"expect-event zq_end_lev", ScriptRunner::kFailed},
  };
  // Numbers compare by value, so 3.0 matches the integer 3. Text must match in case, and a
  // parameter the event lacks is a failure.
  for (const auto& c : cases)
    EXPECT_EQ(Run(c.line + "\n"), c.result) << c.line << "\n" << output_.str();
  Run("expect-event zq_start_lev level=9\n");
  EXPECT_NE(output_.str().find("\"level\":3"), std::string::npos) << "what was found is shown";
}

TEST_F(ScriptRun, ExpectEventLooksOnlySinceThePreviousOne) {
  // Only one tick is emitted. The first line uses it up and the second, which looks only at what
  // came later, fails.
  before_ = {{"tick", host::Json::object()}};
  EXPECT_EQ(Run("expect-event tick\nexpect-event tick\n"), ScriptRunner::kFailed);
  EXPECT_NE(output_.str().find("line 2"), std::string::npos);
  before_.clear();
  // Events logged during the script count, up to the next expect-event.
  Button("ButtonA", canvas_, {100, 1000});
  // The two frames after the tap do not hide its click: what counts is the previous expect-event,
  // not the latest frame.
  EXPECT_EQ(Run("tap ButtonA\nframes 2\nexpect-event clicked\ntap ButtonA\nexpect-event clicked\n"),
            ScriptRunner::kDone);
}

TEST_F(ScriptRun, ExpectPrefReadsEachKind) {
  auto& prefs = engine_.prefs();
  prefs.SetInt("Levelv1", 7);
  // A quarter has an exact binary form, so the stored float equals the number in the script
  // without rounding.
  prefs.SetFloat("Volume", 0.25f);
  prefs.SetString("app_tag", "cn vivo");
  EXPECT_EQ(
      Run("expect-pref Levelv1 7\nexpect-pref Volume 0.25\nexpect-pref app_tag \"cn vivo\"\n"),
      ScriptRunner::kDone)
      << output_.str();
  EXPECT_EQ(Run("expect-pref Levelv1 8\n"), ScriptRunner::kFailed);
  EXPECT_NE(output_.str().find("int 7"), std::string::npos);
  // Stricter than expect-event, where 3.0 matches an integer 3.
  EXPECT_EQ(Run("expect-pref Levelv1 7.0\n"), ScriptRunner::kFailed) << "an int is a whole number";
  // A key that was never set does not pass as zero.
  EXPECT_EQ(Run("expect-pref Nothing 0\n"), ScriptRunner::kFailed);
  EXPECT_NE(output_.str().find("not set"), std::string::npos);
}

TEST_F(ScriptRun, QuitEndsTheScript) {
  // The second line would fail if it ran, so kDone shows that quit stops the script there.
  EXPECT_EQ(Run("quit\nexpect-scene Nowhere\n"), ScriptRunner::kDone);
  EXPECT_TRUE(engine_.quitRequested());
}

TEST_F(ScriptRun, AGameThatQuitsFirstFailsTheRestOfTheScript) {
  // The quit comes from the game and not from a script line, so the commands left over count as
  // failed and not as done.
  engine_.Quit();
  EXPECT_EQ(Run("frames 1\n"), ScriptRunner::kFailed);
  EXPECT_NE(output_.str().find("the game quit"), std::string::npos);
}

TEST_F(ScriptRun, ScreenshotsGoThroughTheHook) {
  // screenshot_ is still empty here, so the runner gets a hook that cannot be called and must
  // report a failure.
  EXPECT_EQ(Run("screenshot a.png\n"), ScriptRunner::kFailed) << "no hook, no screenshot";
  std::vector<std::string> taken;
  // Stands in for the real capture: it records each path it is given, and for bad.png returns
  // false with a reason, which must reach the script's output.
  screenshot_ = [&](const std::filesystem::path& file, std::string& error) {
    taken.push_back(file.string());
    if (file == "bad.png") {
      error = "disk full";
      return false;
    }
    return true;
  };
  EXPECT_EQ(Run("screenshot out/a.png\n"), ScriptRunner::kDone);
  EXPECT_EQ(Run("screenshot bad.png\n"), ScriptRunner::kFailed);
  EXPECT_NE(output_.str().find("disk full"), std::string::npos);
  EXPECT_EQ(taken, (std::vector<std::string>{"out/a.png", "bad.png"}));
}

TEST_F(ScriptRun, UnreadableScriptIsMalformed) {
  // The runner is made directly because Run takes only a script's text. A file that cannot be read
  // gives the same code as a script that cannot be parsed.
  ScriptRunner runner(engine_, {}, output_);
  EXPECT_EQ(runner.RunFile("/nonexistent/script.txt"), ScriptRunner::kMalformed);
}

}  // namespace
