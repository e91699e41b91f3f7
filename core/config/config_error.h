#pragma once
// The error a config table raises when its text cannot be read: a missing
// resource, a record with too few cells, a key that occurs twice, or a cell
// whose value the table cannot take.
#include <stdexcept>
#include <string>

class ConfigError : public std::runtime_error {
 public:
  enum class Kind { MissingResource, ShortRow, DuplicateKey, BadCell };

  ConfigError(Kind kind, std::string table, int record, int line, std::string key, int cell,
              std::string column, const std::string& message)
      : std::runtime_error(message),
        kind_(kind),
        table_(std::move(table)),
        record_(record),
        line_(line),
        key_(std::move(key)),
        cell_(cell),
        column_(std::move(column)) {}

  Kind kind() const { return kind_; }
  // The table class name ("TaskTemplate"), or the resource name for a missing resource.
  const std::string& table() const { return table_; }
  // 1-based number of the bad record, and the text line it starts on; 0 when not a row error.
  int record() const { return record_; }
  int line() const { return line_; }
  // The key (cell 0) of the bad record.
  const std::string& key() const { return key_; }
  // The cell index that was missing (short row) or refused (bad cell), or 0
  // (duplicate key), and its column name.
  int cell() const { return cell_; }
  const std::string& column() const { return column_; }

 private:
  Kind kind_;
  std::string table_;
  int record_;
  int line_;
  std::string key_;
  int cell_;
  std::string column_;
};
