/*
 * Exercises the preference store at three levels: values in memory, the files on disk, and the
 * engine that decides when to save. A save of changed values leaves two generations, the new file
 * and the previous one as .bak, and loading falls back to the second when the first is damaged.
 * Several cases save in an inner scope and then open a fresh store on the same path, so they check
 * what reached the disk and not what memory still held. Disk failures are staged by putting a
 * folder where the store wants to write or rename a file.
 */
#include "host/prefs.h"

#include <fstream>
#include <limits>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/engine.h"
#include "host/event_log.h"
#include "host/log.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

using testing::TempDir;

// Must match the suffix the store itself uses. The result can be opened as a Prefs file of its
// own, which is how the tests look inside a backup.
std::filesystem::path BackupOfForTest(const std::filesystem::path& file) {
  return file.string() + ".bak";
}

// Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Prefs, TypedValuesSurviveAReload) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    // The store lives only in this block; the one opened after it has to get everything from the
    // file.
    Prefs p(file);
    p.SetInt("GoldNumberv1", 250);
    p.SetFloat("volume", 0.5f);
    p.SetFloat("whole", 2.0f);
    p.SetString("NpcInfov1", R"([{"Id":"Player01001"}])");
    EXPECT_TRUE(p.Save());
  }
  Prefs p(file);
  EXPECT_EQ(p.GetInt("GoldNumberv1"), 250);
  EXPECT_EQ(p.GetFloat("volume"), 0.5f);
  EXPECT_EQ(p.GetFloat("whole"), 2.0f);  // a float stays a float
  EXPECT_EQ(p.GetInt("whole", -1), -1);  // and is not an int
  EXPECT_EQ(p.GetString("NpcInfov1"), R"([{"Id":"Player01001"}])");
  EXPECT_EQ(p.GetString("GoldNumberv1", "none"), "none");
  EXPECT_EQ(p.GetInt("absent", 7), 7);
  p.DeleteKey("volume");
  EXPECT_FALSE(p.HasKey("volume"));
  p.DeleteAll();
  EXPECT_TRUE(p.values().empty());
}

TEST(Prefs, CorruptOrTruncatedFileFallsBackToTheLastGoodCopy) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    Prefs p(file);
    p.SetInt("a", 1);
    p.Save();
    p.SetInt("a", 2);
    p.Save();  // the first good file becomes the backup
  }
  // Cut-off JSON, an empty file, plain garbage, valid JSON that is not an object, and nesting far
  // too deep all have to count as damage.
  for (std::string damage :
       {std::string("{\"a\": 3, \"b\""), std::string(""), std::string("\x01\x02garbage"),
        std::string("[1,2]"),
        "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"}) {
    // The temporary stream closes at the end of the statement, so the damage is on disk before the
    // store opens the file.
    std::ofstream(file, std::ios::binary) << damage;
    LogCapture log;
    Prefs p(file);
    EXPECT_TRUE(log.ContainsError("preferences file is corrupt")) << damage.substr(0, 40);
    // 1 and not 2: the second save moved the older generation into the backup, and the damage hit
    // the file that held 2.
    EXPECT_EQ(p.GetInt("a"), 1) << damage.substr(0, 40);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(Prefs(file).GetInt("a"), 1);
    // Put the two-generation state back for the next case.
    Prefs again(file);
    // Saving 2 over the file that holds 1 makes 1 the backup again, which the next damage case
    // expects to fall back to.
    again.SetInt("a", 2);
    again.Save();
  }
}

TEST(Prefs, NoGoodCopyAtAllStartsEmpty) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  std::ofstream(file) << "not json";
  LogCapture log;
  Prefs p(file);
  EXPECT_TRUE(p.values().empty());
  EXPECT_TRUE(log.ContainsError("no good backup"));
}

TEST(Prefs, AWriteKilledHalfwayLeavesThePreviousFile) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    Prefs p(file);
    p.SetInt("LifeCountv1", 5);
    p.Save();
  }
  // A process killed while writing leaves only its temporary file behind.
  std::ofstream(file.string() + ".tmp") << "{\"LifeCountv1\": 4, \"Gold";
  // Loading must ignore the leftover: taking it would give 4 or a parse error instead of 5. The
  // save below must also succeed with that stale file in the way.
  Prefs p(file);
  EXPECT_EQ(p.GetInt("LifeCountv1"), 5);
  p.SetInt("LifeCountv1", 4);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(Prefs(file).GetInt("LifeCountv1"), 4);
}

