/*
 * Runs HTTP requests side by side on one libcurl multi handle, with no threads of its own. Get,
 * GetToFile and Post each build a Request and pass it to Start, which stores it in requests_ under
 * a new id and adds it to the multi handle. Transfers move only while Poll runs: it drives them,
 * follows redirects, reports progress and last calls the completion callbacks. A request that
 * fails to start is queued in finished_ too, so its callback also comes from Poll and not from the
 * starting call. Cancel and the destructor drop requests without calling back.
 */
#include "host/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "host/ascii.h"

namespace host {
namespace {

constexpr int kMaxRedirects = 5;

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

// The static is built once, on the first call, and cleaned up at process exit.
void EnsureCurlGlobal() {
  static const CurlGlobal global;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Zero or less gives 0, which libcurl takes as no limit for the whole transfer and as its built-in
// default for connecting. 2.5 gives 2500.
long ToMilliseconds(double seconds) {
  return seconds > 0 ? static_cast<long>(seconds * 1000) : 0;
}

// The explicit length 3 keeps the NUL in the search set; a view made from the bare literal would
// end before it.
bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Returns a view into text, so the caller must copy it to keep it. Text of nothing but blanks
// gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

namespace {

struct UrlParts {
  std::string scheme, host, port;
};

// Uses libcurl's own URL parser, so the redirect checks see the same host the transfer would use.
// Parts are lower-cased so that they compare without regard to case, and a URL without a port gets
// its scheme's default, 80 for http or 443 for https. Nothing is returned when a part is missing.
std::optional<UrlParts> SplitUrl(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  const auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
    char* text = nullptr;
    if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK) return std::nullopt;
    std::string out = AsciiLower(text);
    curl_free(text);
    return out;
  };
  auto scheme = part(CURLUPART_SCHEME, 0);
  auto host = part(CURLUPART_HOST, 0);
  auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return UrlParts{*scheme, *host, *port};
}

}  // namespace

// Gives the reason to refuse a redirect, or an empty string when it may be followed. A request
// without credentials may move to another host; one with them must stay on its host and port.
// Neither may drop from https to http.
std::string RedirectRefusal(const std::string& from, const std::string& to, bool carries_request) {
  const auto target = SplitUrl(to);
  if (!target || (target->scheme != "http" && target->scheme != "https")) {
    return "redirect to a scheme other than http or https refused";
  }
  const auto origin = SplitUrl(from);
  if (!origin) return "redirect from an unreadable address refused";
  if (origin->scheme == "https" && target->scheme == "http") {
    return "redirect from https to http refused";
  }
  // The one change of port accepted is the usual upgrade from http on 80 to https on 443. Going
  // from http on 8080 to https on 443 counts as a different port.
  const bool same_port =
      origin->port == target->port || (origin->port == "80" && target->port == "443" &&
                                       origin->scheme == "http" && target->scheme == "https");
  if (carries_request && (origin->host != target->host || !same_port)) {
    return "redirect to another host refused: the request carries credentials";
  }
  return "";
}

// The state of one transfer. libcurl holds raw pointers to this object, its error buffer and its
// POST body, so it must keep its address while the easy handle is in use; that is why it lives
// behind a unique_ptr.
struct HttpClient::Request {
  HttpRequestId id = 0;
  std::unique_ptr<CURL, EasyDeleter> easy;
  std::unique_ptr<curl_slist, SlistDeleter> header_list;
  bool post = false;
  std::string post_body;  // libcurl reads it in place while the request runs
  int redirects = 0;      // followed so far
  std::string redirect_error;
  double timeout_seconds = 0;
  std::chrono::steady_clock::time_point started;
  // True while the easy handle is attached to the multi handle. It must be detached before it is
  // cleaned up or added again.
  bool in_multi = false;
  CURLcode result = CURLE_OK;
  std::string start_error;  // set when the request could not be started
  char error_buffer[CURL_ERROR_SIZE] = {};
  HttpResponse response;
  HttpCallback callback;

