/*
 * Drives one ad site from waiting through fetching and downloading to completion. Load parses an
 * ad and ends in VerifyFile, which either starts a download or completes the site; a finished
 * download comes back to VerifyFile. The network steps are sequences that wait for their reply's
 * done flag. A failed step is invoked again by name after mNextFetchDelay, a delay that fetches
 * and downloads share.
 */
#include "crosspromo/more_game_group.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "crosspromo/ad_reader.h"
#include "crosspromo/more_game_events.h"
#include "crosspromo/more_game_manager.h"
#include "crosspromo/more_game_request.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/outside_json.h"
#include "host/sequence.h"

// The header only forward-declares the JSON type, so both the constructor and the destructor sit
// here, where the type is complete.
MoreGameGroup::MoreGameGroup() : data_(std::make_unique<host::Json>()) {}
MoreGameGroup::~MoreGameGroup() = default;

MoreGameManager* MoreGameGroup::client() const {
  return gameObject() ? gameObject()->GetComponent<MoreGameManager>() : nullptr;
}

// The state is written before the event goes out, so a handler that reads state() sees the new
// value.
void MoreGameGroup::SetState(MoreGameState value) {
  mState = value;
  if (value == MoreGameState::Completed || value == MoreGameState::Displaying)
    if (auto* events = MoreGameEvents::Current()) events->onUpdateBuffer.Invoke();
}

// Retry invokes these methods by name, so the names registered here must match the strings it is
// given.
void MoreGameGroup::OnWake() {
  // The lambdas hold a handle instead of this, and check it, because a delayed call can come due
  // after the site is gone.
  host::Handle<MoreGameGroup> self(this);
  RegisterMethod("OnFetchMoreGame", [self](const std::string&) {
    if (auto* site = self.get()) site->OnFetchMoreGame();
  });
  RegisterMethod("OnDownloadVideo", [self](const std::string&) {
    if (auto* site = self.get()) site->OnDownloadVideo();
  });
}

void MoreGameGroup::Init(const std::string& siteName) {
  mSiteName = siteName;
  mState = MoreGameState::Waiting;
}

void MoreGameGroup::Init(const std::string& siteName, const host::Json& buffer) {
  mSiteName = siteName;
  // Set before Load, so that OnFrame does not start a fetch beside the stored ad. If the ad does
  // not parse, the site stays Processing.
  mState = MoreGameState::Processing;
  Load(buffer);
}

void MoreGameGroup::Load(const host::Json& buffer) {
  using namespace ad_reader;
  *data_ = buffer;
  // data_ already holds the copy here, so data() shows what was received even when parsing stops
  // half-way.
  if (!buffer.is_object()) throw AdFormatError("the ad is not an object");
  siteId = ParseInt64(RequiredTextForm(buffer, "siteId"), "siteId");
  adFormat = static_cast<MoreGameFormat>(
      ParseEnum(RequiredTextForm(buffer, "adFormat"),
                {"Native", "Splash", "RewardVideo", "Interstitial"}, "adFormat"));
  targetType = static_cast<MoreGameTargetType>(
      ParseEnum(RequiredTextForm(buffer, "targetType"),
                {"Url", "App_Store_App", "Downloadable_App"}, "targetType"));
  appid = TextFormOr(buffer, "appId");
  url = TextFormOr(buffer, "url");
  apkSha256 = StrictText(buffer, "apkSha256").value_or("");
  auto* owner = client();
  // Without a client the folder is empty, and FileRes throws AdFormatError for an empty cache
  // folder.
  material_ = MoreGameMaterial(RequiredObject(buffer, "material"),
                               owner ? owner->moreGamePath() : std::filesystem::path());
  // Cleared first, so that an ad without "adFormatInfo" does not inherit the one of the ad before
  // it.
  adFormatInfo_.reset();
  if (Optional(buffer, "adFormatInfo")) adFormatInfo_.emplace(buffer["adFormatInfo"]);
  VerifyFile();
}

// Runs again after each finished download. With three files missing and no failure it runs four
// times: three calls start a download and the fourth completes the site.
void MoreGameGroup::VerifyFile() {
  if (material_.GetMissingRes())
    StartSequence(DownloadVideo());
  else
    SetState(MoreGameState::Completed);
}

