/*
 * Runs HttpClient against real loopback sockets and checks what reaches its callbacks and the
 * disk. The fixture registers routes that answer, stall, drop or redirect, and their handlers run
 * on server threads while the test thread starts requests and then spins PollUntil until Capture
 * has filled an optional. Handlers share the blob, a POST counter and a stop flag with the test
 * thread, so those members must outlive the server, and the client must go before it. A
 * plain-socket server, a second loopback address and a TLS server with its own certificate cover
 * what the shared server does not.
 */
#include "host/net/http_client.h"
#include "host/ascii.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "host/testing/loopback_server.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sleeps up to `duration`, waking early once `stop` is set.
void SleepUnless(const std::atomic<bool>& stop, std::chrono::milliseconds duration) {
  // Sleeps in 5 ms slices, so a handler notices `stop` within a few milliseconds. The steady clock
  // keeps the end point unaffected by changes to the system time.
  const auto end = Clock::now() + duration;
  while (!stop && Clock::now() < end) std::this_thread::sleep_for(5ms);
}

// Yields "" for a missing file as well as for an empty one, so a test that cares about the
// difference must also ask fs::exists. Binary mode keeps the bytes unchanged.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The temporary stream is closed at the end of the statement, so the text has been handed to the
// file system before the function returns. An existing file is truncated first.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Header names are case-insensitive in HTTP, hence the lowering on both sides. The first match
// wins, and the pointer refers into `response`, so it is valid only while that object lives
// unchanged.
const std::string* FindHeader(const HttpResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers) {
    if (host::AsciiLower(key) == host::AsciiLower(name)) return &value;
  }
  return nullptr;
}

using testing::LoopbackServer;