  // Downloads into a file.
  std::filesystem::path path;
  // Where the body is written until the download succeeds. Empty means there is no file to remove.
  std::filesystem::path part_path;
  std::unique_ptr<std::FILE, FileCloser> file;
  // Tells Finish that OnBody stopped the transfer because of an error status, so the status is
  // reported and not libcurl's write error.
  bool refused_error_body = false;
  std::int64_t limit = 0;  // the most the body may hold
  bool too_large = false;
  HttpProgress progress;
  // Body bytes accepted from the current reply; reported holds the count last passed to progress,
  // so an unchanged count causes no call.
  std::int64_t received = 0;
  std::int64_t reported = 0;

  bool ToFile() const { return !path.empty(); }

  // Gives 0 when there is no easy handle or no reply has arrived yet.
  long Status() const {
    long status = 0;
    if (easy) curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

  // Gives -1 while the length is unknown, for instance when the reply does not state it.
  std::int64_t Total() const {
    curl_off_t total = -1;
    if (easy) curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    return total;
  }

  // Closes the file before removing it, since some platforms refuse to delete an open file.
  // Calling it again, or for a request without a file, does no harm.
  void RemovePartial() {
    file.reset();
    if (!part_path.empty()) {
      std::error_code ignored;
      std::filesystem::remove(part_path, ignored);
    }
  }

  // libcurl's write callback. Returning a count other than the one offered aborts the transfer
  // with a write error, so each refusal first sets a flag from which Finish learns the real cause.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<Request*>(user);
    const size_t bytes = size * count;
    // Checked before anything is stored, so the body never exceeds the limit: with a limit of 100
    // and 90 received, a chunk of 10 is kept and one of 11 ends the transfer.
    if (request.received + static_cast<std::int64_t>(bytes) > request.limit) {
      request.too_large = true;
      return 0;  // libcurl ends the transfer
    }
    if (!request.ToFile()) {
      request.response.body.append(data, bytes);
      request.received += static_cast<std::int64_t>(bytes);
      return bytes;
    }
    // An error page is not worth downloading into the file: stop here.
    if (request.Status() >= 400) {
      request.refused_error_body = true;
      return 0;
    }
    if (std::fwrite(data, 1, bytes, request.file.get()) != bytes) {
      request.response.file_error = true;
      return 0;
    }
    request.received += static_cast<std::int64_t>(bytes);
    return bytes;
  }

