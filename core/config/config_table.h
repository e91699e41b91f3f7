#pragma once
// The shape every config table shares. A table class derives from
// ConfigTable<itself>, names itself in kTableName and lists its columns (cell 1
// onward) in Columns(); its objects are its rows. The text handed in by the
// loader is parsed on the first lookup; rows are shared and read-only, and a
// row somebody still holds stays valid when its table is parsed again. Text
// and rows belong to the running engine (ConfigTables).
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/config/config_cells.h"
#include "core/config/config_enum.h"
#include "core/config/config_error.h"
#include "core/config/config_manager.h"
#include "core/config/config_row_map.h"
#include "core/config/config_tables.h"
#include "host/log.h"

template <typename T>
using ConfigRef = std::shared_ptr<const T>;
template <typename T>
using ConfigRefList = std::vector<ConfigRef<T>>;

// A reference-list part that names no row of the other table (the entry is null).
struct ConfigMissingReference {
  std::string row;
  std::string column;
  std::string key;
};

// A cell a table refuses once its row is read: the column and why.
struct ConfigBadCell {
  std::string column;
  std::string why;
};

template <typename Row>
struct ConfigColumn {
  std::string_view name;
  std::function<void(Row&, std::string_view cell, std::vector<ConfigMissingReference>& missing)>
      read;
  // For number columns: whether a cell reads as written (an empty cell
  // does); a cell that does not reads 0 and is logged with its place.
  bool (*readsAsWritten)(std::string_view cell) = nullptr;
};

// A part of a lookup key: a text, or an integer written in decimal.
template <typename T>
concept ConfigKeyPart = std::convertible_to<const T&, std::string_view> ||
    (std::integral<T> && !std::same_as<T, bool>);

template <typename Row>
class ConfigTable {
 public:
  using Ptr = ConfigRef<Row>;
  using RowMap = ConfigRowMap<Row>;

  std::string key;

  // The table in one run.
  struct TableState {
    RowMap rows;
    std::string csv;
    bool parsed = false;
    std::vector<ConfigMissingReference> missing;
  };
  static TableState& State() {
    return ConfigTables::Running(Row::kTableName).template Table<TableState>();
  }

  // Hands the table its text; it is parsed on the next lookup.
  static void SetSerializeCsv(std::string csv) {
    auto& state = State();
    state.csv = std::move(csv);
    state.parsed = false;
  }
  // The text last handed in.
  static const std::string& Csv() { return State().csv; }

  // Parses the text into rows unless that was done since the last SetSerializeCsv.
  // Throws ConfigError for a short record, a repeated key or a cell the row
  // class refuses (a static BadCell(row) returning std::optional<ConfigBadCell>);
  // the rows before the bad record stay and the table counts as parsed.
  static void Serialize();

  // The row whose key is the parts joined by ":", or null.
  template <ConfigKeyPart... Parts>
  static Ptr Tem(const Parts&... parts) {
    static_assert(sizeof...(Parts) >= 1, "Tem needs at least one key part");
    Serialize();
    std::string joined;
    (AppendPart(joined, parts, ":"), ...);
    joined.pop_back();
    return State().rows.Find(joined);
  }

  // The rows, in text order, whose key followed by ":" begins with every part
  // followed by ":"; with no parts, every row.
  template <ConfigKeyPart... Parts>
  static std::vector<Ptr> Lis(const Parts&... parts) {
    Serialize();
    std::string prefix;
    (AppendPart(prefix, parts, ":"), ...);
    // The key followed by ":" begins with the prefix (which ends in ":").
    auto matches = [&prefix](std::string_view key) {
      if (prefix.size() <= key.size()) return key.starts_with(prefix);
      return prefix.size() == key.size() + 1 && std::string_view(prefix).starts_with(key);
    };
    std::vector<Ptr> rows;
    for (const auto& [key, row] : State().rows)
      if (matches(key)) rows.push_back(row);
    return rows;
  }

  static const RowMap& Dic() {
    Serialize();
    return State().rows;
  }

  // The reference-list parts of the last parse that named no row.
  static const std::vector<ConfigMissingReference>& MissingReferences() { return State().missing; }

 private:
  template <typename T>
  static void AppendPart(std::string& out, const T& part, std::string_view sep) {
    if constexpr (std::integral<T>) {
      out += std::to_string(part);
    } else {
      out += std::string_view(part);
    }
    out += sep;
  }
};

