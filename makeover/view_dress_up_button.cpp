/*
 * Lists the items of one dress-up type and puts the picked one on the doll. Option 0 takes the
 * type off by EDUT; for the others the caption's text finds the row. Both changes are followed by
 * SetFinalWear, and CheckDressUpButtonStatus ends the pick even when no row was found.
 */
#include "makeover/view_dress_up_button.h"

#include <array>

#include "host/log.h"
#include "makeover/character.h"
#include "makeover/view_controller.h"

std::string ViewDressUpButton::Caption(EnumDressUpType type) {
  static constexpr std::array<const char*, 15> kCaptions = {
      "包",   "身体污渍", "脏裙", "脏脸", "裙子", "耳环", "眼睛", "眼镜",
      "头发", "帽子",     "夹克", "嘴巴", "项链", "裤子", "鞋"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(kCaptions.size()) ? kCaptions[i] : "";
}

void ViewDressUpButton::InitDressUpInfo(const std::string& name,
                                        const ConfigRefList<DressUpTemplate>& clothesList) {
  DressUpList = clothesList;
  DropDownDic.clear();
  HideStatus = false;
  ClothesKey = name;
  EDUT = EnumFromName<EnumDressUpType>(name).value_or(EnumDressUpType::None);
  if (auto* caption = Text_ShowName()) caption->SetText(Caption(EDUT));
  // "None" holds position 0, so the first row gets 1. ShowKey falls back to 0 for a key it does
  // not find, which therefore selects "None".
  std::vector<std::string> options = {"None"};
  DropDownDic["None"] = 0;
  for (const auto& row : DressUpList) {
    DropDownDic[row->key] = static_cast<int>(options.size());
    options.push_back(row->key);
  }
  FillDropdown(options);
  SetHideOrShowObjList();
}

// Images already inactive are left out, so a later ShowObjects does not switch on ones the doll
// was not showing. Collect while the type is shown: after HideObjects its images would be skipped.
void ViewDressUpButton::SetHideOrShowObjList() {
  HideOrShowObjList.clear();
  auto* tool = ViewController::Instance.get();
  auto* doll = tool ? tool->mCharacter_Player : nullptr;
  if (!doll) return;
  auto found = doll->CharacterDressUpTypeDic.find(EDUT);
  if (found == doll->CharacterDressUpTypeDic.end()) return;
  for (auto* image : found->second)
    if (image->gameObject()->activeSelf()) HideOrShowObjList.push_back(image->gameObject());
}

void ViewDressUpButton::SetButtonStatus(const std::string& name, bool startdebug) {
  if (startdebug) host::Log::Error("SetButtonStatus" + name);
  // An empty name means nothing is worn; the white set here makes OnClickButton ignore taps.
  if (name.empty()) {
    ShowKey("None", name);
    SetStatus(ViewController::kWhite);
  } else {
    ShowKey(name, name);
    SetStatus(ViewController::kGreen);
  }
}

void ViewDressUpButton::OnClickDropDown(int index) {
  auto* tool = ViewController::Instance.get();
  auto* doll = tool ? tool->mCharacter_Player : nullptr;
  if (!doll) return;
  if (index == 0) {
    doll->TakeOffWear(EDUT);
    doll->SetFinalWear();
  } else if (auto row = DressUpTemplate::Tem(CaptionText())) {
    doll->WearDressUpFunc(*row);
    doll->SetFinalWear();
    SetHideOrShowObjList();
    tool->CreatCharacterEffect(row->EffectPath, row->EffectPos);
  } else {
    host::Log::Error("CT is Null" + CaptionText());
  }
  tool->CheckDressUpButtonStatus();
}
