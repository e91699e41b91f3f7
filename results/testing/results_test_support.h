#pragma once
// Fixtures of the result, lives and shop popups' tests (header only): a level
// scene and a home scene whose controllers give the popups a popup layer, a
// resource bar with heart labels and icons, a refresh hook, tool buttons and
// the level's play time, and record what the popups ask of them.
#include <functional>
#include <string>
#include <vector>

#include "core/app/testing/core_test_support.h"
#include "core/config/difference_template.h"
#include "core/config/main_template.h"
#include "core/services/scene_links.h"
#include "core/ui/popup_openers.h"
#include "host/game_object.h"
#include "host/ui/text.h"

namespace results_testing {

// Rewrites one cell of a config table's rows (every row when rowKey is
// empty) and has the table parse its text again.
template <class Table>
void SetCell(const std::string& rowKey, std::string_view column, const std::string& value) {
  Table::Dic();  // parsed once, so its text is the one in use
  const auto& columns = Table::Columns();
  std::size_t index = 0;
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == column) index = i + 1;
  ASSERT_NE(index, 0u) << column;
  std::string text = Table::Csv(), out;
  const std::string rowSep = "%-%", cellSep = "%^%";
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find(rowSep, start);
    std::string row = text.substr(start, end == std::string::npos ? end : end - start);
    std::vector<std::string> cells;
    for (std::size_t a = 0;;) {
      auto b = row.find(cellSep, a);
      cells.push_back(row.substr(a, b == std::string::npos ? b : b - a));
      if (b == std::string::npos) break;
      a = b + cellSep.size();
    }
    std::string key = cells[0];
    while (!key.empty() && (key.front() == '\n' || key.front() == '\r')) key.erase(0, 1);
    if ((rowKey.empty() || key == rowKey) && cells.size() > index) cells[index] = value;
    for (std::size_t c = 0; c < cells.size(); ++c) out += (c ? cellSep : "") + cells[c];
    if (end == std::string::npos) break;
    out += rowSep;
    start = end + rowSep.size();
  }
  Table::SetSerializeCsv(out);
}

// The resource bar both scenes share.
template <class Link>
class FakeBar : public Link {
 public:
  host::ui::Text* HeartTimeLabel() override { return heartTime; }
  host::ui::Text* HeartNumberLabel() override { return heartNumber; }
  host::Transform* HeartIconTransform() override { return &heartIcon->transform(); }
  host::Transform* CrystalFlyStartTransform() override { return &drillFly->transform(); }
  host::Transform* CrystalIconTransform() override { return &crystalIcon->transform(); }
  host::ui::Text* CrystalNumberLabel() override { return crystalNumber; }
  void UI_InResPoint() override { calls.push_back("bar in"); }
  void UI_OutResPoint() override { calls.push_back("bar out"); }
  void RefreshTime() override {
    calls.push_back("refresh");
    heartNumber->SetText(std::to_string(PlayerData::Instance().GetLifeCount()));
    if (hook) hook();
  }
  void SetActionRefresh(std::function<void()> h) override { hook = std::move(h); }

  void BuildBar(host::GameObject* root) {
    auto* bar = host::GameObject::Create("PlayerRes", root);
    bar->transform().SetLocalPosition({0, 560, 0});
    heartTime = host::GameObject::Create("HeartTime", bar)->AddComponent<host::ui::Text>();
    heartTime->SetText("12:34");
    heartNumber = host::GameObject::Create("HeartNumber", bar)->AddComponent<host::ui::Text>();
    heartIcon = host::GameObject::Create("HeartIcon", bar);
    heartIcon->transform().SetLocalPosition({-250, 0, 0});
    drillFly = host::GameObject::Create("DrillIconFly", bar);
    drillFly->transform().SetLocalPosition({200, 0, 0});
    crystalIcon = host::GameObject::Create("DrillIcon", bar);
    crystalIcon->transform().SetLocalPosition({100, 0, 0});
    crystalNumber = host::GameObject::Create("DrillNumber", bar)->AddComponent<host::ui::Text>();
    crystalNumber->SetText("0");
  }

  host::ui::Text* heartTime = nullptr;
  host::ui::Text* heartNumber = nullptr;
  host::GameObject* heartIcon = nullptr;
  host::GameObject* drillFly = nullptr;
  host::GameObject* crystalIcon = nullptr;
  host::ui::Text* crystalNumber = nullptr;
  std::function<void()> hook;
  std::vector<std::string> calls;
};

