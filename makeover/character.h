#pragma once
// The dress-up doll: a figure of named images (mount points) whose sprites,
// places and visibility come from dress-up items. It knows what it wears
// (FinalWearClothesList), applies the exclusion rule between item slots,
// saves its outfit as its character's, blinks on its own and fades in and out.
//
// The component sits on the root of the template "UI/Prefabs/Character":
//   {"type": "Character", "ShowObjList": ["Body"], "Trans_EffectBack":
//    "Effect_Back", "Trans_EffectFront": "Effect_Front"}
// (paths relative to the doll). Images named "<Slot>" or "<Slot>_<any>" belong
// to that EnumDressUpType slot, "Body" or "Body_<any>" are the bare body.
//
// A content error (a mount point no image carries, fewer pictures or places
// than mount points, a place that is not three numbers, a worn key with no
// row) stops the running step with a log line naming it; what was changed
// before stays.
#include <map>
#include <string>
#include <vector>

#include "core/config/config_table.h"
#include "core/config/dress_up_template.h"
#include "core/config/npc_template.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/sequence.h"
#include "host/ui/image.h"
#include "makeover/mount_points.h"

class Character : public host::Component {
 public:
  HOST_COMPONENT(Character)
  // A clone (of a template) keeps the template's references only.
  HOST_PROPERTIES(Character, host::Part(&Character::refs_))
  static constexpr const char* kTemplate = "UI/Prefabs/Character";
  static constexpr float kFadeTime = 0.25f;

  void OnWake() override;
  void OnFrame() override;

  // Indexes the images, dresses the current character (its saved outfit,
  // else its default) and starts blinking. False when the doll's images
  // break the naming rule (two images of one name).
  bool InitCharacter(bool isViewScene);
  void AppointWear(const NpcTemplate& npc);
  void SetCurrentWear();
  void SetCurrentNpcWear();
  void SetFinalWear();
  void SetBody();
  // The exclusion rule over an outfit: items whose slot another item of the
  // outfit excludes drop out; the kept keys are appended to
  // FinalWearClothesList and the kept items returned in order.
  ConfigRefList<DressUpTemplate> GetFinalDress(const ConfigRefList<DressUpTemplate>& dressList);
  void WearDressUpFunc(const DressUpTemplate& dut);
  void TakeOffWear(EnumDressUpType edut);
  void RemoveWear(const DressUpTemplate& dut);
  void SaveWear();
  void Blink();
  void ShowEye();
  void SigleEye();
  void CloseEye();
  void Wink();
  void ShowCharacter(bool rightNow);
  void HideCharacter(bool rightNow);

  // --- Fields ---
  std::vector<std::string> FinalWearClothesList;
  bool StartBlink = false;
  float BlinkTime = 1;
  std::string EyeName;
  std::string NPCKey;
  std::map<std::string, host::ui::Image*> CharacterMountPointDic;
  std::map<EnumDressUpType, std::vector<host::ui::Image*>> CharacterDressUpTypeDic;
  std::vector<host::GameObject*> ShowObjList;
  std::vector<host::GameObject*> Obj_BodyList;
  host::Transform* Trans_EffectBack = nullptr;
  host::Transform* Trans_EffectFront = nullptr;

 private:
  void InitWear(bool isView);
  // Shows one item on its mount points; false (logged) on a content error.
  bool WearDressUp(const DressUpTemplate& dut);
  void HideItemImages(const DressUpTemplate& dut);
  void SetEyeSprites(const std::string& spriteName, bool onlyWhereFound);
  void Fade(float alpha, bool rightNow);
  host::Sequence HideEye(float delay, bool resumeBlink);
  host::Sequence DelaySigleEye();
  host::Sequence WaitDo();
  static float RandomBlinkInterval();

  mount_points::ViewRefs refs_;
};
