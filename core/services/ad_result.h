#pragma once
// The answer of a rewarded video (GameManager::WatchAds): watched to the
// end, closed early by the player, or none to show.
#include <string_view>

enum class AdResult { Success, UserFail, Fail };

// The name the logs and older callers use: "success", "userFail", "fail".
constexpr std::string_view AdResultName(AdResult result) {
  switch (result) {
    case AdResult::Success:
      return "success";
    case AdResult::UserFail:
      return "userFail";
    case AdResult::Fail:
      break;
  }
  return "fail";
}
