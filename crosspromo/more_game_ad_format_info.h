#pragma once
// The timings and texts of an ad's format, from the ad object's
// "adFormatInfo". Every value keeps its default when its key is absent; a
// value of the wrong JSON type throws AdFormatError.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/component.h"
#include "host/video/video_player.h"

class MoreGameAdFormatInfo {
 public:
  enum class CreativeType { None = 0, mintegral = 1, admob = 2 };

  explicit MoreGameAdFormatInfo(const host::Json& info);

  CreativeType creativeType = CreativeType::None;
  int duration = 0;
  int autoCloseDelay = 0;
  int closableDelay = 0;
  int rewardDelay = 0;
  int cardDelay = 0;
  std::optional<std::string> closeTips;
  std::optional<std::string> skipTips;
  std::optional<std::string> completeTips;
  std::optional<std::string> jumpTips;
  std::optional<std::string> adTitle;
  host::video::VideoAspectRatio aspectRatio = host::video::VideoAspectRatio::FitInside;
};
