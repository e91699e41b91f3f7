// The remote parameters of the platform facade: one request to the
// configuration service per start (and per retry), and the typed getters.
#include <cctype>
#include <climits>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/platform/nubo_application.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/outside_json.h"

namespace {

// Percent-encodes everything but the unreserved characters.
std::string UrlEncode(std::string_view text) {
  // Maps a nibble to its digit: '/' is 0x2F, so c >> 4 gives '2', c & 15 gives 'F', and the output
  // is "%2F".
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The loop variable is unsigned because isalnum is undefined for negative values and the shifts
  // below index kHex. A UTF-8 text is encoded byte by byte.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Carries the reply from the HTTP callback to the waiting coroutine. done is set after response,
// so once the wait ends the response is complete.
struct PendingResponse {
  bool done = false;
  host::HttpResponse response;
};

}  // namespace

// Both switches go back to true before each request, retries included, so purchases and ads stay
// open until a document says otherwise.
void NuboApplication::RequestRemoteParams() {
  CanIapByRemote = true;
  CanAdsByRemote = true;
  StartSequence(DoRequestRemoteParams());
}

// Suspends at the reply, then either schedules RequestRemoteParams again or parses the body and
// applies it.
host::Sequence NuboApplication::DoRequestRemoteParams() {
  auto* engine = host::Engine::Instance();
  if (!engine) co_return;
  // The two values are encoded apart, so the "?tag=" between them keeps its meaning as the start
  // of the query.
  const std::string package = UrlEncode(identifier()) + "?tag=" + UrlEncode(appTag());
  // A copy, so trailing slashes can be stripped without touching the settings; the path appended
  // below brings its own leading slash.
  std::string base = settings.configServiceUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string url = base + "/api/game/v1/config/cloudconfig/" + package;

  // Held by the callback and the predicate as well as this coroutine, so a reply that outlives the
  // coroutine still has somewhere to write.
  auto pending = std::make_shared<PendingResponse>();
  remoteRequest_ = engine->http().Get(url, {}, [pending](const host::HttpResponse& response) {
    pending->response = response;
    pending->done = true;
  });
  // A named local: it owns its predicate (host/sequence.h).
  host::WaitAwaiter reply = host::WaitUntil([pending] { return pending->done; });
  co_await reply;
  remoteRequest_ = 0;
  const host::HttpResponse& response = pending->response;

  if (!response.ok) {
    // Expected wherever no configuration service is set up: not a warning.
    host::Log::Info("failed to get cloud data " + package + ", retry after " +
                    std::to_string(mNextRequestRemoteParamsTime) + " seconds");
    // The delay is used first and doubled afterwards: a value of 10 gives waits of 10, 20 and 40
    // seconds. A document from an earlier success stays in place.
    Invoke("RequestRemoteParams", static_cast<float>(mNextRequestRemoteParamsTime));
    // Above half of INT_MAX the delay stops growing, since doubling it would overflow.
    if (mNextRequestRemoteParamsTime <= INT_MAX / 2) mNextRequestRemoteParamsTime *= 2;
    onGetRemoteParamsFailed.Raise();
    co_return;
  }

  try {
    host::Log::Info("succeeded to get cloud data.");
    auto document = host::ParseOutsideJson(response.body);
    // Valid JSON such as an array or a number is thrown into the same catch as a parse failure.
    if (!document.is_object()) throw std::runtime_error("the document is not a JSON object");
    // Stored before the switches are read, because GetRemoteBool looks only at this member.
    mRemoteJsonData = std::make_unique<host::Json>(std::move(document));
    CanAdsByRemote = GetRemoteBool("ads", true);
    CanIapByRemote = GetRemoteBool("iap", true);
    onGetRemoteParamsCompleted.Raise();
  } catch (const std::exception& e) {
    host::Log::Error(std::string("cloud data parse error:") + e.what());
    // Without a document the getters fall back to their defaults, also for keys an earlier reply
    // had set.
    mRemoteJsonData.reset();
    onGetRemoteParamsError.Raise();
  }

  // Only a JSON false under "game_run" quits. After a parse error the document is null and the
  // default true keeps the game running.
  if (!GetRemoteBool("game_run", true)) {
    engine->Quit();
    host::Log::Error(std::string(52, '#'));
  }
}

namespace {

// The pointer is borrowed from the document and is valid only until that document is replaced or
// reset.
const host::Json* Member(const std::unique_ptr<host::Json>& document, const std::string& key) {
  if (!document || !document->is_object() || document->empty()) return nullptr;
  auto it = document->find(key);
  return it == document->end() ? nullptr : &*it;
}

}  // namespace

// Types are matched strictly: 1 or "true" under the key yields the default.
bool NuboApplication::GetRemoteBool(const std::string& key, bool defaultValue) const {
  const auto* value = Member(mRemoteJsonData, key);
  return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

int NuboApplication::GetRemoteInt(const std::string& key, int defaultValue) const {
  const auto* value = Member(mRemoteJsonData, key);
  if (!value) return defaultValue;
  // Tested first because is_number_integer is also true for unsigned values. 3000000000 exceeds
  // INT_MAX and yields the default instead of wrapping.
  if (value->is_number_unsigned()) {
    auto number = value->get<std::uint64_t>();
    return number <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(number) : defaultValue;
  }
  if (value->is_number_integer()) {
    auto number = value->get<std::int64_t>();
    return number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : defaultValue;
  }
  return defaultValue;
}

// Accepts only numbers stored as floating point: 2.5 is returned, while a plain 2 is an integer
// and gives the default.
float NuboApplication::GetRemoteFloat(const std::string& key, float defaultValue) const {
  const auto* value = Member(mRemoteJsonData, key);
  return value && value->is_number_float() ? static_cast<float>(value->get<double>())
                                           : defaultValue;
}

std::string NuboApplication::GetRemoteString(const std::string& key,
                                             const std::string& defaultValue) const {
  const auto* value = Member(mRemoteJsonData, key);
  return value && value->is_string() ? value->get<std::string>() : defaultValue;
}

// Null until a document has been accepted. The facade keeps ownership, and a later reply can
// invalidate the pointer.
const host::Json* NuboApplication::GetRemoteOriginalJsonData() const {
  return mRemoteJsonData.get();
}
