#pragma once
// A named parameter set of a channel; only OrchidPara (the first entry) is read.
#include "core/config/config_table.h"
#include "core/config/orchid_template.h"

class MainTemplate : public ConfigTable<MainTemplate> {
 public:
  static constexpr std::string_view kTableName = "MainTemplate";
  static const std::vector<ConfigColumn<MainTemplate>>& Columns();

  ConfigRef<OrchidTemplate> OrchidPara;
  ConfigRefList<OrchidTemplate> OrchidParaList;
};
