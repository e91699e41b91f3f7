#pragma once
// One file of an ad in the cache folder: its download address and where it
// lies on disk. The file is named by the server's hash and the address's
// extension; both come from outside, so a name that would leave the cache
// folder (or is no plain file name) is refused with AdFormatError.
#include <filesystem>
#include <string>

class FileRes {
 public:
  // cacheFolder is the client's cache folder (MoreGameManager::moreGamePath).
  FileRes(std::string url, const std::string& hash, const std::filesystem::path& cacheFolder);

  // The part of url from the last "." after its last "/" to the end, the dot
  // included; "" when there is no such dot or it is the last character.
  static std::string Extension(const std::string& url);

  // A file exists at diskPath.
  bool Exist() const;

  std::string url;
  std::string diskPath;
};
