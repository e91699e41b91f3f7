/*
 * Dresses a layered character by switching its images on and off, and animates its eyes and fades.
 * InitCharacter must run first: it indexes the images by name and by dress-up slot, and the other
 * methods look them up there. Outfits pass through GetFinalDress, which drops excluded slots and
 * records the kept keys in FinalWearClothesList, and then through WearDressUp, which places the
 * pictures. That list is what SetFinalWear restores and SaveWear stores. Blinking runs from
 * OnFrame while StartBlink is set; the other eye animations clear the flag and set it again when
 * they finish.
 */
#include "makeover/character.h"

#include <algorithm>

#include "core/save/player_data.h"
#include "core/services/scene_links.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "framework/ui/debug_tool.h"
#include "framework/ui/tessel_atlas.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/time.h"
#include "host/tween/tween_manager.h"
#include "host/tween/ui_tweens.h"
#include "makeover/mount_points.h"
#include "makeover/view_controller.h"

namespace {
void Fail(const std::string& what) {
  host::Log::Error("Character: " + what);
}

std::shared_ptr<host::ui::Sprite> DressSprite(const std::string& name) {
  return TesselAtlas::GetSprite(TesselAtlas::AtlasType::DressUp, name);
}

// The slot's name as text, the form in which DressMutex lists the slots an item excludes.
std::string SlotName(const DressUpTemplate& row) {
  return std::string(EnumName(row.DressUpType));
}
}  // namespace

void Character::OnWake() {
  refs_.Resolve(gameObject(), ShowObjList, Trans_EffectBack, Trans_EffectFront);
}

// The countdown stands still while StartBlink is off, so no blink begins during another eye
// animation.
void Character::OnFrame() {
  if (!StartBlink) return;
  BlinkTime -= host::Time::deltaTime();
  Blink();
}

// Names are the keys for placing items, so a second image with the same name fails the setup
// before anything is worn. Images whose group is a slot can be dressed; those of the group "Body"
// are kept apart for SetBody to switch on.
bool Character::InitCharacter(bool isViewScene) {
  CharacterDressUpTypeDic.clear();
  CharacterMountPointDic.clear();
  FinalWearClothesList.clear();
  Obj_BodyList.clear();
  for (auto* image : mount_points::CollectImages(gameObject())) {
    const auto& name = image->gameObject()->name();
    if (!CharacterMountPointDic.emplace(name, image).second) {
      Fail("two images are named \"" + name + "\"");
      return false;
    }
    if (auto slot = mount_points::GroupOf<EnumDressUpType>(name))
      CharacterDressUpTypeDic[*slot].push_back(image);
    else if (mount_points::GroupName(name) == "Body")
      Obj_BodyList.push_back(image->gameObject());
  }
  InitWear(isViewScene);
  StartBlink = true;
  return true;
}

// In the preview the outfit comes from the typed NPC key. Otherwise what PlayerData holds for the
// current NPC wins over that NPC's default list. When none of these is found the outfit stays
// empty and only the body shows.
void Character::InitWear(bool isView) {
  SetBody();
  auto npc = PlayerData::Instance().GetCurrentNpcTemplate();
  NPCKey = PlayerData::Instance().GetCurrentNpcKey();
  ConfigRefList<DressUpTemplate> outfit;
  if (isView) {
    // The preview tool's doll: the default outfit of the NPC key typed there.
    auto* tool = ViewController::Instance.get();
    auto* field = tool ? tool->InputField_Player() : nullptr;
    auto viewed = field ? NpcTemplate::Tem(field->text()) : nullptr;
    if (viewed) outfit = viewed->NPCWearList;
  } else if (PlayerData::Instance().HasNpcWear(NPCKey))
    outfit = PlayerData::Instance().GetAppointNpcWear(NPCKey);
  else if (npc)
    outfit = npc->NPCWearList;
  // GetFinalDress appends to this list, so it has to start empty or the previous outfit's keys
  // would stay in it.
  FinalWearClothesList.clear();
  for (const auto& item : GetFinalDress(outfit))
    if (!WearDressUp(*item)) return;
}

void Character::AppointWear(const NpcTemplate& npc) {
  SetBody();
  auto outfit = PlayerData::Instance().HasNpcWear(npc.key)
                    ? PlayerData::Instance().GetAppointNpcWear(npc.key)
                    : npc.NPCWearList;
  for (const auto& item : GetFinalDress(outfit))
    if (!WearDressUp(*item)) return;
}

void Character::SetCurrentWear() {
  InitWear(false);
}

