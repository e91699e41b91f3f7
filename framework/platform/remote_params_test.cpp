// The remote-parameter request against a loopback configuration service.
#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/platform/nubo_application.h"
#include "framework/platform/testing/platform_test_support.h"
#include "host/log.h"

namespace {

using platform_testing::LoopbackServer;
using platform_testing::RecordingFacade;
using platform_testing::StartFacade;
using platform_testing::StepUntil;

// A configuration service whose replies the test scripts: each request takes
// the next reply (the last one repeats); status 0 drops the connection.
class ConfigService {
 public:
  struct Reply {
    int status;
    std::string body;
  };

  explicit ConfigService(std::vector<Reply> replies) : replies_(std::move(replies)) {
    server_.server().Get(R"(/api/game/v1/config/cloudconfig/(.*))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                           // The handler runs on a server thread while the test reads from its
                           // own, so one lock covers the record, the choice of reply and the
                           // counter.
                           std::lock_guard lock(mutex_);
                           targets_.push_back(request.target);
                           // With three replies, requests 0, 1 and 2 take their own and later ones
                           // take index 2. The list must not be empty, as size() - 1 would wrap
                           // around.
                           auto reply = replies_[std::min(served_, replies_.size() - 1)];
                           ++served_;
                           response.status = reply.status;
                           response.set_content(reply.body, "application/json");
                         });
    EXPECT_TRUE(server_.Start());
  }

  std::string Url() const { return server_.Url(); }
  // Returns a copy made under the lock, so the test can compare it while further requests are
  // recorded.
  std::vector<std::string> targets() {
    std::lock_guard lock(mutex_);
    return targets_;
  }
  std::size_t served() {
    std::lock_guard lock(mutex_);
    return served_;
  }

 private:
  LoopbackServer server_;
  std::mutex mutex_;
  std::vector<Reply> replies_;
  std::vector<std::string> targets_;
  std::size_t served_ = 0;
};

// Tallies the three outcome events of a request, so a test can wait for the first of any kind and
// then check which one came.
struct Counts {
  int completed = 0, failed = 0, error = 0;
  // The handlers capture this, so the Counts object must stay at its address for as long as the
  // app can raise events.
  void Watch(NuboApplication& app) {
    app.onGetRemoteParamsCompleted.Subscribe([this] { ++completed; });
    app.onGetRemoteParamsFailed.Subscribe([this] { ++failed; });
    app.onGetRemoteParamsError.Subscribe([this] { ++error; });
  }
  int total() const { return completed + failed + error; }
};

// Starts a facade whose events are watched from before its first request.
class WatchedFacade : public RecordingFacade {
 public:
  HOST_COMPONENT(WatchedFacade)
  void OnWake() override {
    if (counts) counts->Watch(*this);
    RecordingFacade::OnWake();
  }
  Counts* counts = nullptr;
};

// Needs a live engine, whose preferences take the tag. The pointer returned is borrowed: ownership
// goes to the game object with the unique_ptr.
WatchedFacade* Start(const std::string& url, Counts& counts, const std::string& tag = "en_gp") {
  host::Engine::Instance()->prefs().SetString("app_tag", tag);
  auto facade = std::make_unique<WatchedFacade>();
  facade->settings.configServiceUrl = url;
  facade->settings.identifier = "com.tiletown.game";
  // Settings and counts are filled in before AddComponent, so they are in place by the time OnWake
  // reads them.
  facade->counts = &counts;
  return static_cast<WatchedFacade*>(
      host::GameObject::Create("app")->AddComponent(std::move(facade)));
}

