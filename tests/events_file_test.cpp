// The events file: one JSON object a line for each journal entry.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/events_file.h"
#include "core/ui/ui_panel.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/testing/test_support.h"

namespace {

// These tests check that the engine's journal reaches disk as valid JSON, one object a line. Most
// open an EventsFile on engine.events(), make the engine do something, and read the file back with
// ReadLines while it is still open. ReadLines opens the file anew on each call, so it sees only
// what has been flushed, and a malformed line throws and fails the test. Parsing keeps the order
// of keys, so a line can be compared as text.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::ordered_json> out;
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}

TEST(EventsFileWrite, WritesEachEventAsOneLineAsItHappens) {
  host::testing::TempDir dir;
  host::Engine engine;
  EventsFile file;
  // Nothing in the test makes "sub", so Open has to create it.
  auto path = dir.path() / "sub" / "events.jsonl";
  ASSERT_TRUE(file.Open(engine.events(), path)) << file.error();
  // One step before the first event puts it in frame 1, the number the expected line spells out.
  engine.Step();
  engine.events().Emit("analytics", "zq_start_lev", {{"play_lev", 3}, {"ABT", "v1.0.0.1"}});
  // The test emits nothing for this write: the preferences journal it themselves, which gives the
  // second of the three lines.
  engine.prefs().SetInt("GoldNumberv1", 250);
  engine.events().Emit("sound", "1003");
  // Flushed at once: the file is whole while the run goes on.
  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  // The time is copied from the line itself; the rest, key order included, must match to the
  // letter.
  EXPECT_EQ(
      lines[0].dump(),
      R"({"frame":1,"time":)" + lines[0]["time"].dump() +
          R"(,"kind":"analytics","name":"zq_start_lev","params":{"play_lev":3,"ABT":"v1.0.0.1"}})");
  EXPECT_EQ(lines[1]["kind"], "pref");
  EXPECT_EQ(lines[1]["name"], "GoldNumberv1");
  EXPECT_EQ(lines[1]["params"]["value"], 250);
  EXPECT_EQ(lines[2]["params"], nlohmann::ordered_json::object());
  file.Close();
  engine.events().Emit("sound", "1004");
  EXPECT_EQ(ReadLines(path).size(), 3u) << "nothing after Close";
}

TEST(EventsFileWrite, OddParametersAndTextStayValidJson) {
  host::HostEvent e;
  e.kind = "native";
  // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on it by default. Only the
  // readable start of the name is checked, not what becomes of the byte.
  e.name = std::string("bad\xff utf8");
  e.params = 5;
  auto j = nlohmann::ordered_json::parse(EventsFile::Line(e));
  EXPECT_EQ(j["params"]["value"], 5);
  EXPECT_EQ(j["name"].get<std::string>().find("bad"), 0u);
}

// A popup of the game's popup base.
class UIProbe : public UIPanel {
 public:
  HOST_COMPONENT(UIProbe)
};

TEST(EventsFileWrite, PopupsShownAndHiddenByThePopupBaseAreWritten) {
  host::testing::TempDir dir;
  host::Engine engine;
  engine.scenes().RegisterScene("Popups", host::Json::parse(R"({"objects": []})"));
  engine.scenes().SetActiveScene(engine.scenes().LoadAdditive("Popups"));
  EventsFile file;
  ASSERT_TRUE(file.Open(engine.events(), dir.path() / "events.jsonl")) << file.error();
  auto* popup = host::GameObject::Create("Probe")->AddComponent<UIProbe>();
  popup->UIAppear();
  // This step puts showing and hiding in different frames, which the last check needs.
  engine.Step();
  popup->DisAppear();
  auto lines = ReadLines(dir.path() / "events.jsonl");
  std::vector<nlohmann::ordered_json> popups;
  for (auto& l : lines)
    if (l["kind"] == "popup") popups.push_back(l);
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]["name"], "UIProbe");
  EXPECT_EQ(popups[0]["params"]["shown"], true);
  EXPECT_EQ(popups[1]["params"]["shown"], false);
  EXPECT_GT(popups[1]["frame"], popups[0]["frame"]);
}

TEST(EventsFileWrite, AnUnwritableFileIsReported) {
  host::Engine engine;
  EventsFile file;
  // No folder can be created under /proc, not even by root.
  EXPECT_FALSE(file.Open(engine.events(), "/proc/no/such/events.jsonl"));
  EXPECT_FALSE(file.isOpen());
  EXPECT_NE(file.error().find("events.jsonl"), std::string::npos);
}

}  // namespace