// Waits in 20 ms slices so that `stop` is noticed even when nothing arrives. A hang-up or socket
// error also counts as readable here; the accept or recv that follows then reports it.
bool WaitReadable(int fd, const std::atomic<bool>& stop) {
  pollfd entry{fd, POLLIN, 0};
  while (!stop) {
    // A result of 0 is a timeout and loops to test `stop` again; an interrupted call (EINTR) is
    // retried in the same way.
    const int ready = ::poll(&entry, 1, 20);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

// A loopback server on a plain socket, one connection at a time, for what
// httplib hides (the order of request headers) or will not do (close the
// connection without any reply). Sends `reply` after reading each request;
// an empty reply closes the connection at once.
class RawServer {
 public:
  // The thread is started in the body, not in the initializer list, because Serve() uses mutex_
  // and request_, which are declared after thread_ and would not be constructed yet.
  explicit RawServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // sin_port is still 0 here, which asks the kernel for a free port; getsockname then writes the
    // chosen number back into `address`.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      // Leaves port_ at 0 and no thread running. The destructor copes with this state through its
      // joinable() and listener_ checks.
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the flag ends the thread's wait loops, the join makes sure it no longer
  // uses the socket, and only then is the descriptor closed. Closing earlier could leave the
  // thread polling a number already reused elsewhere.
  ~RawServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Port() const { return port_; }
  int Connections() const { return connections_; }
  // Returns a copy made under the lock, since the server thread may replace request_ when another
  // connection comes in.
  std::string LastRequest() const {
    std::lock_guard lock(mutex_);
    return request_;
  }

 private:
  // Takes one connection after another until stop_ is set. A connection is counted as soon as it
  // is accepted, so even a peer that sends nothing shows up in Connections().
  void Serve() {
    while (WaitReadable(listener_, stop_)) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      ++connections_;
      std::string request = ReadRequest(client);
      {
        // The request is stored before the reply goes out, so a test that has seen the reply is
        // sure to find its request in LastRequest().
        std::lock_guard lock(mutex_);
        request_ = std::move(request);
      }
      // MSG_NOSIGNAL turns a peer that already hung up into an error return; without it SIGPIPE
      // would end the whole test process.
      if (!reply_.empty()) ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  // Reads until the head and the body announced by Content-Length are in. While the head is
  // incomplete `expected` is npos, so the size test cannot end the loop. On a closed connection or
  // on stop it returns whatever arrived.
  std::string ReadRequest(int client) const {
    std::string data;
    size_t expected = std::string::npos;  // head and body, once the head is in
    char buffer[64 * 1024];
    while (data.size() < expected && WaitReadable(client, stop_)) {
      const ssize_t count = ::recv(client, buffer, sizeof buffer, 0);
      if (count <= 0) break;
      data.append(buffer, static_cast<size_t>(count));
      // Once the head has been parsed the target size is fixed, and further reads only append body
      // bytes.
      if (expected != std::string::npos) continue;
      const size_t head_end = data.find("\r\n\r\n");
      if (head_end == std::string::npos) continue;
      const std::string head = host::AsciiLower(data.substr(0, head_end));
      size_t body_length = 0;
      // The leading line break in the pattern makes it match only at the start of a header line.
      // It is 17 characters long, 2 for the break and 15 for "content-length:", so the number
      // begins after it; stoul skips the blank and stops at the line end. Without the header the
      // body counts as empty.
      if (const size_t at = head.find("\r\ncontent-length:"); at != std::string::npos) {
        body_length = std::stoul(head.substr(at + 17));
      }
      // The 4 is the blank-line separator: a head of 100 bytes with a 20-byte body gives 124.
      expected = head_end + 4 + body_length;
    }
    return data;
  }

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  // Written by the destructor and read by the server thread in its wait loops, hence atomic.
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
  // Guards request_ only. It is mutable so that the const LastRequest() can lock it.
  mutable std::mutex mutex_;
  std::string request_;
};

// A loopback port nobody listens on.
int UnusedPort() {
  // Binds to port 0 so that the kernel picks a free number, reads it and releases the socket
  // without ever listening, so a connection attempt there is refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Polls like a frame loop (a frame every millisecond) until `done` or `limit`.
bool PollUntil(HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit = 3000ms) {
  const auto deadline = Clock::now() + limit;
  // The condition is tested before polling, so one that already holds causes no Poll() at all. A
  // false return means the limit passed, which callers turn into a fatal assertion before they
  // touch the result.
  while (!done()) {
    if (Clock::now() > deadline) return false;
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// The condition never holds, so the loop runs for the full duration. Tests use it to give an
// unwanted late callback the chance to show up.
void PollFor(HttpClient& client, std::chrono::milliseconds duration) {
  PollUntil(
      client, [] { return false; }, duration);
}

// The callback keeps a reference to `out`, which must therefore live until the request has
// reported or can no longer do so. The response is copied because the test examines it after
// Poll() has returned. A filled optional is the signal that the callback ran.
HttpCallback Capture(std::optional<HttpResponse>& out) {
  return [&out](const HttpResponse& response) { out = response; };
}

// The arguments of one progress call, collected during polling and checked once the transfer is
// over.
struct ProgressStep {
  std::int64_t received;
  std::int64_t total;
};

// At 1 KiB per 20 ms this makes 64 pieces and roughly 1.3 seconds, long enough for a test to
// cancel in the middle of the transfer.
constexpr size_t kTrickleSize = 64 * 1024;

// Gives a test its own server, client and temporary folder, so counters and files start fresh.
class HttpClientTest : public ::testing::Test {
 protected:
  // Fills the blob and registers the routes before Start(), so no handler can run while either is
  // still being changed. If the start fails, the fatal assertion keeps the test body from running.
  void SetUp() override {
    // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256
    // is 1. A lost, doubled or swapped block therefore shows up in a comparison.
    for (size_t i = 0; i < 256 * 1024; ++i)
      blob_.push_back(static_cast<char>((i * 7 + i / 251) & 0xFF));

    httplib::Server& s = server_.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      res.set_content("hello world", "text/plain");
    });
    // The number in the path becomes the reply status, so /status/404 answers 404 with a body that
    // tests can look for.
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status page", "text/plain");
    });
    // Sends nothing for 3 seconds, not even a status line. Clients with a shorter limit give up
    // first, and the stop flag spares the teardown the rest of the wait.
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      SleepUnless(stopping_, 3000ms);
      res.set_content("late", "text/plain");
    });
    // Announces 1000 bytes, sends 100 and drops the connection.
    s.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write(std::string(100, 'x').data(), 100);
        // Returning false tells httplib to give up on the body, leaving 900 of the announced bytes
        // unsent.
        return false;
      });
    });
    s.Get("/blob", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(blob_, "application/octet-stream");
    });
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
      // The provider runs after the handler has returned, so the counter lives on the heap, and
      // copies of the lambda share it. Three calls send "abc" and the fourth ends the body, 9
      // bytes in all.
      auto sent = std::make_shared<int>(0);
      res.set_chunked_content_provider("text/plain", [sent](size_t, httplib::DataSink& sink) {
        if ((*sent)++ < 3) {
          sink.write("abc", 3);
        } else {
          sink.done();
        }
        return true;
      });
    });
    // 1 KiB every 20 ms.
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(kTrickleSize, "application/octet-stream",
                               [this](size_t, size_t length, httplib::DataSink& sink) {
                                 SleepUnless(stopping_, 20ms);
                                 if (stopping_) return false;
                                 // `length` is what remains of the announced size, so the minimum
                                 // keeps the last piece from running past it.
                                 const std::string piece(std::min<size_t>(length, 1024), 'y');
                                 sink.write(piece.data(), piece.size());
                                 return true;
                               });
    });
    // 800 bytes, 100 every 250 ms; "/drip?stall" sends one byte and stops
    // (libcurl averages the speed over the last few seconds).
    s.Get("/drip", [this](const httplib::Request& req, httplib::Response& res) {
      const bool stall = req.has_param("stall");
      res.set_content_provider(800, "application/octet-stream",
                               [this, stall](size_t offset, size_t, httplib::DataSink& sink) {
                                 // The first piece goes out at once and later ones wait. Eight
                                 // pieces have seven gaps of 250 ms, so the whole body takes about
                                 // 1.75 s; the stalling variant waits 8 s after its single byte,
                                 // longer than the test polls.
                                 if (offset > 0) SleepUnless(stopping_, stall ? 8000ms : 250ms);
                                 if (stopping_) return false;
                                 const size_t piece = stall && offset == 0 ? 1 : 100;
                                 sink.write(std::string(piece, 'd').data(), piece);
                                 return true;
                               });
    });
    s.Get("/redirect",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // The target comes from the query, which lets a test aim the redirect at another host or
    // scheme without a route of its own.
    s.Get("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("to"));
    });
    s.Get("/loop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // n more redirects before "end of chain".
    s.Get("/chain", [](const httplib::Request& req, httplib::Response& res) {
      // The counter falls by one per hop, so /chain?n=5 costs exactly five redirects before the
      // text is served.
      const int n = std::stoi(req.get_param_value("n"));
      if (n > 0) {
        res.set_redirect("/chain?n=" + std::to_string(n - 1));
      } else {
        res.set_content("end of chain", "text/plain");
      }
    });
    // Takes the status from the query as well, because whether a redirected POST stays a POST or
    // becomes a GET depends on it.
    s.Post("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("to"), std::stoi(req.get_param_value("status")));
    });
    // posts_ counts only the POSTs that arrive here, not those answered by /redirect-to, so it
    // tells whether a redirected or refused POST was delivered.
    s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      ++posts_;
      res.set_content(req.body, "text/plain");
    });
    ASSERT_TRUE(server_.Start());
  }

  // Runs before the members are destroyed, so handlers still asleep in SleepUnless wake up and the
  // server need not wait out their delays.
  void TearDown() override { stopping_ = true; }

  std::string Url(const std::string& path) const { return server_.Url(path); }

  // Members are destroyed in reverse order, so the folder outlives the client, which removes its
  // partial files there. dir_ is initialized from temp_ and must follow it.
  testing::TempDir temp_;
  const fs::path dir_ = temp_.path();
  // Not changed after the server has started, so its threads read it without a lock.
  std::string blob_;
  std::atomic<int> posts_{0};
  std::atomic<bool> stopping_{false};
  // Declared after the blob, the counter and the flag, so it is destroyed before the data its
  // handlers refer to.
  LoopbackServer server_;
  HttpClient client_;  // destroyed before the server
};

