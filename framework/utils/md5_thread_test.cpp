/*
 * Runs asynchronous digests through a real host::Engine: requests go in through CryptUtils,
 * StepUntil steps the frames that deliver them, and WorkerObjects counts the requests still
 * pending. The tests cover several requests at once, a scene load while a digest is under way,
 * reading from a file, and an engine that ends early.
 */
#include "framework/utils/md5_thread.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

#include "framework/utils/crypt_utils.h"
#include "host/engine.h"
#include "host/scene.h"
#include "host/testing/test_support.h"

namespace {

// Goes through the roots of all scenes, so the count does not depend on which scene holds the kept
// objects. Those already marked for destruction are left out, even if the engine has not removed
// them yet.
int WorkerObjects(host::Engine& engine) {
  int n = 0;
  for (host::Scene* scene : engine.scenes().allScenes())
    for (auto& root : scene->roots())
      if (root->name() == "__MD5Thread__" && !root->pendingDestroy()) ++n;
  return n;
}

// Steps frames until done() or the limit; the worker runs on real time.
template <class Done>
bool StepUntil(host::Engine& engine, Done done, int limit = 2000) {
  // done() is checked before each step, so a condition already met costs no frame. Without the
  // sleep, the 2000 frames could pass before a large digest is ready.
  for (int i = 0; i < limit && !done(); ++i) {
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

TEST(Md5AsyncTest, EachRequestGetsItsOwnDigestOnTheMainThread) {
  host::Engine engine;
  const auto mainThread = std::this_thread::get_id();
  std::map<std::string, std::string> results;
  int offThread = 0;
  // 3 << 20 characters are 3 MiB, far more work than the other inputs, so digests can arrive in
  // another order than they were requested.
  const std::vector<std::string> inputs = {std::string(3 << 20, 'a'), "abc", "", "xyz"};
  for (const std::string& input : inputs) {
    CryptUtils::Md5Asyn(CryptUtils::Bytes(input.begin(), input.end()),
                        [&, input](const std::string& digest) {
                          if (std::this_thread::get_id() != mainThread) ++offThread;
                          results[input] = digest;
                        });
  }
  EXPECT_EQ(4, WorkerObjects(engine));
  EXPECT_TRUE(results.empty());  // nothing before a frame has run

  ASSERT_TRUE(StepUntil(engine, [&] { return results.size() == inputs.size(); }));
  EXPECT_EQ(0, offThread);
  for (const std::string& input : inputs) EXPECT_EQ(CryptUtils::Md5(input), results[input]);
  // The order in which the workers finish is not fixed, so the last value may belong to any of the
  // four inputs.
  const std::string last = CryptUtils::lastMd5Value();
  bool lastIsOne = false;
  for (const std::string& input : inputs) lastIsOne |= last == CryptUtils::Md5(input);
  EXPECT_TRUE(lastIsOne);

  engine.Step();
  EXPECT_EQ(0, WorkerObjects(engine));  // each object went after its hand-back
}

TEST(Md5AsyncTest, WorkerSurvivesASceneLoadAndRunsWithoutCallback) {
  host::Engine engine;
  engine.scenes().RegisterScene("A", host::Json{{"objects", host::Json::array()}});
  engine.scenes().RegisterScene("B", host::Json{{"objects", host::Json::array()}});
  engine.scenes().LoadAsync("A");
  engine.RunFrames(3);

  std::string digest;
  CryptUtils::Md5Asyn(CryptUtils::Bytes{'a', 'b', 'c'}, [&](const std::string& d) { digest = d; });
  CryptUtils::Md5Asyn(CryptUtils::Bytes{'q'}, nullptr);
  engine.scenes().LoadAsync("B");
  // The request without a callback reports nothing, so its end can only be seen by its object
  // going away.
  ASSERT_TRUE(StepUntil(engine, [&] { return !digest.empty() && WorkerObjects(engine) == 0; }));
  EXPECT_EQ("900150983CD24FB0D6963F7D28E17F72", digest);
}

TEST(Md5AsyncTest, FromFileReadsFirst) {
  host::testing::TempDir dir;
  const auto path = dir.path() / "data.bin";
  std::ofstream(path, std::ios::binary) << "abc";
  host::Engine engine;
  std::string digest;
  CryptUtils::Md5FromFileAsyn(path, [&](const std::string& d) { digest = d; });
  // With the file gone before any frame has run, a correct digest proves that the bytes were read
  // during the call. For the same reason the missing file below throws at once, in the caller.
  std::filesystem::remove(path);  // already read
  ASSERT_TRUE(StepUntil(engine, [&] { return !digest.empty(); }));
  EXPECT_EQ("900150983CD24FB0D6963F7D28E17F72", digest);
  EXPECT_THROW(CryptUtils::Md5FromFileAsyn(path, nullptr), std::filesystem::filesystem_error);
}

TEST(Md5AsyncTest, EngineEndingMidWayJoinsTheWorker) {
  bool called = false;
  {
    // The inner block ends the engine while 8 MiB may still be in work. The flag is declared
    // outside, so it can be read after the worker is joined; joining alone does not call back, as
    // delivery belongs to OnFrame.
    host::Engine engine;
    CryptUtils::Md5Asyn(CryptUtils::Bytes(8 << 20, 7), [&](const std::string&) { called = true; });
    engine.Step();  // the worker starts
  }
  EXPECT_FALSE(called);
}

}  // namespace