TEST(RemoteParams, SuccessParsesTypedValuesAndEncodesTheTag) {
  host::Engine engine;
  ConfigService service({{200, R"({"ads": false, "iap": true, "x": 7, "y": 2.5, "s": "text",
                                   "big": 3000000000, "cheating": "true"})"}});
  Counts counts;
  // The slash added to the address must not double up in the path. The tag holds characters that
  // would break the query if sent raw: the space, &, = and / become %20, %26, %3D and %2F, while
  // the dots stay.
  auto* app = Start(service.Url() + "/", counts, "cn vivo&x=1/..");
  ASSERT_TRUE(StepUntil(engine, [&] { return counts.total() > 0; }));
  EXPECT_EQ(counts.completed, 1);
  EXPECT_EQ(service.targets(),
            (std::vector<std::string>{"/api/game/v1/config/cloudconfig/"
                                      "com.tiletown.game?tag=cn%20vivo%26x%3D1%2F.."}));
  EXPECT_FALSE(app->CanAdsByRemote);
  EXPECT_TRUE(app->CanIapByRemote);
  EXPECT_EQ(app->GetRemoteInt("x", 0), 7);
  EXPECT_EQ(app->GetRemoteFloat("y", 0), 2.5f);
  EXPECT_EQ(app->GetRemoteString("s", ""), "text");
  // An assert and not an expect, because the next line dereferences the pointer.
  ASSERT_NE(app->GetRemoteOriginalJsonData(), nullptr);
  EXPECT_EQ((*app->GetRemoteOriginalJsonData())["s"], "text");

  // A value of another JSON type reads as missing.
  EXPECT_EQ(app->GetRemoteInt("y", 7), 7);          // a real number is no integer
  EXPECT_EQ(app->GetRemoteFloat("x", 1.5f), 1.5f);  // nor an integer a real number
  EXPECT_EQ(app->GetRemoteInt("big", 4), 4);        // beyond 32 bits
  EXPECT_EQ(app->GetRemoteBool("cheating", false), false);
  EXPECT_EQ(app->GetRemoteString("x", "d"), "d");
  EXPECT_EQ(app->GetRemoteBool("missing", true), true);

  // Nothing asks again after a success.
  engine.RunFor(10);
  // Ten seconds outlast the 2-second wait of a first retry, so a stray request would have had time
  // to show.
  EXPECT_EQ(service.served(), 1u);
  EXPECT_EQ(counts.completed, 1);
  EXPECT_FALSE(engine.quitRequested());
}

// Statuses 500 and 404 both count as failed, not as error, and each failure doubles the wait
// before the next request.
TEST(RemoteParams, TransportErrorsRetryAfterTwoThenFourSeconds) {
  host::Engine engine;
  ConfigService service({{500, "busy"}, {404, ""}, {200, R"({"iap": false})"}});
  Counts counts;
  host::LogCapture log;
  auto* app = Start(service.Url(), counts);
  ASSERT_TRUE(StepUntil(engine, [&] { return counts.failed == 1; }));
  // This is the wait after the one now running: the retry at hand waits 2 s, the one after it
  // would wait 4.
  EXPECT_EQ(app->nextRequestRemoteParamsTime(), 4);
  EXPECT_TRUE(
      log.Contains("failed to get cloud data com.tiletown.game?tag=en_gp, retry after 2 seconds"));
  EXPECT_TRUE(app->CanIapByRemote);

  // The retry waits its two seconds.
  engine.RunFor(1.9f);
  EXPECT_EQ(service.served(), 1u);
  // Together with the 1.9 s above this makes 2.1 s, just past the wait. The outcome still has to
  // be waited for, as the reply comes over a real connection.
  engine.RunFor(0.2f);
  ASSERT_TRUE(StepUntil(engine, [&] { return counts.failed == 2; }));
  EXPECT_EQ(service.served(), 2u);
  EXPECT_EQ(app->nextRequestRemoteParamsTime(), 8);
  EXPECT_TRUE(log.Contains("retry after 4 seconds"));

  // The same bracket around the second wait: 3.9 s falls short of 4, and 4.1 s is past it.
  engine.RunFor(3.9f);
  EXPECT_EQ(service.served(), 2u);
  engine.RunFor(0.2f);
  ASSERT_TRUE(StepUntil(engine, [&] { return counts.completed == 1; }));
  EXPECT_EQ(counts.failed, 2);
  EXPECT_EQ(counts.error, 0);
  // The third reply names iap alone, so ads keeps its default of true.
  EXPECT_FALSE(app->CanIapByRemote);
  EXPECT_TRUE(app->CanAdsByRemote);
}

// Without any reply there is no document: the raw data stays null and the getters hand back the
// caller's default.
TEST(RemoteParams, UnreachableServiceFailsAndDefaultsStay) {
  host::Engine engine;
  Counts counts;
  auto* app = Start(platform_testing::kNowhere, counts);
  ASSERT_TRUE(StepUntil(engine, [&] { return counts.failed == 1; }));
  EXPECT_EQ(app->GetRemoteOriginalJsonData(), nullptr);
  EXPECT_TRUE(app->GetRemoteBool("guide_lev1", true));
  EXPECT_EQ(app->GetRemoteInt("v1.0.0.0_interstitialAdCdTime_1", 50), 50);
}

// A reply with status 200 is not enough: a body that is broken, empty, not an object or nested too
// deep ends in the error event.
TEST(RemoteParams, BadDocumentsRaiseTheErrorEventAndKeepTheDefaults) {
  // Well-formed JSON, but 100000 arrays deep; it is expected to be refused like broken text, not
  // read or left to exhaust the stack.
  const std::string deep = "{\"ads\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (const std::string& body : {std::string("not json"), std::string("[1, 2]"),
                                  std::string("\"text\""), std::string(), deep}) {
    host::Engine engine;
    ConfigService service({{200, body}});
    Counts counts;
    host::LogCapture log;
    auto* app = Start(service.Url(), counts);
    // The message is cut to 40 characters because the nested body is over 200000 long.
    ASSERT_TRUE(StepUntil(engine, [&] { return counts.total() > 0; })) << body.substr(0, 40);
    EXPECT_EQ(counts.error, 1) << body.substr(0, 40);
    EXPECT_EQ(counts.completed, 0) << body.substr(0, 40);
    EXPECT_TRUE(log.ContainsError("cloud data parse error:")) << body.substr(0, 40);
    EXPECT_EQ(app->GetRemoteOriginalJsonData(), nullptr);
    EXPECT_TRUE(app->CanAdsByRemote);
    EXPECT_TRUE(app->CanIapByRemote);
    EXPECT_FALSE(engine.quitRequested());
    // The facade goes while the counts its handlers write to still exist. Locals end in reverse
    // order, so the engine, declared first, would outlive them.
    host::GameObject::DestroyImmediate(app->gameObject());
  }
}

