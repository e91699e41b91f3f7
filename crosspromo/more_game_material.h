#pragma once
// The creative of an ad, from the ad object's "material": its files (video,
// still images, ending background, icon), its ids and its texts.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "crosspromo/file_res.h"
#include "host/component.h"

class MoreGameMaterial {
 public:
  MoreGameMaterial() = default;
  // Parses "material"; files are named inside cacheFolder. Throws
  // AdFormatError for a missing required key or a value of the wrong form.
  MoreGameMaterial(const host::Json& material, const std::filesystem::path& cacheFolder);

  // The first file not on disk: the video, the images in order, the ending
  // background, the icon; nothing when all are there.
  const FileRes* GetMissingRes() const;

  std::vector<FileRes> images;
  std::optional<FileRes> endingBackground;
  std::optional<FileRes> video;
  std::optional<FileRes> icon;
  std::int64_t adId = 0;
  std::string title;
  std::string description;
  double endingStar = 0;
  std::optional<std::string> endingComments;
  std::optional<std::string> buttonTextInitial;
  std::optional<std::string> buttonTextDownloading;
  std::optional<std::string> buttonTextCompleted;
};
