/*
 * Reads and writes files that must lie inside the engine's persistent data folder, and builds the
 * locations of streaming assets. Paths from callers go through Inside, or through Below for a name
 * under a given folder, and one that leads outside throws before the disk is touched. Text is
 * written with a UTF-8 byte order mark, which reading strips again, while asset bytes are written
 * unchanged. Reading a missing file is not an error, but a failed write throws.
 */
#include "framework/utils/x_file.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "framework/utils/running_engine.h"
#include "host/assets_path.h"
#include "host/log.h"
#include "host/safe_path.h"

namespace fs = std::filesystem;

namespace {

// The array also holds a terminating zero, so exactly three bytes are written.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

[[noreturn]] void Refuse(const std::string& path) {
  throw std::invalid_argument("path outside the persistent data folder: " + path);
}

void MakeFolderOf(const fs::path& file) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
}

void WriteBytes(const fs::path& path, const char* data, size_t size, bool withMark) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) {
    if (withMark) out.write(kByteOrderMark, 3);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
  }
  // Tested after the close, so that an error while flushing the last bytes is noticed too.
  if (!out)
    throw fs::filesystem_error("cannot write file", path,
                               std::make_error_code(std::errc::io_error));
}

// The whole file, or nothing when there is no such file.
template <class Container>
std::optional<Container> ReadWhole(const fs::path& path) {
  std::error_code ec;
  // With an error code the check returns false for a missing path instead of throwing.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw fs::filesystem_error("cannot read file", path,
                               std::make_error_code(std::errc::permission_denied));
  return Container(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A missing file reads as empty text. Only one mark at the start is removed; text shorter than
// three bytes simply does not match.
std::string ReadText(const fs::path& path) {
  std::string text = ReadWhole<std::string>(path).value_or("");
  if (text.compare(0, 3, kByteOrderMark) == 0) text.erase(0, 3);
  return text;
}

}  // namespace

fs::path XFile::PersistentDataPath() {
  const fs::path& dir = utils_host::RunningEngine("XFile").dataDir();
  if (dir.empty()) throw std::logic_error("XFile: the engine has no persistent data folder");
  // Absolute and normalised, because Inside compares paths by their text.
  return fs::absolute(dir).lexically_normal();
}

// Returns the absolute path or throws. Relative paths are resolved against the root. Absolute ones
// are normalised first: with the root /data, /data/a/../b.txt becomes /data/b.txt, while
// /data/../x is refused.
fs::path XFile::Inside(const fs::path& path) {
  const fs::path root = PersistentDataPath();
  if (!path.is_absolute()) {
    auto resolved = host::ResolveInside(root, path.string());
    if (!resolved) Refuse(path.string());
    return *resolved;
  }
  const fs::path relative = path.lexically_normal().lexically_relative(root);
  // The root itself gives "." and is refused as well, since callers need something within it;
  // MakeDir handles that case on its own.
  if (relative.empty() || relative == "." || *relative.begin() == "..") Refuse(path.string());
  return root / relative;
}

// Checked twice: the name must stay in the folder, and the result must stay in the persistent
// root.
fs::path XFile::Below(const fs::path& folder, std::string_view name) {
  auto resolved = host::ResolveInside(folder, name);
  if (!resolved) Refuse((folder / name).string());
  return Inside(*resolved);
}

void XFile::CreatePersisitentFile(std::string_view fileName, std::string_view data) {
  const fs::path path = Below(PersistentDataPath(), fileName);
  host::Log::Info("Path:" + path.string());
  CreateTextFile(path, data);
}

void XFile::CreateFileAtPath(const fs::path& path, std::string_view data) {
  host::Log::Info("Path:" + path.string());
  CreateTextFile(path, data);
}

// Removes an old file and writes a new one, where WriteTextFile overwrites the existing file in
// place. Removing a file that does not exist is no error.
void XFile::CreateTextFile(const fs::path& FileFullName, std::string_view data) {
  const fs::path path = Inside(FileFullName);
  MakeFolderOf(path);
  fs::remove(path);
  WriteBytes(path, data.data(), data.size(), true);
}

