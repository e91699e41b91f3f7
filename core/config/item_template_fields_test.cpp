// The two item tables keep their columns in file order around the shared ones.
#include "core/config/item_template_fields.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/decorate_template.h"
#include "core/config/dress_up_template.h"

namespace {

// Collects a table's column names in the order Columns() lists them. It works for any row type
// with a static Columns().
template <class Row>
std::vector<std::string> Names() {
  std::vector<std::string> names;
  // Makes a std::string from each name so that the result can be compared with the expected
  // vector.
  for (const auto& column : Row::Columns()) names.emplace_back(column.name);
  return names;
}

// Comparing whole vectors checks the number of columns as well as their names and order, so a
// column added to either table must be added here too.
TEST(ItemTemplateColumns, EachTableKeepsItsFileOrder) {
  EXPECT_EQ(Names<DecorateTemplate>(),
            (std::vector<std::string>{"DecorateType", "DecorateName", "MountPoint", "Pos",
                                      "DressMutex", "Icon", "EffectPoint", "EffectPath",
                                      "EffectPos", "EndAct", "DecorateEffectPath",
                                      "DecorateEffectPos", "UnLockDrill", "UnlockAds"}));
  EXPECT_EQ(Names<DressUpTemplate>(),
            (std::vector<std::string>{
                "DressUpType", "DressUpName", "MountPoint", "Pos", "DressMutex", "Icon",
                "EffectPoint", "EffectPath", "EffectPos", "EffectEndPath", "EffectEndPos",
                "DressUpEffectPath", "DressUpEffectPos", "UnLockDrill", "UnlockAds"}));
}

TEST(ItemTemplateColumns, SharedCellsFillTheSharedFields) {
  DressUpTemplate row;
  // The read call takes this list as its third argument; neither item table has a reference
  // column.
  std::vector<ConfigMissingReference> missing;
  const auto& columns = DressUpTemplate::Columns();
  // One text per column, in file order. No two are alike, so a value that lands in the wrong
  // column shows up: cell 8, "0,1", must reach EffectPos, and cell 9, "Fx/e", must reach
  // EffectEndPath.
  const std::vector<std::string> cells{"3",        "Hat",  "Head", "1,2", "Hat2",
                                       "icon_hat", "Top",  "Fx/a", "0,1", "Fx/e",
                                       "0,2",      "Fx/d", "0,3",  "25",  "1"};
  // An assertion rather than an expectation, because the loop below indexes cells by column number
  // and would run past the end if a column were added.
  ASSERT_EQ(cells.size(), columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i].read(row, cells[i], missing);
  EXPECT_EQ(row.DressUpName, "Hat");
  EXPECT_EQ(row.MountPoint, "Head");
  EXPECT_EQ(row.Icon, "icon_hat");
  EXPECT_EQ(row.EffectPos, "0,1");
  EXPECT_EQ(row.EffectEndPath, "Fx/e");
  EXPECT_EQ(row.DressUpEffectPos, "0,3");
  // The prices come last, at cells 13 and 14, and arrive as numbers instead of text.
  EXPECT_EQ(row.UnLockDrill, 25);
  EXPECT_EQ(row.UnlockAds, 1);
}

}  // namespace