// Uses the NPC's default list even when PlayerData holds another outfit for it. Without a current
// NPC the character is left with just its body.
void Character::SetCurrentNpcWear() {
  SetBody();
  auto npc = PlayerData::Instance().GetCurrentNpcTemplate();
  if (!npc) return;
  for (const auto& item : GetFinalDress(npc->NPCWearList))
    if (!WearDressUp(*item)) return;
}

// Rows are collected before the list is cleared, because GetFinalDress fills it again. A key
// without a row returns before that point and leaves the list as it was.
void Character::SetFinalWear() {
  SetBody();
  ConfigRefList<DressUpTemplate> outfit;
  for (const auto& key : FinalWearClothesList) {
    auto row = DressUpTemplate::Tem(key);
    if (!row) {
      Fail("the worn item \"" + key + "\" has no dress-up row");
      return;
    }
    outfit.push_back(row);
  }
  FinalWearClothesList.clear();
  for (const auto& item : GetFinalDress(outfit))
    if (!WearDressUp(*item)) return;
}

// Hiding comes first, since the body parts and the objects in ShowObjList may be among the
// children just switched off. Children with "Effect" in their name keep their state.
void Character::SetBody() {
  auto* self = gameObject();
  for (const auto& child : self->children())
    if (child->name().find("Effect") == std::string::npos) child->SetActive(false);
  for (auto* o : Obj_BodyList) o->SetActive(true);
  for (auto* o : ShowObjList) o->SetActive(true);
  self->SetActive(true);
}

// Two passes make the result independent of order: all exclusions are gathered before any item is
// tested. An item that is itself dropped still excludes others, so two items that exclude each
// other's slots both go. The kept keys are appended to FinalWearClothesList as a side effect.
ConfigRefList<DressUpTemplate> Character::GetFinalDress(
    const ConfigRefList<DressUpTemplate>& dressList) {
  std::vector<std::string> excluded;
  for (const auto& item : dressList) {
    if (!item) continue;
    for (const auto& name : mount_points::Split(item->DressMutex, ','))
      if (std::find(excluded.begin(), excluded.end(), name) == excluded.end())
        excluded.push_back(name);
  }
  ConfigRefList<DressUpTemplate> kept;
  for (const auto& item : dressList) {
    if (!item) continue;
    if (std::find(excluded.begin(), excluded.end(), SlotName(*item)) != excluded.end()) continue;
    kept.push_back(item);
    FinalWearClothesList.push_back(item->key);
  }
  return kept;
}

// Clears the whole slot first, because the new item may use fewer mount points than the old one
// and would leave parts of it showing.
bool Character::WearDressUp(const DressUpTemplate& dut) {
  if (auto it = CharacterDressUpTypeDic.find(dut.DressUpType); it != CharacterDressUpTypeDic.end())
    for (auto* image : it->second) image->gameObject()->SetActive(false);
  auto fail = [&dut](const std::string& what) { Fail("item \"" + dut.key + "\" " + what); };
  return mount_points::PlaceItem(
      CharacterMountPointDic, {dut.MountPoint, dut.DressUpName, dut.Pos},
      mount_points::OnError::Stop, fail,
      [&](host::ui::Image* image, const std::string& picture, host::Vec3 place) {
        image->SetSprite(DressSprite(picture));
        // Remembered so that the eye animations can derive their pictures from it and put the open
        // eyes back.
        if (dut.DressUpType == EnumDressUpType::Eye) EyeName = picture;
        image->gameObject()->transform().SetLocalPosition(place);
        image->SetNativeSize();
        image->gameObject()->SetActive(true);
      });
}

void Character::HideItemImages(const DressUpTemplate& dut) {
  for (const auto& point : mount_points::Split(dut.MountPoint, ','))
    if (auto it = CharacterMountPointDic.find(point); it != CharacterMountPointDic.end())
      it->second->gameObject()->SetActive(false);
}

// Wears one more item on top of the present outfit. With the list {hair1, dress1}, a dress2 that
// excludes nothing is added at the end, takes dress1's place and loses its extra entry, leaving
// {hair1, dress2}. Wearing the same item again also ends with a single key.
void Character::WearDressUpFunc(const DressUpTemplate& dut) {
  auto excluded = mount_points::Split(dut.DressMutex, ',');
  auto& list = FinalWearClothesList;
  list.push_back(dut.key);
  // Worn items of the slots the new one excludes come off (the new one too
  // when it excludes its own slot).
  std::erase_if(list, [&](const std::string& key) {
    auto row = DressUpTemplate::Tem(key);
    if (!row || std::find(excluded.begin(), excluded.end(), SlotName(*row)) == excluded.end())
      return false;
    HideItemImages(*row);
    return true;
  });
  // The new key takes the place of a worn item of its own slot.
  if (!list.empty() && list.back() == dut.key) {
    bool replaced = false;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
      auto row = DressUpTemplate::Tem(list[i]);
      if (!row || row->DressUpType != dut.DressUpType) continue;
      list[i] = dut.key;
      replaced = true;
    }
    if (replaced) list.pop_back();
  }
  WearDressUp(dut);
}