TEST_F(HttpClientTest, GetDeliversBodyStatusAndHeadersFromPoll) {
  std::optional<HttpResponse> result;
  const HttpRequestId id = client_.Get(Url("/hello"), {}, Capture(result));
  // Pins down that 0 is left free to mean "no request".
  EXPECT_NE(id, 0u);
  EXPECT_EQ(client_.Pending(), 1u);
  EXPECT_FALSE(result);  // nothing happens outside Poll

  ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "hello world");
  EXPECT_EQ(result->error, "");
  ASSERT_NE(FindHeader(*result, "X-Reply"), nullptr);
  EXPECT_EQ(*FindHeader(*result, "X-Reply"), "yes");
  EXPECT_EQ(client_.Pending(), 0u);
}

// Only the redirect reply carries a Location header and only /hello sends X-Reply, so finding one
// without the other shows that the first hop's headers were dropped.
TEST_F(HttpClientTest, FollowsRedirectAndKeepsOnlyTheFinalHeaders) {
  std::optional<HttpResponse> result;
  client_.Get(Url("/redirect"), {}, Capture(result));
  ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "hello world");
  EXPECT_NE(FindHeader(*result, "X-Reply"), nullptr);
  EXPECT_EQ(FindHeader(*result, "Location"), nullptr);
}

TEST_F(HttpClientTest, FollowsAtMostFiveRedirects) {
  struct Case {
    int redirects;
    bool ok;
  };
  // Covers both sides of the limit: the fifth redirect is still followed, the sixth fails the
  // request.
  for (const Case c : {Case{4, true}, Case{5, true}, Case{6, false}, Case{20, false}}) {
    SCOPED_TRACE(c.redirects);
    std::optional<HttpResponse> result;
    client_.Get(Url("/chain?n=" + std::to_string(c.redirects)), {}, Capture(result));
    ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
    EXPECT_EQ(result->ok, c.ok) << result->error;
    EXPECT_EQ(result->body, c.ok ? "end of chain" : "");
    if (!c.ok) {
      EXPECT_NE(result->error.find("redirect"), std::string::npos) << result->error;
    }
  }
}

// A second server on another loopback address: another host to the client.
class OtherHost {
 public:
  // Both methods share one handler that notes the method, the key header and the body. A POST that
  // arrived as a GET would be recorded too.
  OtherHost() {
    httplib::Server& s = server_.server();
    const auto record = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      requests_.push_back(req.method + " " + req.path + " key=" + req.get_header_value("apiKey") +
                          " body=" + req.body);
      res.set_content("other host", "text/plain");
    };
    s.Post("/echo", record);
    s.Get("/echo", record);
    started_ = server_.Start("127.0.0.2");
  }
  bool started() const { return started_; }
  std::string Url(const std::string& path) const { return server_.Url(path); }
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  // Declared after the mutex and the list so that it is destroyed first; a handler may still be
  // using both until then.
  LoopbackServer server_;
  bool started_ = false;
};

TEST_F(HttpClientTest, PostIsNeverRedirectedToAnotherHost) {
  OtherHost other;
  ASSERT_TRUE(other.started());
  const HttpHeaders headers = {{"Content-Type", "application/json"}, {"apiKey", "key-123"}};
  // Clients commonly turn a POST into a GET on 301, 302 and 303, while 307 and 308 repeat it with
  // its body. All five must be refused when the host changes.
  for (const int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    std::optional<HttpResponse> result;
    // The target goes into the query unescaped, which works because it contains no '&' that would
    // split the parameter.
    client_.Post(Url("/redirect-to?status=" + std::to_string(status) + "&to=" + other.Url("/echo")),
                 "{\"secret\":1}", headers, {}, Capture(result));
    ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->body, "");
    EXPECT_NE(result->error.find("another host"), std::string::npos) << result->error;
  }
  // The error text alone would not prove that nothing was sent; the empty record shows that the
  // other host was not even asked with a GET.
  EXPECT_EQ(other.Requests(), std::vector<std::string>{});
}

// The targets are relative, so the host stays the same. posts_ is 1 after the 307, because the
// redirecting route does not count, and is still 1 after the 303, because that one fetched /hello
// with a GET.
TEST_F(HttpClientTest, PostFollowsRedirectsOnItsOwnHost) {
  const HttpHeaders headers = {{"apiKey", "key-123"}};
  std::optional<HttpResponse> kept;  // 307 and 308 send the same request again
  client_.Post(Url("/redirect-to?status=307&to=/echo"), "payload", headers, {}, Capture(kept));
  ASSERT_TRUE(PollUntil(client_, [&] { return kept.has_value(); }));
  EXPECT_TRUE(kept->ok) << kept->error;
  EXPECT_EQ(kept->body, "payload");
  EXPECT_EQ(posts_, 1);

  std::optional<HttpResponse> fetched;  // 303 asks for the result with a GET
  client_.Post(Url("/redirect-to?status=303&to=/hello"), "payload", headers, {}, Capture(fetched));
  ASSERT_TRUE(PollUntil(client_, [&] { return fetched.has_value(); }));
  EXPECT_TRUE(fetched->ok) << fetched->error;
  EXPECT_EQ(fetched->body, "hello world");
  EXPECT_EQ(posts_, 1);
}