TEST(Prefs, EngineFlushesAtTheEndOfAChangingFrameAndOnFocusLoss) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  EngineOptions options;
  options.dataDir = dir.path();
  Engine engine(options);
  engine.prefs().SetInt("x", 1);
  // Setting a value only changes memory; the file first appears when the frame ends.
  EXPECT_FALSE(std::filesystem::exists(file));
  engine.Step();
  EXPECT_EQ(Prefs(file).GetInt("x"), 1);
  engine.prefs().SetInt("x", 2);
  // No Step runs between this change and the check, so the focus loss itself has to write the 2.
  engine.SetFocus(false);
  EXPECT_EQ(Prefs(file).GetInt("x"), 2);
  std::string before = ReadAll(file);
  engine.Step();  // nothing changed: nothing written
  EXPECT_EQ(ReadAll(file), before);
}

TEST(Prefs, EngineJournalsWritesAndSceneLoads) {
  Engine engine;
  std::vector<std::string> seen;
  // The listener holds a reference to seen, and the id is what Unlisten needs to stop it before
  // the last write.
  int id = engine.events().Listen(
      [&](const HostEvent& e) { seen.push_back(e.kind + " " + e.name + " " + e.params.dump()); });
  engine.prefs().SetInt("GoldNumberv1", 5);
  engine.prefs().SetString("s", "x");
  // Registering a scene adds no entry to the expected journal; loading it does.
  engine.scenes().RegisterScene("S", Json::parse(R"({"objects": []})"));
  engine.scenes().LoadAdditive("S");
  engine.events().Unlisten(id);
  // Comes after Unlisten, so it must be missing from the list below.
  engine.prefs().SetInt("quiet", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{R"(pref GoldNumberv1 {"value":5})",
                                            R"(pref s {"value":"x"})", "scene S {}"}));
}

TEST(Prefs, WritesAreReported) {
  Prefs p;
  std::vector<std::string> keys;
  p.onWrite = [&](const std::string& k, const Prefs::Value&) { keys.push_back(k); };
  p.SetInt("a", 1);
  p.SetString("b", "x");
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  // A store without a file has nothing to write, yet Save reports success and clears the dirty
  // flag.
  EXPECT_TRUE(p.Save());  // memory only
  EXPECT_FALSE(p.dirty());
}

TEST(Prefs, UnchangedValuesWriteNothing) {
  Prefs p;
  std::vector<std::string> keys;
  p.onWrite = [&](const std::string& k, const Prefs::Value&) { keys.push_back(k); };
  p.SetInt("a", 1);
  p.SetFloat("f", 0.5f);
  p.SetString("s", "x");
  EXPECT_TRUE(p.Save());
  // Repeating the stored values, or deleting a key that is not there, must neither mark the store
  // dirty nor call onWrite. Otherwise a game that sets the same value each frame would cause a
  // disk write each frame.
  p.SetInt("a", 1);
  p.SetFloat("f", 0.5f);
  p.SetString("s", "x");
  p.DeleteKey("absent");
  EXPECT_FALSE(p.dirty());
  p.SetString("a", "1");  // same key, other kind: a change
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "f", "s", "a"}));
}

// Text from outside (a native reply, the command line) that is not UTF-8.
TEST(Prefs, TextThatIsNotUtf8IsStoredWithItsBadBytesReplaced) {
  struct Case {
    std::string in, stored;
  };
  // A replacement character is EF BF BD. Bytes are replaced one at a time where they cannot form a
  // character: C3 28 keeps its 28 as "(", while the three surrogate bytes become three
  // replacements.
  const Case cases[] = {
      {"cn_\xff", "cn_\xEF\xBF\xBD"},
      {"\xC3\x28", "\xEF\xBF\xBD("},                             // a lead byte without its follower
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong "/"
      {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},  // good text stays
  };
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  LogCapture log;
  {
    Prefs p(file);
    for (std::size_t i = 0; i < std::size(cases); ++i)
      p.SetString("k" + std::to_string(i), cases[i].in);
    EXPECT_TRUE(p.Save());
  }
  Prefs p(file);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(p.GetString("k" + std::to_string(i)), cases[i].stored) << i;
  // Four of the five texts are bad, but the log may mention it only once, counting the reload as
  // well.
  int told = 0;
  for (auto& line : log.Lines()) told += line.text.find("not UTF-8") != std::string::npos;
  EXPECT_EQ(told, 1);
}

