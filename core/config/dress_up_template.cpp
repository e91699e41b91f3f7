#include "core/config/dress_up_template.h"

const std::vector<ConfigColumn<DressUpTemplate>>& DressUpTemplate::Columns() {
  using T = DressUpTemplate;
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("DressUpType", &T::DressUpType),
      ConfigCell("DressUpName", &T::DressUpName),
      ConfigCell("MountPoint", &T::MountPoint),
      ConfigCell("Pos", &T::Pos),
      ConfigCell("DressMutex", &T::DressMutex),
      ConfigCell("Icon", &T::Icon),
      ConfigCell("EffectPoint", &T::EffectPoint),
      ConfigCell("EffectPath", &T::EffectPath),
      ConfigCell("EffectPos", &T::EffectPos),
      ConfigCell("EffectEndPath", &T::EffectEndPath),
      ConfigCell("EffectEndPos", &T::EffectEndPos),
      ConfigCell("DressUpEffectPath", &T::DressUpEffectPath),
      ConfigCell("DressUpEffectPos", &T::DressUpEffectPos),
      ConfigCell("UnLockDrill", &T::UnLockDrill),
      ConfigCell("UnlockAds", &T::UnlockAds),
  };
  return columns;
}
