#pragma once
// HTTP client on libcurl's multi interface. Nothing runs in the background:
// Poll(), called once per frame, advances every transfer without blocking and
// runs the callbacks of those that ended, so requests complete as steps of
// the frame loop on the caller's thread.
//
// One thread only, and the client must not be destroyed from inside one of
// its own callbacks.
//
// Only http and https are spoken (redirects included, at most five hops), and
// TLS peers are always verified against the system's certificate store. A
// redirect from https to http is never followed, and a POST (its headers carry
// credentials) follows redirects only on its own host.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/frame_slot.h"

namespace host {

// Header lines in the order they are sent or were received.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Identifies one request; 0 is never handed out.
using HttpRequestId = std::uint64_t;

struct HttpOptions {
  double timeout_seconds = 30;          // whole transfer; 0 = no limit
  double connect_timeout_seconds = 10;  // 0 = libcurl's default
  // Fails the transfer once no byte of the reply arrived for this long;
  // 0 = no such limit.
  double stall_seconds = 0;
  // The most a reply body may hold: a longer one fails the request ("reply
  // larger than N bytes") as soon as it passes the limit. Bodies kept in
  // memory and downloads into files have their own limits.
  std::int64_t max_body_bytes = std::int64_t{16} << 20;
  std::int64_t max_file_bytes = std::int64_t{512} << 20;

  // For files: a slow but moving download may take as long as it needs; one
  // that stalls for 30 s fails.
  static HttpOptions Download() {
    HttpOptions options;
    options.timeout_seconds = 0;
    options.stall_seconds = 30;
    return options;
  }
};

struct HttpResponse {
  bool ok = false;      // the transfer completed and the status is below 400
  long status = 0;      // last HTTP status received; 0 when no reply came
  std::string body;     // the reply body (empty for downloads into a file)
  HttpHeaders headers;  // headers of the final reply (after redirects)
  std::string error;    // why the request failed; empty when ok
  bool timed_out = false;
  bool file_error = false;  // a download's file could not be created, written or moved into place
};

using HttpCallback = std::function<void(const HttpResponse&)>;
// Bytes of the body received so far and the announced total, or -1 when the
// server did not announce one.
using HttpProgress = std::function<void(std::int64_t received, std::int64_t total)>;

// Why a redirect from `from` to `to` is not followed, or "" when it is.
// `carries_request`: the request sends headers or a body of its own (a POST),
// which must not reach another host.
std::string RedirectRefusal(const std::string& from, const std::string& to, bool carries_request);

class HttpClient {
 public:
  HttpClient();
  // Aborts every request still open without running its callback; partial
  // downloads are removed.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Every request reports through its callback from a later Poll(), never
  // from inside the call that started it, also when it cannot start at all.
  HttpRequestId Get(const std::string& url, const HttpOptions& options, HttpCallback callback);

  // Downloads the body into `path + ".part"` (".part2", ... while another
  // download of the same path is in flight) and renames it to `path` once the
  // transfer succeeded (replacing an older file there); on failure or cancel
  // the partial file is removed and an existing file at `path` is untouched.
  // Missing parent folders are created. The response body stays empty.
  HttpRequestId GetToFile(const std::string& url, const std::filesystem::path& path,
                          const HttpOptions& options, HttpProgress progress, HttpCallback callback);

  // Sends `body` as is, with `headers` in the given order. A header name or
  // value holding a line break or NUL fails the request.
  HttpRequestId Post(const std::string& url, std::string body, const HttpHeaders& headers,
                     const HttpOptions& options, HttpCallback callback);

  // Aborts a request; its callback never runs. False when `id` is not open
  // (unknown, already reported, or cancelled before).
  bool Cancel(HttpRequestId id);

  // Advances all transfers, then runs progress callbacks, then the callbacks
  // of requests that ended, in the order they ended. Callbacks may start and
  // cancel requests; new ones first move on the next Poll(). A Poll() from
  // inside a callback does nothing.
  void Poll();

  // As an engine service (Engine::http()) it is polled in the network slot of
  // every frame.
  static constexpr FrameSlot kFrameSlot = FrameSlot::Network;
  void Update() { Poll(); }

  // Requests whose callback has not run yet.
  std::size_t Pending() const { return requests_.size(); }

 private:
  struct Request;
  struct MultiDeleter {
    void operator()(void* multi) const;
  };

  HttpRequestId Start(std::unique_ptr<Request> request, const std::string& url,
                      const HttpOptions& options);
  void ReportProgress();
  void Detach(Request& request);
  std::filesystem::path FreePartPath(const std::filesystem::path& path) const;

  std::unique_ptr<void, MultiDeleter> multi_;
  std::map<HttpRequestId, std::unique_ptr<Request>> requests_;
  std::vector<HttpRequestId> finished_;
  HttpRequestId next_id_ = 1;
  bool polling_ = false;
};

}  // namespace host
