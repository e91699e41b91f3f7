#pragma once
// A stand-in of the cross-promotion server on 127.0.0.1 for the client's
// tests: it answers the protocol's POSTs and the ads' file GETs from what the
// test sets, records every request, and points the client's server setting
// at itself while it lives.
#include <httplib.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/engine.h"
#include "host/testing/loopback_server.h"

namespace promo_testing {

struct Request {
  std::string path;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
      if (key == name) return value;
    return "";
  }
};

class PromoServer {
 public:
  PromoServer() {
    auto& s = server_.server();
    s.Post(R"(/api/sdk/v5/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      std::lock_guard lock(mutex_);
      const std::string endpoint = req.matches[1];
      if (failures_[endpoint] > 0) {
        --failures_[endpoint];
        res.status = 500;
        return;
      }
      std::string reply = "{}";
      if (endpoint == "appLaunch") reply = launch_;
      if (endpoint == "adList") {
        std::string site;
        try {
          site = nlohmann::json::parse(req.body).value("site", "");
        } catch (...) {
        }
        auto it = ads_.find(site);
        reply = it == ads_.end() ? R"({"code": 1})" : it->second;
      }
      res.set_content(reply, "application/json");
    });
    s.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      std::this_thread::sleep_for(std::chrono::milliseconds(fileDelayMs_.load()));
      std::lock_guard lock(mutex_);
      const std::string name = req.matches[1];
      if (failures_["files"] > 0) {
        --failures_["files"];
        res.status = 503;
        return;
      }
      auto it = files_.find(name);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    server_.Start();
    setenv("TILETOWN_MOREGAME_SERVER", server_.Url().c_str(), 1);
  }
  ~PromoServer() {
    server_.Stop();
    unsetenv("TILETOWN_MOREGAME_SERVER");
  }
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  // The address of a file served under /files/.
  std::string FileUrl(const std::string& name) const { return server_.Url("/files/" + name); }

  void SetLaunch(std::string reply) {
    std::lock_guard lock(mutex_);
    launch_ = std::move(reply);
  }
  void SetAd(const std::string& site, std::string reply) {
    std::lock_guard lock(mutex_);
    ads_[site] = std::move(reply);
  }
  void SetFile(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(bytes);
  }
  // Files are answered after this many milliseconds.
  void SetFileDelay(int ms) { fileDelayMs_ = ms; }
  // The next n requests of an endpoint ("appLaunch", "adList", ..., or
  // "files") fail with an HTTP error.
  void Fail(const std::string& endpoint, int n) {
    std::lock_guard lock(mutex_);
    failures_[endpoint] = n;
  }

  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<Request> RequestsTo(const std::string& path) const {
    std::vector<Request> out;
    for (auto& r : Requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  std::size_t Count(const std::string& path) const { return RequestsTo(path).size(); }

 private:
  void Record(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    Request r{req.path, req.body, {}};
    for (const auto& [key, value] : req.headers) r.headers.emplace_back(key, value);
    requests_.push_back(std::move(r));
  }

  host::testing::LoopbackServer server_;
  mutable std::mutex mutex_;
  std::string launch_ = R"({"code": 0, "msg": "ok", "data": []})";
  std::map<std::string, std::string> ads_;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> failures_;
  std::vector<Request> requests_;
  std::atomic<int> fileDelayMs_{0};
};

// Runs frames (each also giving the server thread a moment) until done() or
// five seconds of wall time have passed; true when done.
inline bool RunUntil(host::Engine& engine, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs frames for a while of game time, letting replies arrive.
inline void RunFor(host::Engine& engine, float seconds) {
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    engine.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace promo_testing
