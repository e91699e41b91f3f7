#pragma once
// The rewarded balloon of a level: it floats in on the scene's timer and
// offers one more of the tool the player holds fewest of for a rewarded
// video; on success its flying part goes to that tool's button and the tool
// is added. Its lifetime is frozen while its video plays; a balloon gone
// before the answer still gives the tool.
//
// Template "UI/Prefabs/RvBalloon" with this component; parts found by name:
// "Image_Icon", "Button_AD", "Text_Show", "Obj_Effect", and "Obj_List"
// (whose children are hidden when the flight starts).
#include <vector>

#include "core/services/ad_result.h"
#include "core/services/enum_ad_position.h"
#include "host/component.h"

namespace host {
class GameObject;
}
namespace host::ui {
class Button;
class Image;
class Text;
}  // namespace host::ui

class RvBalloon : public host::Component {
 public:
  HOST_COMPONENT(RvBalloon)
  HOST_PROPERTIES(RvBalloon, host::Kept(&RvBalloon::LifeTime))

  static constexpr const char* kTemplate = "UI/Prefabs/RvBalloon";
  // The flying part's time to the tool's button (seconds).
  static constexpr float kFlight = 0.5f;

  void OnFirstFrame() override;
  void OnFrame() override;
  void InitBalloon();
  void OnClickAd();
  // The granted tool's effect and counter, then the balloon goes.
  void AddToolCount();
  // Adds one of the tool of a balloon position to the stock.
  static void GrantTool(EnumAdPosition position);
  // The level's effect and counters for a tool given at that position.
  static void ShowGranted(EnumAdPosition position);

  host::ui::Image* Image_Icon = nullptr;
  host::ui::Button* Button_AD = nullptr;
  EnumAdPosition AdPosition = EnumAdPosition::BalloonTipsToolGet;
  host::ui::Text* Text_Show = nullptr;
  float LifeTime = 999;
  host::GameObject* Obj_Effect = nullptr;
  std::vector<host::GameObject*> Obj_List;

  bool watching() const { return watching_; }

 private:
  void Bind();
  void OnVideoResult(AdResult result);
  bool bound_ = false;
  bool watching_ = false;
};