TEST_F(HttpClientTest, GetAndDownloadFollowRedirectsToAnotherHost) {
  OtherHost other;
  ASSERT_TRUE(other.started());
  const std::string url = Url("/redirect-to?to=" + other.Url("/echo"));
  std::optional<HttpResponse> got;
  client_.Get(url, {}, Capture(got));
  ASSERT_TRUE(PollUntil(client_, [&] { return got.has_value(); }));
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->body, "other host");

  const fs::path path = dir_ / "moved.txt";
  std::optional<HttpResponse> downloaded;
  client_.GetToFile(url, path, {}, nullptr, Capture(downloaded));
  ASSERT_TRUE(PollUntil(client_, [&] { return downloaded.has_value(); }));
  EXPECT_TRUE(downloaded->ok) << downloaded->error;
  EXPECT_EQ(ReadFile(path), "other host");
  // One entry comes from the Get and one from the download. The blank key and body show that such
  // requests bring nothing of their own along, which is why they may change hosts.
  EXPECT_EQ(other.Requests(),
            (std::vector<std::string>{"GET /echo key= body=", "GET /echo key= body="}));
}

TEST(HttpRedirectTest, RefusesDowngradesOtherSchemesAndCarryingARequestElsewhere) {
  struct Case {
    const char* from;
    const char* to;
    bool carries_request;
    const char* refusal;  // a word of the reason, or "" when followed
  };
  // Host case and default ports do not count as differences: A.example:80 equals a.example over
  // http. Another explicit port does, so 8080 to 8081 is another host. Moving from http to https
  // is allowed when both use their default ports, but not from port 8080. A step down from https
  // is refused with or without a carried request, also when the scheme is written in capitals, and
  // that reason comes before the host check's.
  const Case cases[] = {
      {"http://a.example/x", "http://a.example/y", true, ""},
      {"http://A.example:80/x", "http://a.example/y", true, ""},
      {"https://a.example/x", "https://a.example:443/y", true, ""},
      {"http://a.example/x", "https://a.example/y", true, ""},  // upgrade on the same host
      {"http://127.0.0.1:8080/x", "http://127.0.0.2:8080/y", false, ""},
      {"https://a.example/x", "https://cdn.example/y", false, ""},
      {"http://127.0.0.1:8080/x", "http://127.0.0.2:8080/y", true, "another host"},
      {"http://a.example:8080/x", "http://a.example:8081/y", true, "another host"},
      {"https://a.example/x", "https://b.example/y", true, "another host"},
      {"http://a.example:8080/x", "https://a.example/y", true, "another host"},
      {"https://a.example/x", "http://a.example/y", false, "https"},
      {"https://a.example/x", "http://a.example/y", true, "https"},
      {"https://a.example/x", "HTTP://cdn.example/y", false, "https"},
      {"http://a.example/x", "ftp://a.example/y", false, "scheme"},
      {"http://a.example/x", "file:///etc/hostname", false, "scheme"},
      {"http://a.example/x", "not a url", false, "scheme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    const std::string refusal = RedirectRefusal(c.from, c.to, c.carries_request);
    // Needs its own branch, because searching for an empty word succeeds in any text and would let
    // an unexpected refusal pass.
    if (c.refusal[0] == '\0') {
      EXPECT_EQ(refusal, "");
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
  }
}

// An error status completes the transfer normally, so the server's page stays available in `body`
// while `ok` is false and the error text names the status.
TEST_F(HttpClientTest, ErrorStatusIsFailureWithStatusAndBodyKept) {
  for (const int status : {400, 404, 500, 503}) {
    SCOPED_TRACE(status);
    std::optional<HttpResponse> result;
    client_.Get(Url("/status/" + std::to_string(status)), {}, Capture(result));
    ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, status);
    EXPECT_EQ(result->body, "status page");
    EXPECT_NE(result->error.find(std::to_string(status)), std::string::npos) << result->error;
    EXPECT_FALSE(result->timed_out);
  }
}

TEST_F(HttpClientTest, TransportFailuresAreReportedAsFailures) {
  RawServer silent("");  // reads the request, closes without a reply
  struct Case {
    const char* name;
    std::string url;
    long status;
  };
  // The third case has already received its status line when the connection breaks, so it reports
  // 200 and still fails. Callers must therefore judge by `ok`, not by the status.
  const Case cases[] = {
      {"connection refused", "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/", 0},
      {"closed without reply", silent.Url("/x"), 0},
      {"dropped mid-body", Url("/drop"), 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpResponse> result;
    client_.Get(c.url, {}, Capture(result));
    ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, c.status);
    EXPECT_FALSE(result->error.empty());
    EXPECT_FALSE(result->timed_out);
  }
}

TEST_F(HttpClientTest, DownloadsFailOnAStallAndRequestsOnTheirTotalTime) {
  // A download has no total limit by default, only a stall limit.
  EXPECT_EQ(HttpOptions::Download().timeout_seconds, 0);
  EXPECT_EQ(HttpOptions::Download().stall_seconds, 30);
  struct Case {
    const char* name;
    const char* path;
    bool to_file;
    double timeout;
    bool ok;
  };
  // With the stall limit at 1 s, the first case runs about 1.75 s but keeps moving and succeeds,
  // the second stops after one byte, and the third has a total limit of 1 s that the same slow
  // body exceeds.
  const Case cases[] = {
      {"a slow download longer than a request's limit", "/drip", true, 0, true},
      {"a download that stalls", "/drip?stall", true, 0, false},
      {"a slow request", "/drip", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the download defaults even for the in-memory case, then shortens the stall limit
    // so that the test does not wait 30 seconds.
    HttpOptions options = HttpOptions::Download();
    options.stall_seconds = 1;
    options.timeout_seconds = c.timeout;
    const fs::path file = dir_ / "drip.bin";
    std::optional<HttpResponse> result;
    const auto start = Clock::now();
    if (c.to_file) {
      client_.GetToFile(Url(c.path), file, options, nullptr, Capture(result));
    } else {
      client_.Get(Url(c.path), options, Capture(result));
    }
    ASSERT_TRUE(PollUntil(
        client_, [&] { return result.has_value(); }, 7000ms));
    EXPECT_EQ(result->ok, c.ok) << result->error;
    EXPECT_EQ(result->timed_out, !c.ok);
    if (c.ok) {
      // Shows that the download really outlasted the 1 s limit that ends the plain request, so the
      // success is not due to a fast server.
      EXPECT_GT(Clock::now() - start, 1500ms);
      EXPECT_EQ(ReadFile(file), std::string(800, 'd'));
    } else {
      // The stalled handler stays silent for 8 s, so ending within 6 s means that the client gave
      // up by itself.
      EXPECT_LT(Clock::now() - start, 6000ms);
      EXPECT_FALSE(fs::exists(dir_ / "drip.bin.part"));
    }
    // Clears the name for the next case. Removing a file that does not exist is not an error here.
    fs::remove(file);
  }
}

TEST_F(HttpClientTest, TimesOutOnASlowReply) {
  HttpOptions options;
  options.timeout_seconds = 0.2;
  std::optional<HttpResponse> result;
  const auto start = Clock::now();
  client_.Get(Url("/slow"), options, Capture(result));
  ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
  // The handler would answer only after 3 s, so the bound separates the client's own limit from a
  // reply that finally came. The status is 0 because no status line had arrived.
  EXPECT_LT(Clock::now() - start, 1500ms);
  EXPECT_FALSE(result->ok);
  EXPECT_TRUE(result->timed_out);
  EXPECT_EQ(result->status, 0);
  EXPECT_FALSE(result->error.empty());
}

TEST_F(HttpClientTest, SpeaksOnlyHttpAndHttps) {
  RawServer probe("");  // counts whoever connects to it
  const std::string port = std::to_string(probe.Port());
  const std::string ftp = "ftp://127.0.0.1:" + port + "/";
  // The ftp and dict addresses point at the probe's port, so an attempt to speak those protocols
  // would be counted as a connection. Two more entries reach a forbidden scheme through a
  // redirect.
  const std::string urls[] = {
      "file:///etc/hostname",
      ftp,
      "dict://127.0.0.1:" + port + "/word",
      Url("/redirect-to?to=" + ftp),
      Url("/redirect-to?to=file:///etc/hostname"),
      Url("/loop"),  // redirects without end
  };
  // Only a safety net: timed_out must be false below, so the requests have to be refused rather
  // than run into this limit.
  HttpOptions options;
  options.timeout_seconds = 1;
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    std::optional<HttpResponse> result;
    client_.Get(url, options, Capture(result));
    ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->body, "");
    EXPECT_FALSE(result->error.empty());
    EXPECT_FALSE(result->timed_out);
  }
  EXPECT_EQ(probe.Connections(), 0);
}