template <typename Row>
void ConfigTable<Row>::Serialize() {
  if (State().parsed) return;
  ConfigManager::Initialize();
  auto& state = State();
  state.parsed = true;
  state.rows.Clear();
  state.missing.clear();

  const std::string text = state.csv;  // views below point into this copy
  const auto& columns = Row::Columns();
  int record_number = 0;
  int line = 1;
  const char* counted_to = text.data();
  for (std::string_view record : ConfigCells::SplitRecords(text)) {
    ++record_number;
    for (; counted_to < record.data(); ++counted_to) line += (*counted_to == '\n');
    auto cells = ConfigCells::SplitCells(record);
    auto row = std::make_shared<Row>();
    row->key = std::string(cells[0]);
    for (size_t c = 0; c < columns.size(); ++c) {
      size_t index = c + 1;
      if (index >= cells.size()) {
        throw ConfigError(ConfigError::Kind::ShortRow, std::string(Row::kTableName), record_number,
                          line, row->key, static_cast<int>(index), std::string(columns[c].name),
                          std::string(Row::kTableName) + ": record " +
                              std::to_string(record_number) + " (line " + std::to_string(line) +
                              ", key \"" + row->key + "\") has " + std::to_string(cells.size()) +
                              " cells; column " + std::string(columns[c].name) + " is cell " +
                              std::to_string(index));
      }
      columns[c].read(*row, cells[index], state.missing);
      if (columns[c].readsAsWritten && !columns[c].readsAsWritten(cells[index])) {
        host::Log::Warning(std::string(Row::kTableName) + ": record " +
                           std::to_string(record_number) + " (line " + std::to_string(line) +
                           ", key \"" + row->key + "\") column " + std::string(columns[c].name) +
                           " (cell " + std::to_string(index) + ") holds \"" +
                           std::string(cells[index]) + "\", not a number; it reads as 0");
      }
    }
    if constexpr (requires(const Row& r) { Row::BadCell(r); }) {
      if (std::optional<ConfigBadCell> bad = Row::BadCell(*row)) {
        int cell = 0;
        for (size_t c = 0; c < columns.size(); ++c)
          if (columns[c].name == bad->column) cell = static_cast<int>(c + 1);
        throw ConfigError(ConfigError::Kind::BadCell, std::string(Row::kTableName), record_number,
                          line, row->key, cell, bad->column,
                          std::string(Row::kTableName) + ": record " +
                              std::to_string(record_number) + " (line " + std::to_string(line) +
                              ", key \"" + row->key + "\") column " + bad->column + " (cell " +
                              std::to_string(cell) + ") holds \"" +
                              std::string(cells[static_cast<size_t>(cell)]) + "\": " + bad->why);
      }
    }
    std::string key = row->key;
    int first = state.rows.PositionOf(key);
    if (!state.rows.Insert(key, std::move(row))) {
      throw ConfigError(ConfigError::Kind::DuplicateKey, std::string(Row::kTableName),
                        record_number, line, key, 0, "key",
                        std::string(Row::kTableName) + ": record " + std::to_string(record_number) +
                            " (line " + std::to_string(line) + ") repeats the key \"" + key +
                            "\" of record " + std::to_string(first + 1));
    }
  }
}

template <typename T>
constexpr bool (*ConfigNumberCheck())(std::string_view) {
  if constexpr (std::is_same_v<T, int>) {
    return [](std::string_view cell) {
      int v = 0;
      return ConfigCells::IsBlank(cell) || ConfigCells::TryReadInt(cell, v);
    };
  } else if constexpr (std::is_same_v<T, float>) {
    return [](std::string_view cell) {
      float v = 0;
      return ConfigCells::IsBlank(cell) || ConfigCells::TryReadFloat(cell, v);
    };
  } else {
    return nullptr;
  }
}

// Column builders: a plain cell (text, int, float, bool or enumeration, chosen
// by the field's type) and a reference list (its single field and its list).
template <typename Row, typename T>
ConfigColumn<Row> ConfigCell(std::string_view name, T Row::*field) {
  return {name,
          [field](Row& row, std::string_view cell, std::vector<ConfigMissingReference>&) {
            if constexpr (std::is_same_v<T, std::string>) {
              row.*field = std::string(cell);
            } else if constexpr (std::is_same_v<T, bool>) {
              row.*field = ConfigCells::ReadBool(cell);
            } else if constexpr (std::is_same_v<T, int>) {
              row.*field = ConfigCells::ReadInt(cell);
            } else if constexpr (std::is_same_v<T, float>) {
              row.*field = ConfigCells::ReadFloat(cell);
            } else if constexpr (std::is_enum_v<T>) {
              row.*field = ReadEnumCell<T>(cell);
            } else {
              static_assert(std::is_enum_v<T>, "unsupported cell kind");
            }
          },
          ConfigNumberCheck<T>()};
}

template <typename Row, typename Ref>
ConfigColumn<Row> ConfigCell(std::string_view name, ConfigRef<Ref> Row::*single,
                             ConfigRefList<Ref> Row::*list) {
  return {name, [name, single, list](Row& row, std::string_view cell,
                                     std::vector<ConfigMissingReference>& missing) {
            for (std::string_view part : ConfigCells::SplitReferenceKeys(cell)) {
              auto referred = Ref::Tem(part);
              if (!referred) missing.push_back({row.key, std::string(name), std::string(part)});
              (row.*list).push_back(std::move(referred));
            }
            row.*single = (row.*list).empty() ? nullptr : (row.*list).front();
          }};
}