  // libcurl calls this once for each complete header line, including the status line and the blank
  // line at the end, which has no colon and is skipped.
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = static_cast<Request*>(user)->response.headers;
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
      headers.clear();  // a new reply begins (after a redirect or an interim reply)
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      // Only the first colon splits the line, so a value such as 10:30 stays whole. Repeated names
      // stay separate entries in the order received.
      headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                           std::string(Trim(line.substr(colon + 1))));
    }
    return bytes;
  }

  // Redirects are followed here rather than by libcurl, which would send a
  // POST's headers and body to whichever host the reply names. After a reply
  // that redirects: true once the next request is under way on the same
  // handle, false with redirect_error set when the redirect is refused. False
  // for any other reply.
  bool FollowRedirect(CURLM* multi) {
    // The caller must have detached the handle already, since it is changed here and then added to
    // the multi handle again.
    const long status = Status();
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) {
      return false;
    }
    char* location = nullptr;
    char* current = nullptr;
    curl_easy_getinfo(easy.get(), CURLINFO_REDIRECT_URL, &location);
    curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &current);
    if (location == nullptr) return false;  // no Location: this reply is the answer
    // redirects counts those already followed, so five are followed and a sixth is refused.
    if (redirects >= kMaxRedirects) {
      redirect_error = "more than " + std::to_string(kMaxRedirects) + " redirects";
      return false;
    }
    const std::string next = location;  // the pointer dies with the next setopt
    redirect_error = RedirectRefusal(current != nullptr ? current : "", next, post);
    if (!redirect_error.empty()) return false;
    long timeout_ms = 0;
    if (timeout_seconds > 0) {
      const std::chrono::duration<double> left = std::chrono::duration<double>(timeout_seconds) -
                                                 (std::chrono::steady_clock::now() - started);
      // The timeout covers the whole chain, so the next request gets only what is left: 30 seconds
      // with 12 used gives 18000 ms. The floor of 1 matters because libcurl reads 0 as no limit.
      timeout_ms = std::max(1L, static_cast<long>(left.count() * 1000));
    }
    ++redirects;
    response.body.clear();
    // The counts start again, so the size limit and the progress figures apply to each reply and
    // not to the chain.
    received = 0;
    reported = 0;
    error_buffer[0] = '\0';
    if (ToFile()) {
      file.reset(std::fopen(part_path.c_str(), "wb"));  // drops the redirect's own body
      if (!file) {
        redirect_error = "cannot create " + part_path.string();
        return false;
      }
    }
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, next.c_str());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout_ms);
    // 307 and 308 repeat the request; the others ask for the result with a GET.
    if (post && status != 307 && status != 308) curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    if (curl_multi_add_handle(multi, handle) != CURLM_OK) {
      redirect_error = "cannot start an HTTP request";
      return false;
    }
    in_multi = true;
    return true;
  }

  // Fills in the response once the transfer ended; moves a finished download
  // into place or removes what was written of it.
  void Finish() {
    // Picks a single error, the earliest cause first: failed start, refused redirect, failed
    // close, oversized body, HTTP status, libcurl's own error, and last a failed rename. The later
    // ones are often mere results of the earlier ones.
    response.status = Status();
    std::string error = !start_error.empty() ? start_error : redirect_error;
    if (!redirect_error.empty()) response.body.clear();
    if (error.empty() && ToFile()) {
      // Closed by hand because buffered data is flushed here and a full disk may show only now.
      // release() keeps the deleter from closing it a second time.
      std::FILE* raw = file.release();
      if (raw != nullptr && std::fclose(raw) != 0 && result == CURLE_OK) {
        error = "cannot write " + part_path.string();
        response.file_error = true;
      }
    }
    response.timed_out = result == CURLE_OPERATION_TIMEDOUT;
    if (error.empty() && too_large) {
      error = "reply larger than " + std::to_string(limit) + " bytes";
      response.body.clear();
    }
    if (!error.empty()) {
      // The request failed for a cause of its own, so it is not reported as a timeout.
      response.timed_out = false;
    } else if (response.status >= 400 && (result == CURLE_OK || refused_error_body)) {
      // A transfer that went well still counts as failed when the status is 400 or more. For a
      // request held in memory the error page stays in response.body.
      error = "HTTP status " + std::to_string(response.status);
    } else if (result != CURLE_OK) {
      error = error_buffer[0] != '\0' ? std::string(error_buffer) : curl_easy_strerror(result);
    } else if (ToFile()) {
      std::error_code ec;
      // The final name appears only once the download is complete, and a file already there is
      // replaced.
      std::filesystem::rename(part_path, path, ec);
      if (ec) {
        error = "cannot move download to " + path.string() + ": " + ec.message();
        response.file_error = true;
      }
    }
    response.error = error;
    response.ok = error.empty();
    // Comes last so that a failed rename is cleaned up as well.
    if (!response.ok) RemovePartial();
  }
};

void HttpClient::MultiDeleter::operator()(void* multi) const {
  curl_multi_cleanup(static_cast<CURLM*>(multi));
}

// The global setup has to come before other libcurl calls. If curl_multi_init fails, multi_ stays
// null: Start then reports an error for each request and Poll skips the transfers.
HttpClient::HttpClient() {
  EnsureCurlGlobal();
  multi_.reset(curl_multi_init());
}

// The handles are detached and the requests destroyed here, while the multi handle still exists.
// Partial files are removed.
HttpClient::~HttpClient() {
  for (auto& [id, request] : requests_) {
    Detach(*request);
    request->RemovePartial();
  }
  requests_.clear();
}

void HttpClient::Detach(Request& request) {
  if (request.in_multi) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_.get()), request.easy.get());
    request.in_multi = false;
  }
}

HttpRequestId HttpClient::Get(const std::string& url, const HttpOptions& options,
                              HttpCallback callback) {
  auto request = std::make_unique<Request>();
  request->callback = std::move(callback);
  return Start(std::move(request), url, options);
}