TEST_F(HttpClientTest, PostSendsRawBodyAndHeadersInTheGivenOrder) {
  // RawServer closes after one reply, and "Connection: close" announces that.
  RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  // Large enough that a client waiting for "100 Continue" would stall.
  std::string body = "{\"site\":\"home\",\"n\":1}";
  // A NUL in the middle shows that the body is sent by its length and not cut like a C string.
  body += std::string(1, '\0');
  // libcurl may ask for "100 Continue" before sending a large body, and this server never answers
  // that.
  body += std::string(1536 * 1024, 'z');
  const HttpHeaders headers = {{"Content-Type", "application/json"},
                               {"bundleId", "com.example.game"},
                               {"version", "v5.0.2"},
                               {"apiKey", "key-123"},
                               {"X-Empty", ""}};
  std::optional<HttpResponse> result;
  client_.Post(server.Url("/api/sdk/v5/adList"), body, headers, {}, Capture(result));
  ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok) << result->error;
  EXPECT_EQ(result->body, "ok");

  const std::string request = server.LastRequest();
  const size_t head_end = request.find("\r\n\r\n");
  ASSERT_NE(head_end, std::string::npos);
  // Keeps the line break after the last header, so the patterns below, which begin and end with
  // one, can match that line too.
  const std::string head = request.substr(0, head_end + 2);
  EXPECT_EQ(request.substr(head_end + 4), body);
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(head.rfind("POST /api/sdk/v5/adList HTTP/1.1\r\n", 0), 0u) << head;

  size_t previous = 0;
  for (const char* line :
       {"\r\nContent-Type: application/json\r\n", "\r\nbundleId: com.example.game\r\n",
        "\r\nversion: v5.0.2\r\n", "\r\napiKey: key-123\r\n", "\r\nX-Empty:"}) {
    SCOPED_TRACE(line);
    const size_t at = head.find(line);
    ASSERT_NE(at, std::string::npos) << head;
    // Rising positions prove the order. Starting from 0 works because the request line comes
    // before the first header.
    EXPECT_GT(at, previous);
    previous = at;
  }
  const std::string lower = host::AsciiLower(head);
  // For a POST libcurl adds a Content-Type of its own unless one is given; equal first and last
  // positions mean that there is just one.
  EXPECT_EQ(lower.find("content-type:"), lower.rfind("content-type:"));  // sent once
  EXPECT_EQ(lower.find("expect:"), std::string::npos);
}

