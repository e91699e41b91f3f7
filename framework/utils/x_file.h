#pragma once
// Text and byte files in the app's persistent data folder (the engine's data
// folder), and the address of files packaged with the app. Every path, given by name or in full,
// must lie inside that folder: one that leaves it is refused with std::invalid_argument. Text files
// are written as UTF-8 with a byte-order mark. Other file-system failures throw
// std::filesystem::filesystem_error.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class XFile {
 public:
  enum class EStreamingAssetType { AssetBundle = 0, Datasheet = 1, Lua = 2, LocalizationText = 3 };

  // The persistent data folder; std::logic_error when the engine has none.
  static std::filesystem::path PersistentDataPath();

  static void CreatePersisitentFile(std::string_view fileName, std::string_view data);
  // Replaces the file, making its folder when missing.
  static void CreateTextFile(const std::filesystem::path& FileFullName, std::string_view data);
  static void CreateFileAtPath(const std::filesystem::path& path, std::string_view data);
  static void WriteTextFile(const std::filesystem::path& filePath, std::string_view data);

  // The empty text when the file does not exist; a byte-order mark is skipped.
  static std::string LoadPersisitentFile(std::string_view fileName);
  static std::string LoadTextFile(const std::filesystem::path& path);
  static std::string ReadTextFile(const std::filesystem::path& path);

  // <data>/TempAssets/<type folder><fileName>.
  static void CreateStreamingAssetsTempFile(std::string_view fileName,
                                            std::span<const uint8_t> data,
                                            EStreamingAssetType streamingAssetType);
  static std::string GetStreamingAssetTypeFolder(EStreamingAssetType streamingAssetType);
  static std::string GetStreamingAssetsTempAssetURI(std::string_view fileName,
                                                    EStreamingAssetType streamingAssetType);
  // Nothing when the file does not exist.
  static std::optional<std::vector<uint8_t>> StreamingAssetsTempAssetFileDirectRead(
      const std::filesystem::path& fileName);

  // "jar:file://" + the installed package's path (the host's assets folder)
  // + "!/assets/" + the type's folder + fileName: the address of a packaged
  // asset. A name that leaves the assets folder is refused with
  // std::invalid_argument.
  static std::string GetAssetURI(std::string_view fileName, EStreamingAssetType streamingAssetType);

  static void MakeDir(const std::filesystem::path& path);

 private:
  // A path given in full (or relative to the data folder) checked to lie inside it.
  static std::filesystem::path Inside(const std::filesystem::path& path);
  // A name below a folder of the data folder.
  static std::filesystem::path Below(const std::filesystem::path& folder, std::string_view name);
};