TEST(Prefs, NonFiniteFloatsAreRefusedAtTheWrite) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  LogCapture log;
  {
    Prefs p(file);
    p.SetInt("Levelv1", 42);
    p.SetFloat("volume", 0.5f);
    // JSON has no infinity or NaN, and nlohmann writes them as null, which loading drops. Refusing
    // them in SetFloat keeps the earlier 0.5 instead of losing the key at the next start.
    for (float bad :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
      p.SetFloat("volume", bad);
      EXPECT_EQ(p.GetFloat("volume"), 0.5f);
    }
    EXPECT_TRUE(log.ContainsError("volume: a value that is not a finite number"));
    EXPECT_TRUE(p.Save());
    p.SetInt("Levelv1", 43);
    EXPECT_TRUE(p.Save());
  }
  Prefs p(file);
  EXPECT_EQ(p.GetInt("Levelv1"), 43);
  EXPECT_EQ(p.GetFloat("volume"), 0.5f);
  // The second save turned the first file into the backup, so reading 42 there shows that the
  // first save was also a loadable file.
  EXPECT_EQ(Prefs(BackupOfForTest(file)).GetInt("Levelv1"), 42);
}

// Files written by an older build or edited by hand: one value the store
// cannot hold is dropped, the rest of the save stays.
TEST(Prefs, OneBadValueIsDroppedNotTheWholeFile) {
  struct Case {
    const char* value;
    std::optional<Prefs::Value> read;  // nothing: dropped
  };
  // Whole numbers outside the int range are clamped to its nearest end, so 3000000000 reads as
  // 2147483647. A fraction past the float range has no such fallback and is dropped, as are null,
  // booleans, arrays and objects.
  const Case cases[] = {
      {"null", std::nullopt},
      {"1e39", std::nullopt},  // past float range
      {"-1e300", std::nullopt},
      {"[1,2]", std::nullopt},
      {"{\"a\":1}", std::nullopt},
      {"true", std::nullopt},
      {"3000000000", Prefs::Value(std::numeric_limits<int>::max())},
      {"-3000000000", Prefs::Value(std::numeric_limits<int>::min())},
      {"18446744073709551615", Prefs::Value(std::numeric_limits<int>::max())},
      {"-9223372036854775808", Prefs::Value(std::numeric_limits<int>::min())},
      {"2147483647", Prefs::Value(2147483647)},
      {"1.5", Prefs::Value(1.5f)},
  };
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  for (auto& c : cases) {
    // The tested value sits between two good ones, so losing what comes before or after it would
    // show.
    std::ofstream(file, std::ios::binary)
        << R"({"Levelv1": 42, "x": )" << c.value << R"(, "GoldNumberv1": 924})";
    LogCapture log;
    Prefs p(file);
    EXPECT_EQ(p.GetInt("Levelv1"), 42) << c.value;
    EXPECT_EQ(p.GetInt("GoldNumberv1"), 924) << c.value;
    EXPECT_FALSE(log.Contains("corrupt")) << c.value;
    if (c.read) {
      ASSERT_TRUE(p.HasKey("x")) << c.value;
      EXPECT_EQ(p.values().at("x"), *c.read) << c.value;
    } else {
      EXPECT_FALSE(p.HasKey("x")) << c.value;
      EXPECT_TRUE(log.ContainsError("preference x = ")) << c.value;
    }
  }
}

// With the damaged file stuck in place (it cannot be moved aside, as in a
// read-only folder) the good backup must survive every later save.
TEST(Prefs, ADamagedFileNeverReplacesTheBackup) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    Prefs p(file);
    p.SetInt("Levelv1", 42);
    p.Save();
    p.SetInt("Levelv1", 43);
    p.Save();
  }
  std::ofstream(file, std::ios::binary) << "{\"Levelv1\": 4";
  // A folder in the way makes the rename aside fail.
  std::filesystem::create_directories(file.string() + ".corrupt/x");
  // Neither the rename nor the save can succeed, so each run meets the same damaged file again and
  // has only the backup to load from.
  for (int run = 0; run < 3; ++run) {
    LogCapture log;
    Prefs p(file);
    EXPECT_EQ(p.GetInt("Levelv1"), 42) << run;
    EXPECT_TRUE(log.ContainsError("cannot move the damaged preferences aside")) << run;
    // The write of the new file fails too (a folder in place of its temporary file).
    std::filesystem::create_directories(file.string() + ".tmp/x");
    p.SetInt("GoldNumberv1", 1);
    // The danger is here: a save that first copied the current file to the backup would overwrite
    // the 42 with the cut-off text, and then fail to write a new file.
    EXPECT_FALSE(p.Save());
    std::filesystem::remove_all(file.string() + ".tmp");
    EXPECT_EQ(Prefs(BackupOfForTest(file)).GetInt("Levelv1"), 42) << run;
  }
}