// Changes only the list; the images stay as they are, unlike in RemoveWear. Keys without a row are
// kept.
void Character::TakeOffWear(EnumDressUpType edut) {
  std::erase_if(FinalWearClothesList, [edut](const std::string& key) {
    auto row = DressUpTemplate::Tem(key);
    return row && row->DressUpType == edut;
  });
}

void Character::RemoveWear(const DressUpTemplate& dut) {
  HideItemImages(dut);
  std::erase(FinalWearClothesList, dut.key);
}

// Stores under NPCKey, which InitWear sets.
void Character::SaveWear() {
  DebugTool::Instance()->Log("保存衣服");
  PlayerData::Instance().SaveAppointNpc(NPCKey, FinalWearClothesList);
}

// Between 1 and 10 seconds, or a fixed 5 when no engine is running.
float Character::RandomBlinkInterval() {
  auto* engine = host::Engine::Instance();
  return engine ? engine->random().Range(1.0f, 10.0f) : 5.0f;
}

void Character::Blink() {
  if (BlinkTime > 0) return;
  // StartBlink stays on during a blink, so nothing has to be resumed. The new interval is set at
  // once; with BlinkTime still at or below 0, the next frame would start another blink.
  StartSequence(HideEye(0.2f, false));
  BlinkTime = RandomBlinkInterval();
}

// With onlyWhereFound, eyes that lack the special picture simply stay open; without it the
// lookup's result is assigned even when it is null.
void Character::SetEyeSprites(const std::string& spriteName, bool onlyWhereFound) {
  auto it = CharacterDressUpTypeDic.find(EnumDressUpType::Eye);
  if (it == CharacterDressUpTypeDic.end()) return;
  auto sprite = DressSprite(spriteName);
  if (!sprite && onlyWhereFound) return;
  for (auto* image : it->second) image->SetSprite(sprite);
}

void Character::ShowEye() {
  SetEyeSprites(EyeName, false);
}

// Closed eyes use the open picture's name plus "_s", so "eye1" becomes "eye1_s". The name is read
// again after the wait, so eyes changed meanwhile come back as the new ones.
host::Sequence Character::HideEye(float delay, bool resumeBlink) {
  SetEyeSprites(EyeName + "_s", true);
  co_await host::WaitSeconds(delay);
  ShowEye();
  if (resumeBlink) StartBlink = true;
}

host::Sequence Character::DelaySigleEye() {
  SetEyeSprites(EyeName + "_m", true);
  co_await host::WaitSeconds(0.5f);
  ShowEye();
  StartBlink = true;
}

// The effect appears after 0.3 s and is destroyed 1.5 s later, independently of this sequence. A
// fresh interval keeps a nearly finished countdown from causing a blink right after the wink.
host::Sequence Character::WaitDo() {
  co_await host::WaitSeconds(0.3f);
  auto* home = SceneLinks::Home();
  auto* layer = home ? home->ccUITopLayerTransform() : nullptr;
  if (auto* effect = NuboUtils::Instantiate("Effect/Wink", layer)) {
    effect->transform().SetLocalPosition(host::Vec3());
    AutoDestory::DestroyAfter(effect, 1.5f);
  }
  StartBlink = true;
  ShowEye();
  BlinkTime = RandomBlinkInterval();
}

void Character::SigleEye() {
  // Switched off before the sequence starts, so that OnFrame cannot begin a blink that would
  // reopen the eye early.
  StartBlink = false;
  StartSequence(DelaySigleEye());
}

void Character::CloseEye() {
  StartBlink = false;
  // Blinking comes back once the eyes open again.
  StartSequence(HideEye(0.8f, true));
}

void Character::Wink() {
  StartBlink = false;
  StartSequence(WaitDo());
}

void Character::Fade(float alpha, bool rightNow) {
  for (auto& [name, image] : CharacterMountPointDic) {
    // Ends a fade still running on the image, which would otherwise keep changing the alpha
    // against the new value.
    host::tween::KillTarget(image);
    if (rightNow)
      image->SetAlpha(alpha);
    else
      host::tween::Fade(*image, alpha, kFadeTime);
  }
}

void Character::ShowCharacter(bool rightNow) {
  Fade(1, rightNow);
}

void Character::HideCharacter(bool rightNow) {
  Fade(0, rightNow);
}
