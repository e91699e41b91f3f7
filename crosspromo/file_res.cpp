/*
 * Turns a server hash and a download address into one path in the cache folder. The constructor
 * joins the hash to the address's extension, checks that the result is a plain name and then has
 * ResolveInside place it, so diskPath is set only after both checks pass. Exist asks the disk anew
 * on each call.
 */
#include "crosspromo/file_res.h"

#include <system_error>

#include "crosspromo/ad_reader.h"
#include "host/safe_path.h"

std::string FileRes::Extension(const std::string& url) {
  const std::size_t slash = url.rfind('/');
  const std::size_t dot = url.rfind('.');
  if (dot == std::string::npos) return "";
  // A dot before the last slash belongs to the host or a folder: ".../v1.2/video" has no
  // extension.
  if (slash != std::string::npos && dot < slash) return "";
  if (dot + 1 == url.size()) return "";
  return url.substr(dot);
}

FileRes::FileRes(std::string address, const std::string& hash,
                 const std::filesystem::path& cacheFolder)
    : url(std::move(address)) {
  if (cacheFolder.empty()) throw AdFormatError("there is no cache folder");
  const std::string name = hash + Extension(url);
  // One plain name directly in the cache folder: no separators, no "." or
  // "..", nothing that resolves elsewhere.
  const bool plain = !name.empty() && name != "." && name != ".." &&
                     name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
  auto inside = plain ? host::ResolveInside(cacheFolder, name) : std::nullopt;
  if (!inside)
    throw AdFormatError("the file name \"" + name.substr(0, 60) +
                        "\" does not stay inside the cache folder");
  diskPath = inside->string();
}

bool FileRes::Exist() const {
  // With an error code passed in, a failed lookup answers false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(diskPath, ec);
}