// An exception from a subscriber of the completed event ends like a parse error: it is logged
// under the same text, the error event follows and the raw document is null again. Values already
// applied are not rolled back.
TEST(RemoteParams, AFailingSubscriberTurnsTheDocumentIntoAnError) {
  host::Engine engine;
  ConfigService service({{200, R"({"ads": false})"}});
  Counts counts;
  host::LogCapture log;
  auto* app = Start(service.Url(), counts);
  // Subscribing after Start relies on the outcome being raised while the engine steps, which
  // begins with StepUntil.
  app->onGetRemoteParamsCompleted.Subscribe([] { throw std::runtime_error("subscriber broke"); });
  ASSERT_TRUE(StepUntil(engine, [&] { return counts.error > 0; }));
  EXPECT_TRUE(log.ContainsError("cloud data parse error:subscriber broke"));
  EXPECT_EQ(app->GetRemoteOriginalJsonData(), nullptr);
  EXPECT_FALSE(app->CanAdsByRemote);  // set before the subscriber ran
}

// Only the JSON value false quits; the text "false", the number 0 and true let the game run on.
TEST(RemoteParams, GameRunFalseQuitsAfterTheEvent) {
  struct Case {
    const char* body;
    bool quits;
  };
  for (const Case& c :
       {Case{R"({"game_run": false, "ads": false})", true}, Case{R"({"game_run": "false"})", false},
        Case{R"({"game_run": 0})", false}, Case{R"({"game_run": true})", false}}) {
    host::Engine engine;
    ConfigService service({{200, c.body}});
    Counts counts;
    // Starts as true so that the check below fails if the handler never runs.
    bool quitAtEvent = true;
    auto* app = Start(service.Url(), counts);
    app->onGetRemoteParamsCompleted.Subscribe(
        [&] { quitAtEvent = host::Engine::Instance()->quitRequested(); });
    ASSERT_TRUE(StepUntil(engine, [&] { return counts.total() > 0; })) << c.body;
    EXPECT_EQ(engine.quitRequested(), c.quits) << c.body;
    // Even in the quitting case the request to quit must come after the subscribers have run.
    EXPECT_FALSE(quitAtEvent) << c.body;
    host::GameObject::DestroyImmediate(app->gameObject());
  }
}

// Destroying the facade must take its request out of the HTTP client and leave no event to be
// raised later.
TEST(RemoteParams, AFacadeDestroyedMidRequestCancelsIt) {
  host::Engine engine;
  LoopbackServer slow;
  // Atomic because a server thread counts while the test polls.
  std::atomic<int> requests{0};
  slow.server().Get(R"(/.*)", [&](const httplib::Request&, httplib::Response& response) {
    ++requests;
    // Holds the reply back long enough for the test to destroy the facade first.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    response.set_content("{}", "application/json");
  });
  ASSERT_TRUE(slow.Start());
  Counts counts;
  auto* app = Start(slow.Url(), counts);
  // Waits until the server has the request, so the destruction meets one under way and not one
  // still to be sent.
  ASSERT_TRUE(StepUntil(engine, [&] { return requests > 0; }));
  host::GameObject::DestroyImmediate(app->gameObject());
  EXPECT_EQ(engine.http().Pending(), 0u);
  // A few more frames give a late reply its chance to be delivered, which would raise the total
  // above 0.
  engine.RunFrames(5);
  EXPECT_EQ(counts.total(), 0);
}

}  // namespace
