#pragma once
// The config tables of one run, an engine service: the loader's choices (the
// channel tag, the system language, the language conversion, whether it has
// run) and every table's text and rows. The static accessors of ConfigManager
// and of the tables reach the running engine's one, so a new engine starts
// with nothing loaded; without a running engine they throw std::logic_error.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/language_converter.h"

class ConfigTables {
 public:
  // The running engine's tables; made with the engine's first use of them.
  static ConfigTables& Running(std::string_view caller);

  // The run's state of one table (ConfigTable<Row>::TableState), made on first use.
  template <typename State>
  State& Table();

  bool loaded = false;  // the loader has handed out the texts
  std::string tag;      // the channel tag ("vivo", ...; empty for none)
  std::string systemLanguage = "English";
  std::shared_ptr<LanguageConverter> converter;

 private:
  static std::size_t NextTableIndex();
  template <typename State>
  static std::size_t TableIndex() {
    static const std::size_t index = NextTableIndex();
    return index;
  }

  std::vector<std::shared_ptr<void>> tables_;  // by table index
};

template <typename State>
State& ConfigTables::Table() {
  std::size_t index = TableIndex<State>();
  if (index >= tables_.size()) tables_.resize(index + 1);
  auto& slot = tables_[index];
  if (!slot) slot = std::make_shared<State>();
  return *static_cast<State*>(slot.get());
}
