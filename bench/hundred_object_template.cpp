/*
 * Describes the tree as JSON in memory, with rows and cells nested under children, and lets
 * BuildObjectTree turn it into objects that the caller then owns.
 */
#include "bench/hundred_object_template.h"

#include <string>

#include <nlohmann/json.hpp>

#include "host/resources.h"

namespace bench {

std::unique_ptr<host::GameObject> HundredObjectTemplate() {
  host::Json tree = {{"name", "Root"}, {"rect", {{"size", {100, 100}}}}};
  host::Json rows = host::Json::array();
  for (int i = 0; i < 9; ++i) {
    host::Json row = {{"name", "Row" + std::to_string(i)}, {"rect", {{"size", {100, 10}}}}};
    host::Json cells = host::Json::array();
    for (int k = 0; k < 10; ++k)
      cells.push_back({{"name", "Cell" + std::to_string(k)}, {"rect", {{"size", {10, 10}}}}});
    // The JSON values are copied, so the cells must be complete before they go into the row, and
    // the row before it joins rows.
    row["children"] = cells;
    rows.push_back(row);
  }
  tree["children"] = rows;  // 1 + 9 + 90 = 100 objects
  return host::BuildObjectTree(tree, "bench");
}

}  // namespace bench