TEST_F(HttpClientTest, PostWithLineBreakingHeaderFailsWithoutSending) {
  // Covers a line break in a value and in a name, a colon in a name, an empty name and a NUL. In
  // the first set a valid header comes before the bad one, so checking only the first would not
  // do. The NUL value needs its explicit length of 3, or it would end after "a".
  const HttpHeaders bad_headers[] = {
      {{"X-Ok", "1"}, {"X-Value", "a\r\nInjected: 1"}},
      {{"X-Name\r\nInjected", "1"}},
      {{"Bad:Name", "1"}},
      {{"", "1"}},
      {{"X-Nul", std::string("a\0b", 3)}},
  };
  for (const HttpHeaders& headers : bad_headers) {
    SCOPED_TRACE(headers.back().first);
    std::optional<HttpResponse> result;
    client_.Post(Url("/echo"), "body", headers, {}, Capture(result));
    EXPECT_FALSE(result);  // reported from Poll, not from Post
    ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("header"), std::string::npos) << result->error;
  }
  // No POST reached the server, so the requests were stopped before sending rather than merely
  // reported as failed.
  EXPECT_EQ(posts_, 0);
}

TEST_F(HttpClientTest, PostErrorStatusIsFailure) {
  std::optional<HttpResponse> echoed;
  client_.Post(Url("/echo"), "payload", {}, {}, Capture(echoed));
  ASSERT_TRUE(PollUntil(client_, [&] { return echoed.has_value(); }));
  EXPECT_TRUE(echoed->ok);
  EXPECT_EQ(echoed->body, "payload");

  // The server has no such route and answers 404 itself, so the failure does not depend on a
  // handler.
  std::optional<HttpResponse> missing;
  client_.Post(Url("/no-such-endpoint"), "{}", {{"Content-Type", "application/json"}}, {},
               Capture(missing));
  ASSERT_TRUE(PollUntil(client_, [&] { return missing.has_value(); }));
  EXPECT_FALSE(missing->ok);
  EXPECT_EQ(missing->status, 404);
}

TEST_F(HttpClientTest, DownloadsIntoPartFileWithProgressThenRenames) {
  const fs::path path = dir_ / "cache" / "nested" / "blob.bin";  // folders do not exist yet
  fs::path part = path;
  // += appends to the file name, whereas / would have added a path component.
  part += ".part";
  std::vector<ProgressStep> steps;
  // Once false it stays false, so a single progress call that found the final file, or missed the
  // partial one, is remembered.
  bool part_seen_alone = true;
  std::optional<HttpResponse> result;
  client_.GetToFile(
      Url("/blob"), path, {},
      [&](std::int64_t received, std::int64_t total) {
        steps.push_back({received, total});
        part_seen_alone = part_seen_alone && fs::exists(part) && !fs::exists(path);
      },
      Capture(result));
  ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
  ASSERT_TRUE(result->ok) << result->error;
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "");
  EXPECT_EQ(ReadFile(path), blob_);
  EXPECT_FALSE(fs::exists(part));

  ASSERT_FALSE(steps.empty());
  EXPECT_TRUE(part_seen_alone);
  const auto size = static_cast<std::int64_t>(blob_.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].total, size);
    if (i > 0) {
      // Strictly greater: progress is reported only when new bytes have arrived, not on each
      // Poll().
      EXPECT_GT(steps[i].received, steps[i - 1].received);
    }
  }
  // The last progress call covers the full size, so a progress bar reaches its end before the
  // completion callback runs.
  EXPECT_EQ(steps.back().received, size);

  // A second download replaces the file.
  result.reset();
  // The optional was emptied first; still filled from the first download, it would end PollUntil
  // before a single poll.
  client_.GetToFile(Url("/hello"), path, {}, nullptr, Capture(result));
  ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok);
  EXPECT_EQ(ReadFile(path), "hello world");
}

// Both downloads are started before any polling, so they are in flight together and the second has
// to choose another partial name. Whichever ends last replaces the other's file with the same
// contents.
TEST_F(HttpClientTest, TwoDownloadsOfOneFileEachWriteTheirOwnPartFile) {
  const fs::path path = dir_ / "shared.bin";
  std::optional<HttpResponse> first, second;
  client_.GetToFile(Url("/blob"), path, {}, nullptr, Capture(first));
  client_.GetToFile(Url("/blob"), path, {}, nullptr, Capture(second));
  ASSERT_TRUE(PollUntil(client_, [&] { return first && second; }));
  EXPECT_TRUE(first->ok) << first->error;
  EXPECT_TRUE(second->ok) << second->error;
  EXPECT_EQ(ReadFile(path), blob_);  // whole, not two writers' interleaving
  for (const char* part : {"shared.bin.part", "shared.bin.part2"})
    EXPECT_FALSE(fs::exists(dir_ / part)) << part;
}

// A reply far larger than anything the game asks for (a 400 MB body took
// the process to 972 MB) ends the request at the limit.
TEST_F(HttpClientTest, RepliesPastTheLimitFailWithoutKeepingThem) {
  struct Case {
    bool toFile;
    std::int64_t limit;
    bool ok;
  };
  const auto size = static_cast<std::int64_t>(blob_.size());
  const fs::path path = dir_ / "big.bin";
  // The limit is inclusive: the blob has 262144 bytes, so a limit of 262144 lets it through and
  // 262143 fails, in memory as well as on disk.
  for (const Case& c : {Case{false, size - 1, false}, Case{false, size, true},
                        Case{true, size - 1, false}, Case{true, size, true}}) {
    SCOPED_TRACE(std::string(c.toFile ? "file " : "memory ") + std::to_string(c.limit));
    // The conditional below selects one of the two limits as the target of the assignment. The
    // other keeps its default, which is far above the blob's size, so only the limit under test
    // can act.
    HttpOptions options;
    (c.toFile ? options.max_file_bytes : options.max_body_bytes) = c.limit;
    std::optional<HttpResponse> result;
    if (c.toFile) {
      client_.GetToFile(Url("/blob"), path, options, nullptr, Capture(result));
    } else {
      client_.Get(Url("/blob"), options, Capture(result));
    }
    ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
    EXPECT_EQ(result->ok, c.ok) << result->error;
    if (c.ok) {
      EXPECT_EQ(c.toFile ? ReadFile(path) : result->body, blob_);
    } else {
      EXPECT_EQ(result->error, "reply larger than " + std::to_string(c.limit) + " bytes");
      // What had been received before the limit was passed is discarded, so a caller does not
      // mistake a cut-off body for a whole one.
      EXPECT_EQ(result->body, "");
      EXPECT_FALSE(fs::exists(fs::path(path.string() + ".part")));
    }
    fs::remove(path);
  }
  EXPECT_EQ(HttpOptions{}.max_body_bytes, 16 << 20);
}

