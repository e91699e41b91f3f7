#pragma once
// What a room decoration (DecorateTemplate) and a dress-up item
// (DressUpTemplate) share: where the item goes, its icon, its effect and its
// price, and the order of those columns in either table.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/config/config_table.h"

struct ItemTemplateFields {
  std::string MountPoint;
  std::string Pos;
  std::string DressMutex;
  std::string Icon;
  std::string EffectPoint;
  std::string EffectPath;
  std::string EffectPos;
  int UnLockDrill = 0;
  int UnlockAds = 0;
};

// An item table's columns in file order: its type and name, the shared
// place and effect, the table's own effect columns, then the price.
template <class Row>
std::vector<ConfigColumn<Row>> ItemTemplateColumns(ConfigColumn<Row> type, ConfigColumn<Row> name,
                                                   std::initializer_list<ConfigColumn<Row>> own) {
  using F = ItemTemplateFields;
  using Text = std::string;
  std::vector<ConfigColumn<Row>> columns{
      std::move(type),
      std::move(name),
      ConfigCell<Row, Text>("MountPoint", &F::MountPoint),
      ConfigCell<Row, Text>("Pos", &F::Pos),
      ConfigCell<Row, Text>("DressMutex", &F::DressMutex),
      ConfigCell<Row, Text>("Icon", &F::Icon),
      ConfigCell<Row, Text>("EffectPoint", &F::EffectPoint),
      ConfigCell<Row, Text>("EffectPath", &F::EffectPath),
      ConfigCell<Row, Text>("EffectPos", &F::EffectPos),
  };
  columns.insert(columns.end(), own.begin(), own.end());
  columns.push_back(ConfigCell<Row, int>("UnLockDrill", &F::UnLockDrill));
  columns.push_back(ConfigCell<Row, int>("UnlockAds", &F::UnlockAds));
  return columns;
}