void MoreGameGroup::Display() {
  SetState(MoreGameState::Displaying);
}

void MoreGameGroup::Release() {
  mState = MoreGameState::Waiting;
  // The package belongs to the ad that is going; a leftover path or flag would pass for the next
  // ad's package.
  apkDiskPath.clear();
  apkVerified = false;
}

void MoreGameGroup::OnFetchMoreGame() {
  StartSequence(FetchMoreGame());
}
void MoreGameGroup::OnDownloadVideo() {
  StartSequence(DownloadVideo());
}

void MoreGameGroup::OnFrame() {
  if (mState != MoreGameState::Waiting) return;
  // Leaving Waiting before the sequence starts keeps the next frame from starting a second fetch.
  mState = MoreGameState::Processing;
  mNextFetchDelay = 2;
  StartSequence(FetchMoreGame());
}

// The current delay is used and then doubled for the next failure: 2, 4, 8 seconds. Only OnFrame
// sets it back to 2, so download failures go on from where the fetch failures left it.
void MoreGameGroup::Retry(const char* method) {
  Invoke(method, mNextFetchDelay);
  mNextFetchDelay *= 2;
}

host::Sequence MoreGameGroup::FetchMoreGame() {
  auto* owner = client();
  if (!owner) co_return;
  host::Json body = host::Json::object();
  body["site"] = mSiteName;
  body["deviceInfo"] = owner->deviceInfo();
  auto reply = more_game_request::Post(MoreGameManager::api__AdList(), protocol_json::Compact(body),
                                       owner->httpHeader());
  // A named local: it owns its predicate (host/sequence.h).
  host::WaitAwaiter done = host::WaitUntil([reply] { return reply->done; });
  co_await done;
  if (!reply->response.ok) {
    Retry("OnFetchMoreGame");
    co_return;
  }
  // False covers both a loaded ad and an unreadable one; neither is asked for again here.
  if (ReadAdReply(reply->response.body)) Retry("OnFetchMoreGame");
}

bool MoreGameGroup::ReadAdReply(const std::string& body) {
  try {
    const host::Json answer = host::ParseOutsideJson(body);
    if (!answer.is_object()) throw AdFormatError("the reply is not an object");
    auto code = ad_reader::StrictInt(answer, "code");
    if (!code) throw AdFormatError("\"code\" is missing");
    const host::Json* data = ad_reader::Optional(answer, "data");
    // The code counts even when "data" is filled: with code 3 the ad is ignored and the fetch is
    // tried again.
    if (*code != 0 || !data || data->is_null()) return true;
    Load(*data);
  } catch (const std::exception& e) {
    // Errors from Load end here too, so they do not reach the sequence that called this.
    host::Log::Error("cross-promotion: the ad of site \"" + mSiteName.substr(0, 60) +
                     "\" cannot be read: " + e.what());
  }
  return false;
}

host::Sequence MoreGameGroup::DownloadVideo() {
  const FileRes* missing = material_.GetMissingRes();
  if (!missing) {
    VerifyFile();
    co_return;
  }
  // missing comes from material_, which a Load may replace during the wait; the path is copied so
  // that nothing after co_await uses the pointer.
  const std::filesystem::path file = missing->diskPath;
  auto reply = more_game_request::GetFile(missing->url, file);
  host::WaitAwaiter done = host::WaitUntil([reply] { return reply->done; });
  co_await done;
  std::error_code ec;
  // This comes before the file_error branch, so a write that lost to another site's finished file
  // counts as success and is not logged.
  if (!reply->response.ok && std::filesystem::exists(file, ec)) {
    // Another site with a file of the same hash finished it meanwhile.
    VerifyFile();
    co_return;
  }
  if (reply->response.file_error) {
    // Asking again would fail the same way: the site waits for the next run.
    host::Log::Error("cross-promotion: a file of site \"" + mSiteName.substr(0, 60) +
                     "\" cannot be written: " + reply->response.error);
    co_return;
  }
  if (!reply->response.ok) {
    Retry("OnDownloadVideo");
    co_return;
  }
  VerifyFile();
}