TEST_F(HttpClientTest, DownloadWithoutAnnouncedLengthReportsUnknownTotal) {
  const fs::path path = dir_ / "chunked.txt";
  std::vector<ProgressStep> steps;
  std::optional<HttpResponse> result;
  client_.GetToFile(
      Url("/chunked"), path, {},
      [&](std::int64_t received, std::int64_t total) {
        steps.push_back({received, total});
      },
      Capture(result));
  ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
  ASSERT_TRUE(result->ok) << result->error;
  EXPECT_EQ(ReadFile(path), "abcabcabc");
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().received, 9);
  // A chunked reply carries no total length up front, so the total stays -1 in all reports,
  // including the last one, where 9 bytes are in.
  for (const ProgressStep& step : steps) EXPECT_EQ(step.total, -1);
}

TEST_F(HttpClientTest, ADownloadWhoseFileCannotBeMadeSaysSo) {
  WriteFile(dir_ / "plain", "a file, not a folder");
  fs::create_directories(dir_ / "taken");
  struct Case {
    const char* name;
    fs::path path;
    std::string url;
    bool file_error;
  };
  // The first name is longer than common file systems allow, the second would need a folder where
  // a file already is, and the third can be downloaded but not renamed over a folder. The last
  // fails on the server's side, so file_error must stay false and callers can tell the two kinds
  // apart.
  const Case cases[] = {
      {"a name too long", dir_ / std::string(300, 'h'), Url("/hello"), true},
      {"below a file", dir_ / "plain" / "x.bin", Url("/hello"), true},
      {"a folder in the way", dir_ / "taken", Url("/hello"), true},
      {"the server fails", dir_ / "ok.bin", Url("/status/500"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpResponse> result;
    client_.GetToFile(c.url, c.path, {}, nullptr, Capture(result));
    ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
    EXPECT_EQ(result->file_error, c.file_error) << result->error;
  }
}

TEST_F(HttpClientTest, FailedDownloadLeavesNoPartialFileAndKeepsTheOldOne) {
  struct Case {
    const char* path;
    double timeout;
    long status;
  };
  // One failure after a complete error reply, one in the middle of the body and one before any
  // reply. A timeout of 0 means no limit, so only the last case is ended by time.
  const Case cases[] = {
      {"/status/404", 0, 404},
      {"/drop", 0, 200},
      {"/slow", 0.2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpOptions options;
    options.timeout_seconds = c.timeout;
    const fs::path fresh = dir_ / "fresh.bin";
    const fs::path kept = dir_ / "kept.bin";
    // Written anew in each round, so a case cannot pass or fail because of what the previous one
    // left behind.
    WriteFile(kept, "old contents");
    std::optional<HttpResponse> fresh_result;
    std::optional<HttpResponse> kept_result;
    client_.GetToFile(Url(c.path), fresh, options, nullptr, Capture(fresh_result));
    client_.GetToFile(Url(c.path), kept, options, nullptr, Capture(kept_result));
    // Both downloads run side by side, one to a new name and one over an existing file, and must
    // end the same way.
    ASSERT_TRUE(PollUntil(client_, [&] { return fresh_result && kept_result; }));

    for (const HttpResponse* r : {&*fresh_result, &*kept_result}) {
      EXPECT_FALSE(r->ok);
      EXPECT_EQ(r->status, c.status);
      EXPECT_FALSE(r->error.empty());
    }
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_FALSE(fs::exists(dir_ / "fresh.bin.part"));
    EXPECT_FALSE(fs::exists(dir_ / "kept.bin.part"));
    EXPECT_EQ(ReadFile(kept), "old contents");
  }
}

TEST_F(HttpClientTest, DownloadIntoAnUnwritablePathFails) {
  WriteFile(dir_ / "plain-file", "x");
  std::optional<HttpResponse> result;
  client_.GetToFile(Url("/hello"), dir_ / "plain-file" / "inside.txt", {}, nullptr,
                    Capture(result));
  // The file cannot be created, yet even this failure waits for Poll(), so callers need not expect
  // their callback to run inside GetToFile.
  EXPECT_FALSE(result);
  ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
  EXPECT_FALSE(result->ok);
  EXPECT_FALSE(result->error.empty());
  EXPECT_EQ(ReadFile(dir_ / "plain-file"), "x");
}

TEST_F(HttpClientTest, CancelledRequestsNeverReportAndLeaveNoFile) {
  const fs::path path = dir_ / "trickle.bin";
  int callbacks = 0;
  std::int64_t received = 0;
  const HttpRequestId download = client_.GetToFile(
      Url("/trickle"), path, {}, [&](std::int64_t bytes, std::int64_t) { received = bytes; },
      [&](const HttpResponse&) { ++callbacks; });
  const HttpRequestId slow =
      client_.Get(Url("/slow"), {}, [&](const HttpResponse&) { ++callbacks; });
  // Waiting for the first bytes makes sure that the download is under way and its partial file
  // exists, so the cancel really has something to clean up.
  ASSERT_TRUE(PollUntil(client_, [&] { return received > 0; }));

  EXPECT_TRUE(fs::exists(dir_ / "trickle.bin.part"));
  EXPECT_TRUE(client_.Cancel(download));
  EXPECT_TRUE(client_.Cancel(slow));
  EXPECT_EQ(client_.Pending(), 0u);
  // The partial file is gone as soon as Cancel returns, without another Poll().
  EXPECT_FALSE(fs::exists(dir_ / "trickle.bin.part"));
  // Keeps polling for a while, because a callback that wrongly survived the cancel would only show
  // up in a later Poll().
  PollFor(client_, 100ms);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(fs::exists(path));
  // A second cancel finds nothing open and says so; the same holds for 0, which is not an id of
  // any request.
  EXPECT_FALSE(client_.Cancel(download));
  EXPECT_FALSE(client_.Cancel(0));
}

TEST_F(HttpClientTest, ProgressCallbackMayCancelItsOwnDownload) {
  const fs::path path = dir_ / "trickle.bin";
  // Declared ahead of the call because the progress callback captures it by reference. It holds
  // the real id by the time it is read, since callbacks run only from Poll(), after GetToFile has
  // returned.
  HttpRequestId id = 0;
  int progress_calls = 0;
  int callbacks = 0;
  id = client_.GetToFile(
      Url("/trickle"), path, {},
      [&](std::int64_t, std::int64_t) {
        ++progress_calls;
        EXPECT_TRUE(client_.Cancel(id));
      },
      [&](const HttpResponse&) { ++callbacks; });
  ASSERT_TRUE(PollUntil(client_, [&] { return progress_calls > 0; }));
  PollFor(client_, 100ms);
  // The cancel takes effect at once: neither another progress call nor the completion callback
  // follows, although the client is polled for another 100 ms.
  EXPECT_EQ(progress_calls, 1);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(client_.Pending(), 0u);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(dir_ / "trickle.bin.part"));
}

TEST_F(HttpClientTest, CallbackMayStartAndCancelRequests) {
  std::optional<HttpResponse> follow_up;
  int slow_callbacks = 0;
  const HttpRequestId slow =
      client_.Get(Url("/slow"), {}, [&](const HttpResponse&) { ++slow_callbacks; });
  bool cancelled = false;
  HttpRequestId follow_up_id = 0;
  client_.Get(Url("/hello"), {}, [&](const HttpResponse& first) {
    EXPECT_TRUE(first.ok);
    client_.Poll();  // ignored inside a callback
    follow_up_id = client_.Get(Url("/status/404"), {}, Capture(follow_up));
    cancelled = client_.Cancel(slow);
    // Only the new request is left: the one reporting right now no longer counts, and the slow one
    // was just cancelled.
    EXPECT_EQ(client_.Pending(), 1u);
  });
  ASSERT_TRUE(PollUntil(client_, [&] { return follow_up.has_value(); }));
  EXPECT_TRUE(cancelled);
  EXPECT_NE(follow_up_id, slow);
  EXPECT_EQ(follow_up->status, 404);
  // Gives the cancelled request further polls in which its callback would show up if it were still
  // registered.
  PollFor(client_, 50ms);
  EXPECT_EQ(slow_callbacks, 0);
  EXPECT_EQ(client_.Pending(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsAndRemovesPartialDownloads) {
  const fs::path path = dir_ / "trickle.bin";
  int callbacks = 0;
  {
    // A local client, so that its destructor runs at the end of this block and the test can look
    // at the folder afterwards.
    HttpClient client;
    std::int64_t received = 0;
    client.GetToFile(
        Url("/trickle"), path, {}, [&](std::int64_t bytes, std::int64_t) { received = bytes; },
        [&](const HttpResponse&) { ++callbacks; });
    // As long as no byte has arrived there might be nothing to remove, so the client is destroyed
    // only once the transfer is moving.
    ASSERT_TRUE(PollUntil(client, [&] { return received > 0; }));
    EXPECT_TRUE(fs::exists(dir_ / "trickle.bin.part"));
  }
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(dir_ / "trickle.bin.part"));
}

// A self-signed certificate for 127.0.0.1 that no trust store holds.
struct SelfSigned {
  SelfSigned() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    // Version numbers are stored from zero, so 2 stands for X.509 version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Validity starts a minute ago and lasts an hour, so the dates are not what makes the client
    // reject it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // This points into the certificate itself: the entry added below changes `cert` directly, and
    // the name must not be freed separately.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Subject and issuer are the same name, and the certificate is signed with its own key, which
    // makes it self-signed.
    X509_set_issuer_name(cert, name);
    // Must come last, because the signature covers the fields set above; changing one afterwards
    // would invalidate it.
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
};

TEST(HttpClientTlsTest, RejectsAnUntrustedCertificate) {
  // Declared before the server and therefore destroyed after it, so the key and certificate stay
  // alive while it runs.
  SelfSigned identity;
  ASSERT_NE(identity.cert, nullptr);
  std::atomic<int> served{0};
  auto tls = std::make_unique<httplib::SSLServer>(identity.cert, identity.key);
  ASSERT_TRUE(tls->is_valid());
  tls->Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content("secret", "text/plain");
  });
  LoopbackServer server(std::move(tls));
  ASSERT_TRUE(server.Start());

  HttpClient client;
  std::optional<HttpResponse> result;
  client.Get(server.Url("/hello", "https"), {}, Capture(result));
  ASSERT_TRUE(PollUntil(client, [&] { return result.has_value(); }));
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(result->body, "");
  // Compared in lower case so that the capitals in the TLS library's wording do not matter. It
  // makes sure that the failure is about the certificate and not, say, a refused connection.
  EXPECT_NE(host::AsciiLower(result->error).find("certificate"), std::string::npos)
      << result->error;
  // The handshake fails before the HTTP request is sent, so the handler must not have run at all.
  EXPECT_EQ(served, 0);
}

}  // namespace
}  // namespace host
