#pragma once
// Test fixture of the save data: each run is an engine on the same temporary
// data folder (a second engine on it is the next launch), with the game's own
// config tables and hooks that record what the save data reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/config_test_support.h"
#include "core/config/orchid_template.h"
#include "core/save/player_data.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/prefs.h"
#include "host/testing/test_support.h"

struct RecordedEvent {
  std::string name;
  PlayerData::TrackParams params;
  bool operator==(const RecordedEvent&) const = default;
};

struct RecordedRefresh {
  PlayerData::ResCounter counters;
  float seconds;
  bool operator==(const RecordedRefresh&) const = default;
};

inline void PrintTo(const RecordedRefresh& r, std::ostream* os) {
  *os << (r.counters == PlayerData::ResCounter::Crystal ? "Crystal" : "GoldAndCrystal") << " "
      << r.seconds << "s";
}

class PlayerDataTest : public ::testing::Test {
 protected:
  // 2026-01-01 00:00:00 UTC.
  static constexpr std::int64_t kStart = 1767225600;

  void SetUp() override {
    host::Log::SetPrintLevel(host::LogLevel::Error);
    InstallHooks();
    StartRun(kStart);
    ConfigDataSet::Load("en_gp");
    params_ = OrchidTemplate::Tem("Orchid01");
    ASSERT_NE(params_, nullptr);
  }

  void TearDown() override {
    EndRun();
    PlayerData::SetHooks(nullptr);
    host::Log::SetPrintLevel(host::LogLevel::Info);
  }

  // Records what the save data asks of the services.
  class RecordingHooks : public PlayerDataHooks {
   public:
    explicit RecordingHooks(PlayerDataTest& test) : test_(test) {}
    void Track(const std::string& name, const TrackParams& params) override {
      test_.events_.push_back({name, params});
    }
    std::string AbtValue() override { return "v1.0.0.1"; }
    void RefreshCounters(ResCounter c, float s) override { test_.refreshes_.push_back({c, s}); }
    void TaskFinished(const std::string& task, const std::string& choice) override {
      test_.finishedTasks_.emplace_back(task, choice);
    }
    std::string CurrentShowTaskId() override { return test_.shownTask_; }
    ConfigRef<OrchidTemplate> Parameters() override { return parameters; }

    ConfigRef<OrchidTemplate> parameters;

   private:
    PlayerDataTest& test_;
  };

  // The hooks of every run from now on (each engine is wired anew).
  void InstallHooks() {
    hooks_ = std::make_shared<RecordingHooks>(*this);
    if (engine_) PlayerData::SetHooks(hooks_);
  }

  std::shared_ptr<RecordingHooks> hooks_;

  // A launch at the given Unix second; the save data starts fresh from the store.
  void StartRun(std::int64_t now) {
    host::EngineOptions options;
    options.dataDir = dir_.path();
    engine_ = std::make_unique<host::Engine>(options);
    engine_->clock().SetFixed(now);
    if (hooks_) PlayerData::SetHooks(hooks_);
  }

  // Ends the run as the game does (the store is saved on the way out).
  void EndRun() {
    engine_.reset();
  }

  // Quits and launches again, seconds later.
  void Restart(std::int64_t secondsLater = 0) {
    std::int64_t now = Now();
    engine_->Step();
    EndRun();
    StartRun(now + secondsLater);
  }

  PlayerData& Data() { return PlayerData::Instance(); }
  host::Prefs& Prefs() { return engine_->prefs(); }
  std::int64_t Now() { return engine_->clock().Now(); }
  void Advance(std::int64_t seconds) { engine_->clock().Advance(seconds); }
  const OrchidTemplate& P() const { return *params_; }

  // The stored text of a key, or "<missing>" / "<int n>" for other kinds.
  std::string Stored(const std::string& key) {
    const auto& values = Prefs().values();
    auto it = values.find(key);
    if (it == values.end()) return "<missing>";
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    if (auto* i = std::get_if<int>(&it->second)) return "<int " + std::to_string(*i) + ">";
    return "<float>";
  }

  // Replaces the store's file with one an earlier run might have left, before
  // the next launch reads it.
  void WriteStoreFile(const nlohmann::ordered_json& values) {
    EndRun();
    std::ofstream(dir_.path() / "prefs.json", std::ios::binary) << values.dump();
    StartRun(kStart);
  }

  // The key-value object of the store's file on disk.
  nlohmann::json FileOnDisk() {
    std::ifstream in(dir_.path() / "prefs.json", std::ios::binary);
    return nlohmann::json::parse(in, nullptr, false);
  }

  host::testing::TempDir dir_;
  ConfigRef<OrchidTemplate> params_;
  std::unique_ptr<host::Engine> engine_;
  std::vector<RecordedEvent> events_;
  std::vector<RecordedRefresh> refreshes_;
  std::vector<std::pair<std::string, std::string>> finishedTasks_;
  std::string shownTask_;
};