class FakeLevelScene : public host::Component, public FakeBar<PuzzleSceneLink> {
 public:
  HOST_COMPONENT(FakeLevelScene)
  void OnWake() override {
    SceneLinks::RegisterPuzzle(this);
    BuildBar(gameObject());
    auto* bottom = host::GameObject::Create("ButtomPoint", gameObject());
    bottom->transform().SetLocalPosition({0, -560, 0});
    for (const char* name : {"Tips", "Undo", "RemapTripleTown"}) {
      auto* tool = host::GameObject::Create(name, bottom);
      tools.push_back(tool);
    }
    tools[0]->transform().SetLocalPosition({-200, 0, 0});
    tools[2]->transform().SetLocalPosition({200, 0, 0});
    pop = host::GameObject::Create("UIPop", gameObject());
  }
  host::Transform* ccUIPopTransform() override { return &pop->transform(); }
  host::Transform* ccSpecialToolButtonTransform() override { return &transform(); }
  host::Transform* ccSpecialEffectMovePointTransform() override { return &transform(); }
  float GameTimeDuration() override { return duration; }
  void ReviveLevel() override { calls.push_back("revive"); }
  host::Transform* ToolButtonTransform(int adPosition) override {
    if (adPosition < 3 || adPosition > 5) return nullptr;
    return &tools[static_cast<std::size_t>(adPosition - 3)]->transform();
  }
  void PlayEffectWithSound(int adPosition) override {
    calls.push_back("effect " + std::to_string(adPosition));
  }
  void UpdateToolsCount() override { calls.push_back("tool counters"); }

  host::GameObject* pop = nullptr;
  std::vector<host::GameObject*> tools;
  float duration = 42.5f;
};

class FakeHomeScene : public host::Component, public FakeBar<HomeSceneLink> {
 public:
  HOST_COMPONENT(FakeHomeScene)
  void OnWake() override {
    SceneLinks::RegisterHome(this);
    BuildBar(gameObject());
    money = host::GameObject::Create("MoneyNumber", gameObject())->AddComponent<host::ui::Text>();
    pop = host::GameObject::Create("UIPopLayer", gameObject());
  }
  host::Transform* ccUITopLayerTransform() override { return &transform(); }
  host::Transform* ccUIPopLayerTransform() override { return &pop->transform(); }
  host::Transform* ccUIFrontTransform() override { return &transform(); }
  host::ui::Text* ccMoneyNumber_Text() override { return money; }
  void UpdateRes(float) override {}
  void UpdateRes_Crystal(float) override {}
  void UpdateRes_Gold(float) override {}
  host::Transform* CharacterEffectHolder(bool) override { return nullptr; }
  host::Transform* RoomEffectHolder(bool) override { return nullptr; }
  void SetIsInTask(const std::string&) override {}

  host::ui::Text* money = nullptr;
  host::GameObject* pop = nullptr;
};

// After a change of the global parameters: the channel rows that refer to
// them are parsed again and the game manager's channel row is renewed.
inline void ReloadParameters() {
  MainTemplate::SetSerializeCsv(MainTemplate::Csv());
  DifferenceTemplate::SetSerializeCsv(DifferenceTemplate::Csv());
  auto& manager = GameManager::Instance();
  if (manager.difference) manager.difference = DifferenceTemplate::Tem(manager.difference->key);
}

// Records the openings of the pre-level popup, whose opener lives above
// these libraries, by the entry type passed ("gameLose", "home").
class PreLevelPopupRecorder {
 public:
  PreLevelPopupRecorder() {
    PopupOpeners::Register(PopupId::UIGame, [this](const std::string& inType) {
      inTypes.push_back(inType);
      return true;
    });
  }
  ~PreLevelPopupRecorder() { PopupOpeners::Register(PopupId::UIGame, nullptr); }
  PreLevelPopupRecorder(const PreLevelPopupRecorder&) = delete;
  PreLevelPopupRecorder& operator=(const PreLevelPopupRecorder&) = delete;

  std::vector<std::string> inTypes;
};

// A run with the recording application, the shipped tables and templates,
// and a level or home scene to open the popups in.
class ResultsRun : public core_testing::CoreRun {
 protected:
  ResultsRun() { app = StartApp(); }

  FakeLevelScene* EnterLevel() {
    EnterScene(SceneLinks::kPuzzleScene);
    level = host::GameObject::Create("GameScene")->AddComponent<FakeLevelScene>();
    return level;
  }
  FakeHomeScene* EnterHome() {
    EnterScene(SceneLinks::kHomeScene);
    home = host::GameObject::Create("StoreScene")->AddComponent<FakeHomeScene>();
    return home;
  }

  // The events of that name sent so far.
  std::vector<core_testing::RecordingApplication::Sent> Sent(const std::string& name) const {
    return app->Named(name);
  }
  std::string Pref(const std::string& key) {
    auto& prefs = engine().prefs();
    if (!prefs.HasKey(key)) return "<none>";
    if (auto s = prefs.GetString(key, ""); !s.empty()) return s;
    return std::to_string(prefs.GetInt(key, 0));
  }

  core_testing::RecordingApplication* app = nullptr;
  FakeLevelScene* level = nullptr;
  FakeHomeScene* home = nullptr;
  PreLevelPopupRecorder preLevel;
};

}  // namespace results_testing
