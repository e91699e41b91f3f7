#pragma once
// A run for the client's tests: an engine with a data folder, the stand-in
// server, and ad objects built from a few parts.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "crosspromo/more_game_group.h"
#include "crosspromo/more_game_manager.h"
#include "crosspromo/testing/promo_server.h"
#include "host/engine.h"
#include "host/prefs.h"
#include "host/testing/test_support.h"

namespace promo_testing {

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// An ad object: the format and target by name, a material with the files the
// test asks for (served by the fixture's server under their hash).
inline nlohmann::ordered_json Ad(long long siteId, const std::string& format,
                                 const std::string& target = "Url") {
  return {
      {"siteId", siteId},
      {"adFormat", format},
      {"targetType", target},
      {"url", "https://game.example/page"},
      {"appId", "com.other.game"},
      {"material", {{"adId", siteId * 10}, {"title", "Other Game"}, {"description", "Play it"}}}};
}

class PromoRun {
 public:
  PromoRun() : engine_(std::make_unique<host::Engine>(host::EngineOptions{dir_.path()})) {}

  // A later run on the same data folder (the preferences saved first).
  void Restart() {
    engine_->prefs().SaveNow();
    engine_.reset();
    engine_ = std::make_unique<host::Engine>(host::EngineOptions{dir_.path()});
  }

  host::Engine& engine() { return *engine_; }
  PromoServer& server() { return server_; }
  const std::filesystem::path& dataDir() const { return dir_.path(); }
  MoreGameManager* client() { return MoreGameManager::Instance(); }

  void Setup(const std::string& deviceInfo = R"({"os":"android","lang":"en"})") {
    client()->Setup(
        "K3y", deviceInfo, nullptr,
        [this](const std::string& appid) { calls.push_back("store " + appid); },
        [this](const std::string& path) { calls.push_back("install " + path); },
        [this](bool shown) { calls.push_back(shown ? "full on" : "full off"); });
  }

  // A site's ad reply.
  void ServeAd(const std::string& site, const nlohmann::ordered_json& ad) {
    server_.SetAd(site, nlohmann::ordered_json{{"code", 0}, {"data", ad}}.dump());
  }
  // The launch reply naming these sites.
  void ServeSites(const std::vector<std::string>& sites) {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (auto& s : sites) data.push_back({{"site", s}});
    server_.SetLaunch(nlohmann::ordered_json{{"code", 0}, {"msg", "ok"}, {"data", data}}.dump());
  }
  // A file object served by the stand-in.
  nlohmann::ordered_json File(const std::string& hash, const std::string& name,
                              const std::string& bytes) {
    server_.SetFile(name, bytes);
    return {{"url", server_.FileUrl(name)}, {"hash", hash}};
  }

  std::string Stored() { return engine_->prefs().GetString("moregame_buffer_v5.0.2"); }
  bool Until(const std::function<bool()>& done) { return RunUntil(*engine_, done); }
  bool UntilState(const std::string& site, MoreGameState state) {
    return Until([&] {
      auto* g = client()->FindGroup(site);
      return g && g->state() == state;
    });
  }

  std::vector<std::string> calls;

 private:
  host::testing::TempDir dir_;
  PromoServer server_;
  std::unique_ptr<host::Engine> engine_;
};

}  // namespace promo_testing