// "FILE.part", or "FILE.part2", "FILE.part3", ... while an earlier download
// in flight writes into that one: two downloads of one file never share
// (and truncate) one partial file; the last to finish leaves its copy.
std::filesystem::path HttpClient::FreePartPath(const std::filesystem::path& path) const {
  for (int n = 1;; ++n) {
    auto part = path;
    part += n == 1 ? std::string(".part") : ".part" + std::to_string(n);
    bool taken = false;
    // Compares with this client's own requests and not with the disk, so a partial file left by an
    // earlier run is overwritten.
    for (const auto& [id, request] : requests_) taken = taken || request->part_path == part;
    if (!taken) return part;
  }
}

HttpRequestId HttpClient::GetToFile(const std::string& url, const std::filesystem::path& path,
                                    const HttpOptions& options, HttpProgress progress,
                                    HttpCallback callback) {
  auto request = std::make_unique<Request>();
  request->callback = std::move(callback);
  request->progress = std::move(progress);
  request->path = path;
  request->part_path = FreePartPath(path);
  if (path.empty() || !path.has_filename()) {
    request->start_error = "no file name to download into";
    request->part_path.clear();
  } else {
    std::error_code ec;
    // The error code is not examined, since a missing directory makes the fopen below fail and
    // that is reported.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    request->file.reset(std::fopen(request->part_path.c_str(), "wb"));
    if (!request->file) {
      request->start_error = "cannot create " + request->part_path.string();
      request->response.file_error = true;
      request->part_path.clear();  // nothing of ours to remove
    }
  }
  return Start(std::move(request), url, options);
}

HttpRequestId HttpClient::Post(const std::string& url, std::string body, const HttpHeaders& headers,
                               const HttpOptions& options, HttpCallback callback) {
  auto request = std::make_unique<Request>();
  request->callback = std::move(callback);
  request->post = true;
  request->post_body = std::move(body);
  curl_slist* list = nullptr;
  bool has_expect = false;
  for (const auto& [name, value] : headers) {
    // A colon in the name, or a line break in either part, would change the header block that is
    // sent: a value holding a line break could add a header of its own. The failure reaches the
    // caller through the callback.
    if (name.empty() || name.find(':') != std::string::npos || HasLineBreakOrNul(name) ||
        HasLineBreakOrNul(value)) {
      request->start_error = "invalid header \"" + name + "\"";
      break;
    }
    has_expect = has_expect || curl_strequal(name.c_str(), "Expect");
    // "Name;" is libcurl's form for a header sent with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    // On failure curl_slist_append returns null and leaves the old list as it was, so list is
    // replaced only after the check and what was built is still freed.
    curl_slist* appended = curl_slist_append(list, line.c_str());
    if (appended == nullptr) {
      request->start_error = "out of memory";
      break;
    }
    list = appended;
  }
  // Without this libcurl waits for "100 Continue" before sending larger bodies.
  if (!has_expect && request->start_error.empty()) {
    if (curl_slist* appended = curl_slist_append(list, "Expect:")) list = appended;
  }
  request->header_list.reset(list);
  return Start(std::move(request), url, options);
}

HttpRequestId HttpClient::Start(std::unique_ptr<Request> request, const std::string& url,
                                const HttpOptions& options) {
  Request& r = *request;
  r.id = next_id_++;
  r.limit = r.ToFile() ? options.max_file_bytes : options.max_body_bytes;
  r.timeout_seconds = options.timeout_seconds;
  r.started = std::chrono::steady_clock::now();
  // Zero or less means no limit; the largest value lets OnBody use the same comparison in both
  // cases.
  if (r.limit <= 0) r.limit = std::numeric_limits<std::int64_t>::max();
  // The map takes ownership, but the Request itself does not move, so r stays valid below.
  requests_.emplace(r.id, std::move(request));

  if (r.start_error.empty()) {
    r.easy.reset(curl_easy_init());
    if (!r.easy || !multi_) r.start_error = "cannot create an HTTP request";
  }
  if (!r.start_error.empty()) {
    // Queued like a finished transfer, so the caller has the id before its callback runs.
    finished_.push_back(r.id);
    return r.id;
  }

  CURL* easy = r.easy.get();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.error_buffer);
  // Stops libcurl from using signals for timeouts, which are process-wide and unfit for programs
  // with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
  // Other schemes that libcurl may support, such as file, are refused for the first address too.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                   static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // FollowRedirect does it
  // The certificate must come from a known authority, and the next option makes its name match the
  // host.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ToMilliseconds(options.timeout_seconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   ToMilliseconds(options.connect_timeout_seconds));
  if (options.stall_seconds > 0) {
    // libcurl checks the speed once a second: below 1 byte/s for the whole
    // period counts as a stall.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // At least 1, because 0 would switch the check off: 0.4 rounds to 0 and becomes 1.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, std::lround(options.stall_seconds)));
  }
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Request::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &r);
  if (r.header_list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, r.header_list.get());
  if (r.post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size is given outright so that the body may contain NUL bytes; without it libcurl would
    // measure the body with strlen.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(r.post_body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.post_body.data());
  }

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_.get()), easy) != CURLM_OK) {
    r.start_error = "cannot start an HTTP request";
    finished_.push_back(r.id);
  } else {
    r.in_multi = true;
  }
  return r.id;
}