TEST(Prefs, AFailedBackupWriteLeavesTheOldBackupWhole) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  Prefs p(file);
  p.SetInt("Levelv1", 1);
  p.Save();
  p.SetInt("Levelv1", 2);
  p.Save();                                                           // backup holds 1
  std::filesystem::create_directories(file.string() + ".bak.tmp/x");  // as a full disk would
  p.SetInt("Levelv1", 3);
  LogCapture log;
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(log.Contains("cannot keep the preferences backup"));
  // A completed backup would hold 2 by now. The 1 shows that the old backup was neither replaced
  // nor emptied, and the failure did not stop the main file from getting 3.
  EXPECT_EQ(Prefs(BackupOfForTest(file)).GetInt("Levelv1"), 1);
  EXPECT_EQ(Prefs(file).GetInt("Levelv1"), 3);
}

TEST(Prefs, AFailingSaveIsReportedOnceAndRetriedLater) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  double now = 100;
  Prefs p(file);
  // The store reads time through this clock, so the test can pass 40 seconds by adding to now,
  // without waiting.
  p.clock = [&] { return now; };
  std::vector<std::string> reports;
  p.onSaveFailure = [&](const std::string& reason) { reports.push_back(reason); };
  std::filesystem::create_directories(file.string() + ".tmp/x");
  LogCapture log;
  std::vector<double> attempts;
  for (int frame = 0; frame < 60 * 40; ++frame) {  // 40 s of frames
    p.SetInt("frame", frame);
    std::size_t before = reports.size();
    EXPECT_FALSE(p.Save());
    // Save returns false both when the disk fails and when the retry delay holds it back. Only a
    // real attempt adds a report, so a longer list marks the attempt times.
    if (reports.size() > before) attempts.push_back(now - 100);
    now += 1.0 / 60;
  }
  // 0, 1, 3, 7, 15, 31 s: each delay twice the one before.
  ASSERT_EQ(attempts.size(), 6u);
  // The expected gaps are 1, 2, 4, 8 and 16 s. A retry happens on the first frame after its delay,
  // up to 1/60 s late, hence the tolerance of 0.02.
  for (std::size_t i = 1; i < attempts.size(); ++i)
    EXPECT_NEAR(attempts[i] - attempts[i - 1], 1 << (i - 1), 0.02) << i;
  // Six attempts were reported through the callback, but the log gets a single error line, so both
  // texts checked below have to be in that line.
  int errors = 0;
  for (auto& line : log.Lines()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.ContainsError("cannot save preferences to " + file.string()));
  EXPECT_TRUE(log.ContainsError("progress is not being saved"));
  EXPECT_TRUE(p.saveFailing());
  EXPECT_NE(reports.front().find("prefs.json.tmp"), std::string::npos);

  std::filesystem::remove_all(file.string() + ".tmp");
  // The next retry was due 32 s after the one at 31 s; moving from 40 s to 100 s passes it.
  now += 60;
  EXPECT_TRUE(p.Save());
  EXPECT_FALSE(p.saveFailing());
  // An empty reason tells the listener that saving works again.
  EXPECT_EQ(reports.back(), "");
  EXPECT_TRUE(log.Contains("preferences saved again"));
  EXPECT_EQ(Prefs(file).GetInt("frame"), 60 * 40 - 1);
}

// A save that failed moments before must not stop the last chances to
// keep progress: quitting and losing focus try the disk again at once.
TEST(Prefs, QuitAndFocusLossSaveEvenInsideTheRetryDelay) {
  for (bool quit : {false, true}) {
    TempDir dir;
    auto file = dir.path() / "prefs.json";
    EngineOptions options;
    options.dataDir = dir.path();
    Engine engine(options);
    // With time standing still, any save that respects the delay stays blocked for the rest of the
    // test, so only one that bypasses it can succeed.
    engine.prefs().clock = [] { return 100.0; };  // the retry delay never passes
    std::filesystem::create_directories(file.string() + ".tmp/x");
    engine.prefs().SetInt("Levelv1", 7);
    // The first failure starts the delay that the following steps depend on.
    engine.Step();
    ASSERT_TRUE(engine.prefs().saveFailing());
    std::filesystem::remove_all(file.string() + ".tmp");  // the disk is back
    engine.prefs().SetInt("Levelv1", 8);
    engine.Step();
    ASSERT_TRUE(engine.prefs().saveFailing()) << "an ordinary save waits for the delay";
    if (quit)
      engine.Shutdown();
    else
      engine.SetFocus(false);
    EXPECT_FALSE(engine.prefs().saveFailing()) << quit;
    EXPECT_EQ(Prefs(file).GetInt("Levelv1"), 8) << quit;
  }
}

}  // namespace
}  // namespace host
