#pragma once
// The room view: the component of the home object "Room". Every image below
// it is a mount point known by its object name, and belongs to the
// EnumDecorateType its name's part before the first "_" spells. A
// decoration (a DecorateTemplate row) fills mount points with pictures and
// places; the view applies decorations (replacing its type's), keeps the
// applied keys (one per type) and saves them per room, removes decorations
// with a fade, plays the change effects (texture wipe, pop-in, clean-up and
// the animated change from the room's "before" state) and restores the
// saved light animation.
//
// Template properties (paths relative to "Room"): "ShowObjList": [paths],
// "Trans_EffectBack", "Trans_EffectFront".
//
// Content that does not match the scene (a mount point no image carries, a
// place that is not three numbers) is logged naming the row and the point,
// and that point is left alone; a row with fewer pictures or places than
// mount points is logged and its points past the last picture or place are
// left alone.
#include <map>
#include <string>
#include <vector>

#include "core/config/decorate_template.h"
#include "core/config/room_template.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/sequence.h"
#include "host/ui/image.h"
#include "makeover/mount_points.h"

class RoomController : public host::Component {
 public:
  HOST_COMPONENT(RoomController)
  // A clone (of a template) keeps the template's references only.
  HOST_PROPERTIES(RoomController, host::Part(&RoomController::refs_))
  static constexpr float kWipeTime = 0.5f;
  static constexpr float kCleanTime = 1.0f;
  static constexpr float kCleanRise = 100;

  void OnWake() override;

  void InitRoom(bool isViewSence);
  void RoomCreate(bool isView);
  void SetSpecialDecorate();
  void DecorateRoom(const DecorateTemplate& dt, bool record, bool playAnimation);
  void RemoveDecorate(const DecorateTemplate& dt, bool isSave);
  void RemoveDecorate(EnumDecorateType edt);
  void SaveDecorate();
  void RemoveShowDecorate(const DecorateTemplate& dt);
  void PlayChangeTextrueEffect(EnumDecorateType edt);
  void SetOriginRoom();
  void SetAppointRoom(const RoomTemplate& rt);
  void SetCurrentRoom();
  // A step sequence: clean the shown state type by type, then bring the
  // saved decorations back one every 0.5 s.
  host::Sequence SetCurrentRoomWithAnim();
  void CleanRoom(EnumDecorateType edt);

  // --- Fields ---
  std::vector<std::string> FinalRoomDecorateList;
  std::map<std::string, host::ui::Image*> RoomMountPointDic;
  std::map<EnumDecorateType, std::vector<host::ui::Image*>> RoomDecorateTypeDic;
  std::vector<host::GameObject*> ShowObjList;
  host::Transform* Trans_EffectBack = nullptr;
  host::Transform* Trans_EffectFront = nullptr;
  host::Handle<host::GameObject> Obj_LightAnimator;
  std::string RoomKey;
  std::vector<host::GameObject*> AllObjects;

 private:
  void HideAll();
  void HideType(EnumDecorateType edt);
  const std::vector<host::ui::Image*>& Images(EnumDecorateType edt) const;
  // The image of a mount point and its pending fade-out cancelled.
  void CancelDisappear(host::ui::Image* image);

  mount_points::ViewRefs refs_;
};