// Returns false for an unknown id, which includes a request whose completion callback is already
// running, since Poll takes it out of the map first.
bool HttpClient::Cancel(HttpRequestId id) {
  const auto it = requests_.find(id);
  if (it == requests_.end()) return false;
  Detach(*it->second);
  it->second->RemovePartial();
  requests_.erase(it);  // a queued completion for it is skipped by Poll
  return true;
}

// Ids are gathered before any callback runs, because a callback may start or cancel requests and
// so change the map during the loop.
void HttpClient::ReportProgress() {
  std::vector<HttpRequestId> ids;
  for (const auto& [id, request] : requests_) {
    if (request->progress && request->received != request->reported) ids.push_back(id);
  }
  for (const HttpRequestId id : ids) {
    const auto it = requests_.find(id);  // an earlier callback may have cancelled it
    if (it == requests_.end()) continue;
    Request& r = *it->second;
    r.reported = r.received;
    HttpProgress progress = r.progress;  // the callback may cancel its own request
    progress(r.received, r.Total());
  }
}

void HttpClient::Poll() {
  // A callback that calls Poll returns at once, so callbacks do not nest.
  if (polling_) return;
  // The destructor clears the flag even when a callback throws; otherwise later calls to Poll
  // would do nothing.
  struct PollingFlag {
    bool& flag;
    explicit PollingFlag(bool& f) : flag(f) { flag = true; }
    ~PollingFlag() { flag = false; }
  } polling(polling_);
  CURLM* multi = static_cast<CURLM*>(multi_.get());

  int running = 0;
  if (multi != nullptr) curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* message = multi != nullptr ? curl_multi_info_read(multi, &queued) : nullptr) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // Copied now because the message belongs to libcurl and is no longer valid once Detach removes
    // the handle.
    const CURLcode result = message->data.result;
    char* data = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &data);
    auto* request = reinterpret_cast<Request*>(data);
    if (request == nullptr) continue;
    request->result = result;
    Detach(*request);
    // A followed redirect is attached again and carries on in a later Poll. A refused one falls
    // through and finishes with redirect_error set.
    if (result == CURLE_OK && request->FollowRedirect(multi)) continue;
    finished_.push_back(request->id);
  }

  // Runs while finished requests are still in the map, so a download's last progress call comes
  // before its completion callback.
  ReportProgress();

  // Requests that end during these callbacks (they fail to start) wait for
  // the next Poll, so a callback that retries at once cannot spin here.
  std::vector<HttpRequestId> finished;
  finished.swap(finished_);
  for (size_t i = 0; i < finished.size(); ++i) {
    const auto it = requests_.find(finished[i]);
    if (it == requests_.end()) continue;  // cancelled by an earlier callback
    // Taken out of the map before the callback, which may therefore start or cancel requests
    // freely; the local pointer keeps this one alive until the callback returns.
    std::unique_ptr<Request> request = std::move(it->second);
    requests_.erase(it);
    request->Finish();
    if (!request->callback) continue;
    try {
      request->callback(request->response);
    } catch (...) {
      // Keep the rest for the next Poll rather than losing them.
      finished_.insert(finished_.begin(), finished.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                       finished.end());
      // The request whose callback threw is already out of the map and is not called again.
      throw;
    }
  }
}

}  // namespace host
