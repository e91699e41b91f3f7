#include "core/config/decorate_template.h"

const std::vector<ConfigColumn<DecorateTemplate>>& DecorateTemplate::Columns() {
  using T = DecorateTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("DecorateType", &T::DecorateType),
      ConfigCell("DecorateName", &T::DecorateName),
      ConfigCell("MountPoint", &T::MountPoint),
      ConfigCell("Pos", &T::Pos),
      ConfigCell("DressMutex", &T::DressMutex),
      ConfigCell("Icon", &T::Icon),
      ConfigCell("EffectPoint", &T::EffectPoint),
      ConfigCell("EffectPath", &T::EffectPath),
      ConfigCell("EffectPos", &T::EffectPos),
      ConfigCell("EndAct", &T::EndAct),
      ConfigCell("DecorateEffectPath", &T::DecorateEffectPath),
      ConfigCell("DecorateEffectPos", &T::DecorateEffectPos),
      ConfigCell("UnLockDrill", &T::UnLockDrill),
      ConfigCell("UnlockAds", &T::UnlockAds),
  };
  return columns;
}
