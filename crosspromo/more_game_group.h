#pragma once
// One ad site of the cross-promotion client: a component on the client's
// object. It holds at most one ad: asks the server for it, parses it,
// downloads its files into the cache folder one after the other and is
// Completed once all are on disk; a view then displays it, and when the view
// goes the site asks for its next ad.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "crosspromo/more_game_ad_format_info.h"
#include "crosspromo/more_game_material.h"
#include "crosspromo/more_game_types.h"
#include "host/component.h"

namespace host {
class Sequence;
}
class MoreGameManager;

class MoreGameGroup : public host::Component {
 public:
  HOST_COMPONENT(MoreGameGroup)
  // Made by the client at run time; a copy starts empty.
  HOST_PROPERTIES(MoreGameGroup)

  MoreGameGroup();
  ~MoreGameGroup() override;

  MoreGameState state() const { return mState; }
  // Raises the buffer event for Completed and Displaying.
  void SetState(MoreGameState value);

  // A site the launch reply named: Waiting, fetched on its next frame.
  void Init(const std::string& siteName);
  // A stored site: Processing, then its stored ad is loaded.
  void Init(const std::string& siteName, const host::Json& buffer);
  // Parses an ad object into the site and checks its files (AdFormatError
  // when it does not parse; the fields read before the error stay). A site
  // has no template properties, so this is also what loading it means.
  void Load(const host::Json& buffer) override;
  // Downloads the first missing file, or completes the site.
  void VerifyFile();
  // A view shows the site.
  void Display();
  // The view went: Waiting again, without the buffer event.
  void Release();

  // Reads an adList reply: loads its ad, or tells (true) that the fetch is
  // to be tried again (a code other than 0, or no ad). A reply that does not
  // read, or an ad that does not parse, is logged and ends the fetch.
  bool ReadAdReply(const std::string& body);

  void OnFetchMoreGame();
  void OnDownloadVideo();

  void OnWake() override;
  void OnFrame() override;

  const std::string& siteName() const { return mSiteName; }
  const MoreGameMaterial& material() const { return material_; }
  const MoreGameAdFormatInfo* adFormatInfo() const {
    return adFormatInfo_ ? &*adFormatInfo_ : nullptr;
  }
  // The ad object as received (null before one is loaded).
  const host::Json& data() const { return *data_; }
  float nextFetchDelay() const { return mNextFetchDelay; }

  std::int64_t siteId = 0;
  MoreGameFormat adFormat = MoreGameFormat::Native;
  MoreGameTargetType targetType = MoreGameTargetType::Url;
  std::string url;
  // Where the video view keeps the downloaded package; empty until set.
  std::string apkDiskPath;
  // The package at apkDiskPath was downloaded whole and passed its check.
  bool apkVerified = false;
  // The SHA-256 digest (hexadecimal) the ad gives for its package; a
  // package without one never passes the check.
  std::string apkSha256;
  std::string appid;

 private:
  host::Sequence FetchMoreGame();
  host::Sequence DownloadVideo();
  MoreGameManager* client() const;
  void Retry(const char* method);

  MoreGameState mState = MoreGameState::None;
  MoreGameMaterial material_;
  std::optional<MoreGameAdFormatInfo> adFormatInfo_;
  std::unique_ptr<host::Json> data_;
  std::string mSiteName;
  float mNextFetchDelay = 2;
};
