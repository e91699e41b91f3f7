#pragma once
// An httplib server on 127.0.0.1 (or another loopback address) on a free port
// in a background thread, for tests that talk to a real HTTP peer. Handlers
// are registered on server() before Start().
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace host::testing {

class LoopbackServer {
 public:
  // An httplib::SSLServer may be handed in for https.
  explicit LoopbackServer(
      std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {}
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return *server_; }

  bool Start(const std::string& address = "127.0.0.1") {
    address_ = address;
    server_->set_keep_alive_max_count(1);  // no idle connection delays Stop
    port_ = server_->bind_to_any_port(address_);
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
  }

  void Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }

  std::string Url(const std::string& path = "", const std::string& scheme = "http") const {
    return scheme + "://" + address_ + ":" + std::to_string(port_) + path;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::string address_ = "127.0.0.1";
  int port_ = 0;
};

}  // namespace host::testing
