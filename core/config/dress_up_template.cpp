/*
 * Binds the dress-up table's columns to DressUpTemplate's fields. ItemTemplateColumns puts the
 * four effect columns listed here after the shared EffectPos and before UnLockDrill, which makes
 * 15 columns in all.
 */
#include "core/config/dress_up_template.h"

const std::vector<ConfigColumn<DressUpTemplate>>& DressUpTemplate::Columns() {
  using T = DressUpTemplate;
  static const std::vector<ConfigColumn<T>> columns = ItemTemplateColumns<T>(
      ConfigCell("DressUpType", &T::DressUpType), ConfigCell("DressUpName", &T::DressUpName),
      {
          ConfigCell("EffectEndPath", &T::EffectEndPath),
          ConfigCell("EffectEndPos", &T::EffectEndPos),
          ConfigCell("DressUpEffectPath", &T::DressUpEffectPath),
          ConfigCell("DressUpEffectPos", &T::DressUpEffectPos),
      });
  return columns;
}
