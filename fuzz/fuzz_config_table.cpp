// Config tables: the cell and record splitting and every column kind, on
// tables of each shape (the first byte picks the table).
#include "core/config/level_template.h"
#include "core/config/orchid_template.h"
#include "core/config/string_template.h"
#include "core/config/task_template.h"
#include "core/config/turn_table_template.h"
#include "fuzz/fuzz_support.h"
#include "host/engine.h"

namespace {

template <class Table>
void Parse(std::string text) {
  Table::SetSerializeCsv(std::move(text));
  try {
    for (const auto& entry : Table::Dic()) (void)entry;
  } catch (const ConfigError&) {
    // A short record or a repeated key: the error the loader reports.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static host::Engine engine;  // the run the tables belong to, one for every input
  if (size == 0) return 0;
  std::string text = fuzz::Text(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      Parse<OrchidTemplate>(std::move(text));
      break;
    case 1:
      Parse<TaskTemplate>(std::move(text));
      break;
    case 2:
      Parse<LevelTemplate>(std::move(text));
      break;
    case 3:
      Parse<StringTemplate>(std::move(text));
      break;
    default:
      Parse<TurnTableTemplate>(std::move(text));
      break;
  }
  return 0;
}
