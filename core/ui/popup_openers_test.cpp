/*
 * Checks the name table in both directions, then registers an opener and follows calls by id and
 * by name to it. The opener table is shared by the whole process, so the test that fills an entry
 * also empties it.
 */
#include "core/ui/popup_openers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "host/log.h"

namespace {

TEST(PopupOpenersTest, EveryIdHasItsOwnNameAndTheNameLeadsBack) {
  std::set<std::string_view> names;
  // Walking all the numbers catches an id left without a name, which would be empty, and a name
  // used twice, which the set refuses. It cannot see two names swapped, so the first and last are
  // also compared with their text.
  for (int i = 0; i < kPopupIdCount; ++i) {
    const auto id = static_cast<PopupId>(i);
    const auto name = PopupName(id);
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(PopupByName(name), id) << name;
  }
  EXPECT_EQ(PopupName(PopupId::UIWin), "UIWin");
  EXPECT_EQ(PopupName(PopupId::UIDressUpUnlock), "UIDressUpUnlock");
}

TEST(PopupOpenersTest, NamesThatAreNoPopupAreNotFound) {
  // Wrong case, a trailing space and a longer name each miss, because only the exact name matches.
  for (const char* name : {"", "uiwin", "UIWin ", "UIWinX", "ScreenOpeners"})
    EXPECT_FALSE(PopupByName(name).has_value()) << '"' << name << '"';
}

TEST(PopupOpenersTest, OpensThroughTheRegisteredOpenerWithItsArgument) {
  std::vector<std::string> opened;
  // The opener writes to a local vector by reference, so it has to be removed before the test
  // ends. Its false for "refuse" must come back through Open unchanged.
  PopupOpeners::Register(PopupId::UIGetTool, [&](const std::string& argument) {
    opened.push_back(argument);
    return argument != "refuse";
  });
  EXPECT_TRUE(PopupOpeners::Open(PopupId::UIGetTool, "3"));
  EXPECT_TRUE(PopupOpeners::OpenByName("UIGetTool", "5"));
  EXPECT_FALSE(PopupOpeners::Open(PopupId::UIGetTool, "refuse"));
  EXPECT_EQ(opened, (std::vector<std::string>{"3", "5", "refuse"}));
  PopupOpeners::Register(PopupId::UIGetTool, nullptr);
  host::LogCapture log;
  EXPECT_FALSE(PopupOpeners::Open(PopupId::UIGetTool));
  EXPECT_TRUE(log.Contains("no popup UIGetTool to open; nothing done"));
  // Still three entries: the call after the removal did not reach the old opener.
  EXPECT_EQ(opened.size(), 3u);
}

TEST(PopupOpenersTest, AnUnknownNameIsLoggedAsAPopupWithNoOpener) {
  host::LogCapture log;
  EXPECT_FALSE(PopupOpeners::OpenByName("UIWinn"));
  // The warning quotes the text as given, so a misspelt name in a script can be found in the log.
  EXPECT_TRUE(log.Contains("no popup UIWinn to open; nothing done"));
}

}  // namespace