void XFile::WriteTextFile(const fs::path& filePath, std::string_view data) {
  const fs::path path = Inside(filePath);
  MakeFolderOf(path);
  WriteBytes(path, data.data(), data.size(), true);
}

std::string XFile::LoadPersisitentFile(std::string_view fileName) {
  const fs::path path = Below(PersistentDataPath(), fileName);
  host::Log::Info(path.string());
  return LoadTextFile(path);
}

std::string XFile::LoadTextFile(const fs::path& path) {
  return ReadText(Inside(path));
}

std::string XFile::ReadTextFile(const fs::path& path) {
  return ReadText(Inside(path));
}

// The names end in a slash, so callers can append the file name directly.
std::string XFile::GetStreamingAssetTypeFolder(EStreamingAssetType streamingAssetType) {
  switch (streamingAssetType) {
    case EStreamingAssetType::AssetBundle:
      return "Bundle/";
    case EStreamingAssetType::Datasheet:
      return "GameConfig/";
    case EStreamingAssetType::Lua:
      return "LuaRoot/";
    case EStreamingAssetType::LocalizationText:
      return "Localization/";
  }
  return "";
}

void XFile::CreateStreamingAssetsTempFile(std::string_view fileName, std::span<const uint8_t> data,
                                          EStreamingAssetType streamingAssetType) {
  const fs::path temp = PersistentDataPath() / "TempAssets";
  const fs::path full =
      Below(temp, GetStreamingAssetTypeFolder(streamingAssetType) + std::string(fileName));
  MakeFolderOf(full);
  host::Log::Info("CreateStreamingAssetsTempFile fullFilePath :" + full.string());
  fs::remove(full);
  // No byte order mark here, since the data may be binary.
  WriteBytes(full, reinterpret_cast<const char*>(data.data()), data.size(), false);
}

std::string XFile::GetStreamingAssetsTempAssetURI(std::string_view fileName,
                                                  EStreamingAssetType streamingAssetType) {
  const std::string relative =
      GetStreamingAssetTypeFolder(streamingAssetType) + std::string(fileName);
  Below(PersistentDataPath() / "TempAssets", relative);  // refuses names that leave the folder
  // The result is a plain path without a scheme, and the file need not exist yet.
  return PersistentDataPath().string() + "/TempAssets/" + relative;
}

// Returns nothing for a missing file but an empty vector for an empty one. A relative name starts
// at the persistent root, so it has to include TempAssets and the type folder.
std::optional<std::vector<uint8_t>> XFile::StreamingAssetsTempAssetFileDirectRead(
    const fs::path& fileName) {
  host::Log::Info("StreamingAssetsTempAssetFileDirectRead :" + fileName.string());
  return ReadWhole<std::vector<uint8_t>>(Inside(fileName));
}

std::string XFile::GetAssetURI(std::string_view fileName, EStreamingAssetType streamingAssetType) {
  const std::string relative =
      GetStreamingAssetTypeFolder(streamingAssetType) + std::string(fileName);
  if (!host::ResolveInside(host::AssetsRoot(), relative))
    throw std::invalid_argument("path outside the assets folder: " + relative);
  // Trailing slashes are dropped so that "!/assets/" follows the package name directly: base.apk/
  // becomes base.apk.
  std::string package = fs::absolute(host::AssetsRoot()).lexically_normal().string();
  while (package.size() > 1 && package.back() == '/') package.pop_back();
  return "jar:file://" + package + "!/assets/" + relative;
}

void XFile::MakeDir(const fs::path& path) {
  const fs::path root = PersistentDataPath();
  const fs::path full = path.is_absolute() ? path : root / path;
  // The root is recognised before Inside is called, which would refuse it. This lets "." or the
  // root's own path create the data folder.
  const bool isRoot = full.lexically_normal().lexically_relative(root) == ".";
  fs::create_directories(isRoot ? root : Inside(path));
}
