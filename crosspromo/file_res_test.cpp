/*
 * Checks the cache file name built from a hash and an address, and the refusal of names that are
 * not one plain file in the cache folder. The extension is tested alone first and then through the
 * constructor, with a temporary folder as the parent of the cache folder. The refusals expect
 * AdFormatError from the constructor itself, before there is an object to use.
 */
#include "crosspromo/file_res.h"

#include <fstream>

#include <gtest/gtest.h>

#include "crosspromo/ad_reader.h"
#include "host/testing/test_support.h"

namespace {

TEST(FileRes, TheExtensionIsWhatFollowsTheLastDotOfTheLastPart) {
  struct Case {
    const char* url;
    const char* extension;
  };
  const Case cases[] = {
      {"https://cdn.example/a/b.png", ".png"},
      {"https://cdn.example/a/b.tar.gz", ".gz"},
      {"https://cdn.example/a/a.png?v=2", ".png?v=2"},
      {"https://cdn.example/v1.2/video", ""},
      {"https://cdn.example/a/b.", ""},
      {"noextension", ""},
      {"clip.mp4", ".mp4"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileRes::Extension(c.url), c.extension) << c.url;
}

TEST(FileRes, FilesAreNamedByHashAndExtensionInsideTheCacheFolder) {
  host::testing::TempDir dir;
  const auto folder = dir.path() / "MoreGame";
  FileRes file("https://cdn.example/x/pic.png?v=2", "abc123", folder);
  EXPECT_EQ(file.url, "https://cdn.example/x/pic.png?v=2");
  EXPECT_EQ(file.diskPath, (folder / "abc123.png?v=2").string());
  // The folder does not exist yet: a path can be built without it, and Exist simply answers false.
  EXPECT_FALSE(file.Exist());
  std::filesystem::create_directories(folder);
  std::ofstream(file.diskPath) << "x";
  EXPECT_TRUE(file.Exist());
  EXPECT_EQ(FileRes("https://cdn.example/noext", "h1", folder).diskPath, (folder / "h1").string());
}

TEST(FileRes, NamesThatWouldLeaveTheCacheFolderAreRefused) {
  host::testing::TempDir dir;
  const auto folder = dir.path() / "MoreGame";
  struct Case {
    const char* url;
    const char* hash;
  };
  // "..", "." and "" go with an address that has no extension, because ".png" would turn them into
  // other names: ".." would become "...png".
  const Case cases[] = {
      {"https://cdn.example/a.png", "../escape"},
      {"https://cdn.example/a.png", "/etc/passwd"},
      {"https://cdn.example/a", ".."},
      {"https://cdn.example/a", "."},
      {"https://cdn.example/a", ""},
      {"https://cdn.example/a.png", "sub/dir"},
      {"https://cdn.example/a.png", "back\\slash"},
  };
  for (const auto& c : cases) EXPECT_THROW(FileRes(c.url, c.hash, folder), AdFormatError) << c.hash;
  // The length 5 keeps the zero byte and the x after it in the string; without it the hash would
  // end at "nul" and be a plain name.
  EXPECT_THROW(FileRes("https://cdn.example/a.png", std::string("nul\0x", 5), folder),
               AdFormatError);
  // Without a cache folder nothing can be cached.
  EXPECT_THROW(FileRes("https://cdn.example/a.png", "abc", {}), AdFormatError);
}

}  // namespace
