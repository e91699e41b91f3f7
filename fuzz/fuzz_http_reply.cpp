// HTTP replies as the game's client reads them (status line, headers, body,
// the body limits), served raw from a loopback socket; the first byte picks
// a reply kept in memory or downloaded into a file.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "fuzz/fuzz_support.h"
#include "host/net/http_client.h"

namespace {

// Sends its reply exactly as given, so malformed status lines and headers reach the client, which
// a real HTTP server would not emit.
class RawServer {
 public:
  RawServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    // The port was left at 0, so the system picks a free one at bind; getsockname reads it back,
    // and it must be stored before Url() is used.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();
  }
  void SetReply(std::string reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/reply"; }

 private:
  // Handles one connection at a time: reads the request up to its blank line, sends the current
  // reply and closes, which also ends a body that has no stated length.
  void Serve() {
    while (true) {
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[4096];
      pollfd wait{client, POLLIN, 0};
      // The blank line may arrive split across reads, so the whole gathered request is searched; a
      // second of silence ends the wait and the reply goes out anyway.
      while (request.find("\r\n\r\n") == std::string::npos && ::poll(&wait, 1, 1000) > 0) {
        auto n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      std::string reply;
      {
        // Copied under the lock so that a slow send does not hold up SetReply.
        std::lock_guard lock(mutex_);
        reply = reply_;
      }
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string reply_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  static RawServer server;
  static host::HttpClient client;
  // The first byte is only the selector, so an input of one byte serves an empty reply.
  server.SetReply(fuzz::Text(data + 1, size - 1));
  host::HttpOptions options;
  options.timeout_seconds = 2;
  // 64 << 10 is 65536 bytes, for the body in memory and the file alike.
  options.max_body_bytes = 64 << 10;
  options.max_file_bytes = 64 << 10;
  bool done = false;
  host::HttpResponse response;
  auto callback = [&](const host::HttpResponse& r) {
    response = r;
    done = true;
  };
  const auto file = fuzz::Scratch() / "download.bin";
  // The low bit decides: 3 downloads to the file, 2 keeps the reply in memory.
  if (data[0] & 1) {
    client.GetToFile(server.Url(), file, options, nullptr, callback);
  } else {
    client.Get(server.Url(), options, callback);
  }
  // The callback writes to locals of this call, so the function must not return before it has run.
  while (!done) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (static_cast<std::int64_t>(response.body.size()) > options.max_body_bytes) std::abort();
  // Success must carry no error text, and a failure must carry some.
  if (response.ok != response.error.empty()) std::abort();
  return 0;
}
