/*
 * Runs XFile against real files in a temporary data folder and checks both what it returns and
 * what lands on disk. The fixture starts an engine over that folder, and XFile's static calls take
 * their root from the running engine, so one must exist before a path is resolved. Text round
 * trips are also read raw, because XFile's own readers hide the byte-order mark. The last two
 * suites skip the fixture: one needs no data folder, the other uses packaged assets.
 */
#include "framework/utils/x_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "host/engine.h"
#include "host/log.h"
#include "host/testing/test_support.h"

namespace {

namespace fs = std::filesystem;
using Type = XFile::EStreamingAssetType;

// Reads the bytes without going through XFile, so a leading mark stays visible; a file that cannot
// be opened gives an empty string.
std::string ReadRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class XFileTest : public ::testing::Test {
 protected:
  // Declared before the engine, so the folder exists when the engine starts and outlives it on
  // teardown.
  host::testing::TempDir dir;
  host::Engine engine{host::EngineOptions{.dataDir = dir.path()}};
  fs::path root() const { return XFile::PersistentDataPath(); }
};

TEST_F(XFileTest, TextFilesCarryAByteOrderMark) {
  host::LogCapture log;
  XFile::CreatePersisitentFile("saves/slot1.txt", "h\u00e9llo");
  EXPECT_TRUE(log.Contains("Path:" + (root() / "saves/slot1.txt").string()));
  // The three mark bytes come first. The hex escape ends at 'h' because that is not a hex digit; a
  // letter such as 'a' there would be taken into it.
  EXPECT_EQ("\xEF\xBB\xBFh\u00e9llo", ReadRaw(root() / "saves/slot1.txt"));
  EXPECT_EQ("h\u00e9llo", XFile::LoadPersisitentFile("saves/slot1.txt"));

  XFile::WriteTextFile(root() / "saves/slot1.txt", "second");
  EXPECT_EQ("second", XFile::ReadTextFile(root() / "saves/slot1.txt"));
  // Neither a nor a/b exists yet, so the write has to make both folders.
  XFile::CreateFileAtPath(root() / "a/b/c.txt", "deep");
  EXPECT_EQ("deep", XFile::LoadTextFile(root() / "a/b/c.txt"));
  EXPECT_EQ("deep", XFile::LoadTextFile("a/b/c.txt"));  // relative to the data folder

  // A file written by someone else without a mark reads as it is.
  std::ofstream(root() / "plain.txt") << "no mark";
  EXPECT_EQ("no mark", XFile::LoadTextFile(root() / "plain.txt"));
}

TEST_F(XFileTest, MissingFilesReadAsEmptyAndCreateNothing) {
  EXPECT_EQ("", XFile::LoadTextFile(root() / "nope/missing.txt"));
  EXPECT_EQ("", XFile::LoadPersisitentFile("missing.txt"));
  EXPECT_FALSE(fs::exists(root() / "nope"));
  // An absent byte file gives no value, which keeps it distinct from an existing empty one; the
  // text readers return "" for both.
  EXPECT_FALSE(XFile::StreamingAssetsTempAssetFileDirectRead(root() / "none.bin").has_value());
}

TEST_F(XFileTest, PathsOutsideTheDataFolderAreRefused) {
  const fs::path outside = dir.path().parent_path() / "xfile_escape.txt";
  EXPECT_THROW(XFile::CreatePersisitentFile("../xfile_escape.txt", "x"), std::invalid_argument);
  EXPECT_THROW(XFile::CreatePersisitentFile("/etc/passwd", "x"), std::invalid_argument);
  EXPECT_THROW(XFile::CreateTextFile(outside, "x"), std::invalid_argument);
  // The first ".." cancels sub and the second climbs out of the root, so a check of the path's
  // prefix alone would pass it.
  EXPECT_THROW(XFile::WriteTextFile(root() / "sub/../../xfile_escape.txt", "x"),
               std::invalid_argument);
  EXPECT_THROW(XFile::LoadTextFile("/etc/hostname"), std::invalid_argument);
  EXPECT_THROW(XFile::LoadPersisitentFile("../../etc/hostname"), std::invalid_argument);
  EXPECT_THROW(XFile::MakeDir(dir.path().parent_path() / "xfile_escape_dir"),
               std::invalid_argument);
  const uint8_t byte = 1;
  // From TempAssets/LuaRoot, two steps up reach the data folder itself, so x.bin would still lie
  // inside it; the name is refused for leaving its own subfolder.
  EXPECT_THROW(XFile::CreateStreamingAssetsTempFile("../../x.bin", {&byte, 1}, Type::Lua),
               std::invalid_argument);
  EXPECT_THROW(XFile::GetStreamingAssetsTempAssetURI("../../x.bin", Type::Lua),
               std::invalid_argument);
  EXPECT_THROW(XFile::StreamingAssetsTempAssetFileDirectRead("/etc/hostname"),
               std::invalid_argument);
  EXPECT_FALSE(fs::exists(outside));
}

TEST_F(XFileTest, StreamingAssetTempFiles) {
  EXPECT_EQ("Bundle/", XFile::GetStreamingAssetTypeFolder(Type::AssetBundle));
  EXPECT_EQ("GameConfig/", XFile::GetStreamingAssetTypeFolder(Type::Datasheet));
  EXPECT_EQ("LuaRoot/", XFile::GetStreamingAssetTypeFolder(Type::Lua));
  EXPECT_EQ("Localization/", XFile::GetStreamingAssetTypeFolder(Type::LocalizationText));
  // 4 is one past the last enumerator; such a value gets an empty folder name instead of an
  // exception.
  EXPECT_EQ("", XFile::GetStreamingAssetTypeFolder(static_cast<Type>(4)));

  // Starts with the mark's own bytes and includes 0 and 255, so any text handling on the way would
  // change the data.
  const std::vector<uint8_t> bytes = {0xEF, 0xBB, 0xBF, 0, 1, 2, 255};
  XFile::CreateStreamingAssetsTempFile("main.lua", bytes, Type::Lua);
  const std::string uri = XFile::GetStreamingAssetsTempAssetURI("main.lua", Type::Lua);
  EXPECT_EQ(root().string() + "/TempAssets/LuaRoot/main.lua", uri);
  auto read = XFile::StreamingAssetsTempAssetFileDirectRead(uri);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(bytes, *read);  // bytes as they are: no mark added or removed

  // One byte over seven: leftovers of the longer file would show in the comparison.
  XFile::CreateStreamingAssetsTempFile("main.lua", std::vector<uint8_t>{9}, Type::Lua);
  EXPECT_EQ(std::vector<uint8_t>{9}, *XFile::StreamingAssetsTempAssetFileDirectRead(uri));
}

TEST_F(XFileTest, MakeDirAndFailures) {
  XFile::MakeDir(root() / "x/y");
  EXPECT_TRUE(fs::is_directory(root() / "x/y"));
  // An existing folder is no error, and the root itself counts as inside.
  XFile::MakeDir(root());
  // A folder where the file should be.
  EXPECT_THROW(XFile::WriteTextFile(root() / "x", "data"), fs::filesystem_error);
}

TEST(XFileNoFolderTest, NeedsAnEngineWithADataFolder) {
  EXPECT_THROW(XFile::LoadPersisitentFile("a.txt"), std::logic_error);
  // Default options name no data folder, so a running engine alone is not enough.
  host::Engine engine;
  EXPECT_THROW(XFile::LoadPersisitentFile("a.txt"), std::logic_error);
}

}  // namespace

namespace {

TEST(XFileAssets, AssetAddressesPointIntoTheAssetsFolder) {
  host::testing::TempAssets assets;
  const std::string package = std::filesystem::absolute(assets.path()).lexically_normal().string();
  EXPECT_EQ(XFile::GetAssetURI("ui.bundle", XFile::EStreamingAssetType::AssetBundle),
            "jar:file://" + package + "!/assets/Bundle/ui.bundle");
  EXPECT_EQ(XFile::GetAssetURI("zh/texts.txt", XFile::EStreamingAssetType::LocalizationText),
            "jar:file://" + package + "!/assets/Localization/zh/texts.txt");
  // With an empty type folder, the name follows "!/assets/" directly.
  EXPECT_EQ(XFile::GetAssetURI("a.txt", static_cast<XFile::EStreamingAssetType>(4)),
            "jar:file://" + package + "!/assets/a.txt");
  EXPECT_THROW(XFile::GetAssetURI("../../etc/passwd", XFile::EStreamingAssetType::Lua),
               std::invalid_argument);
  EXPECT_THROW(XFile::GetAssetURI("/etc/passwd", static_cast<XFile::EStreamingAssetType>(9)),
               std::invalid_argument);
}

}  // namespace
