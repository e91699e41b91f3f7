/*
 * Fills one decoration type's dropdown and places the picked item in the room. InitDecorateInfo
 * has to set EDT before it collects the images, because TypeImages is asked for that type. A pick
 * travels by the caption's text: it finds the row, the room is decorated, the images are collected
 * anew, and the status check runs last.
 */
#include "makeover/view_decorate_button.h"

#include <array>

#include "host/log.h"
#include "makeover/view_controller.h"
#include "makeover/view_room.h"

// The enum's number is the index, so the table's order has to follow the enum: 3 gives "舞台墙纸", 25
// gives "窗", and a negative number or 26 gives the empty string.
std::string ViewDecorateButton::Caption(EnumDecorateType type) {
  static constexpr std::array<const char*, 26> kCaptions = {
      "",      "床",    "地毯",  "舞台墙纸", "装饰",  "地板",    "舞台装饰", "灯具", "灯",
      "墙纸",  "床踏",  "沙发",  "",         "书桌",  "T台装饰", "顶部装饰", "T台",  "",
      "垃圾1", "垃圾2", "垃圾3", "垃圾4",    "垃圾5", "衣柜",    "",         "窗"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(kCaptions.size()) ? kCaptions[i] : "";
}

void ViewDecorateButton::InitDecorateInfo(const std::string& name,
                                          const ConfigRefList<DecorateTemplate>& decorateList) {
  DropDownDic.clear();
  HideStatus = false;
  DecorateKey = name;
  EDT = EnumFromName<EnumDecorateType>(name).value_or(EnumDecorateType::None);
  if (auto* caption = Text_ShowName()) caption->SetText(Caption(EDT));
  std::vector<std::string> options;
  for (const auto& row : decorateList) {
    DropDownDic[row->key] = static_cast<int>(options.size());
    options.push_back(row->key);
  }
  FillDropdown(options);
  SetHideOrShowObjList();
}

// Hidden images are collected too, so that ShowObjects can bring them back. One of them is enough
// to set HideStatus, and nothing here resets it.
void ViewDecorateButton::SetHideOrShowObjList() {
  HideOrShowObjList.clear();
  auto* tool = ViewController::Instance.get();
  auto* room = tool ? tool->mRoom_Player() : nullptr;
  if (!room) return;
  for (auto* image : room->TypeImages(EDT)) {
    HideOrShowObjList.push_back(image->gameObject());
    if (!image->gameObject()->activeSelf()) {
      SetStatus(ViewController::kRed);
      HideStatus = true;
    }
  }
}

void ViewDecorateButton::SetButtonStatus(const std::string& name, bool startdebug) {
  if (startdebug) host::Log::Error("SetButtonStatus" + name);
  ShowKey(name, name);
  SetStatus(ViewController::kGreen);
}

void ViewDecorateButton::SetButtonStatusRed(const std::string& name) {
  ShowKey("", name);
  SetStatus(ViewController::kRed);
}

void ViewDecorateButton::OnClickDropDown(int) {
  auto* tool = ViewController::Instance.get();
  auto* room = tool ? tool->mRoom_Player() : nullptr;
  if (!room) return;
  if (auto row = DecorateTemplate::Tem(CaptionText())) {
    room->DecorateRoom(*row, true, true);
    // Collecting can turn the button red, so ShowDecorate comes after it and leaves the type shown
    // and green.
    SetHideOrShowObjList();
    ShowDecorate();
    tool->CreatRoomEffect(row->EffectPath, row->EffectPos);
  } else {
    host::Log::Error("dt is Null" + CaptionText());
  }
  tool->CheckDecorateButtonStatus();
}
