/*
 * Turns decoration rows into pictures on the room's images. InitRoom must run first: it indexes
 * the images by name and by type, hides them and then decorates, and the later methods look images
 * up in those two maps. DecorateRoom is the common path for the build, previews, resets and the
 * animated change; its record flag decides whether FinalRoomDecorateList follows the picture. That
 * list is what SaveDecorate writes, so a change lasts only once it is called.
 */
#include "home/room_controller.h"

#include <algorithm>

#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "framework/nubo_utils.h"
#include "framework/ui/image_effect.h"
#include "home/dt_room_disappear.h"
#include "host/anim/animator.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/tween_manager.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/sprite.h"
#include "makeover/decorate_effect.h"
#include "makeover/mount_points.h"
#include "makeover/view_controller.h"

namespace {
void Fail(const std::string& what) {
  host::Log::Error("RoomController: " + what);
}
// Lets Images return a reference for a type without images, so callers can loop without a test.
const std::vector<host::ui::Image*> kNoImages;
}  // namespace

void RoomController::OnWake() {
  refs_.Resolve(gameObject(), ShowObjList, Trans_EffectBack, Trans_EffectFront);
}

const std::vector<host::ui::Image*>& RoomController::Images(EnumDecorateType edt) const {
  auto it = RoomDecorateTypeDic.find(edt);
  return it == RoomDecorateTypeDic.end() ? kNoImages : it->second;
}

void RoomController::InitRoom(bool isViewSence) {
  AllObjects.clear();
  RoomDecorateTypeDic.clear();
  RoomMountPointDic.clear();
  for (auto* image : mount_points::CollectImages(gameObject())) {
    auto* object = image->gameObject();
    // emplace keeps the first image under a name. A later duplicate cannot be reached by name, yet
    // it still joins its type's group and AllObjects, so it is hidden with the rest.
    if (!RoomMountPointDic.emplace(object->name(), image).second)
      Fail("two room images are named \"" + object->name() + "\"; the first one is used");
    if (auto type = mount_points::GroupOf<EnumDecorateType>(object->name()))
      RoomDecorateTypeDic[*type].push_back(image);
    object->SetActive(false);
    AllObjects.push_back(object);
  }
  // Switched on after the loop, which may just have hidden the same objects.
  for (auto* o : ShowObjList) o->SetActive(true);
  RoomCreate(isViewSence);
  // Runs after RoomCreate, because DecorateRoom would show the light images again that this hides.
  SetSpecialDecorate();
}

void RoomController::RoomCreate(bool isView) {
  auto room = PlayerData::Instance().GetCurrentRoomTemplate();
  if (!room) {
    Fail("the current room has no room row");
    return;
  }
  // The current room's key, even in a preview, where the list comes from the room typed in the
  // tool.
  RoomKey = room->key;
  ConfigRefList<DecorateTemplate> list;
  if (isView) {
    // The preview tool's room: the decorations of the room key typed there.
    auto* tool = ViewController::Instance.get();
    auto* field = tool ? tool->InputField_Room() : nullptr;
    if (auto viewed = field ? RoomTemplate::Tem(field->text()) : nullptr)
      list = viewed->RoomDecorateList;
  } else {
    list = PlayerData::Instance().HasRoom(RoomKey)
               ? PlayerData::Instance().GetAppointRoomDecorate(RoomKey)
               : room->RoomDecorateList;
  }
  FinalRoomDecorateList.clear();
  for (const auto& dt : list)
    if (dt) DecorateRoom(*dt, true, false);
}

void RoomController::SetSpecialDecorate() {
  const std::string type = "Light";
  // This return also keeps front() below from running on an empty list: a type enters the map
  // together with its first image.
  if (RoomDecorateTypeDic.find(EnumDecorateType::Light) == RoomDecorateTypeDic.end()) return;
  auto& data = PlayerData::Instance();
  if (!data.HasRoomSpecialSave(type)) return;
  if (data.HasPlayCleanAnim(type)) {
    HideType(EnumDecorateType::Light);
    return;
  }
  auto saved = data.GetRoomSpecialSave(type);
  // The path is the part before the first comma, so "a/b,0" gives "a/b"; without a comma, find
  // returns npos and the whole text is taken.
  auto path = saved.substr(0, saved.find(','));
  if (path.empty()) return;
  HideType(EnumDecorateType::Light);
  // Only one light animation stands in the room.
  if (auto* old = Obj_LightAnimator.get()) host::GameObject::Destroy(old);
  auto* first = Images(EnumDecorateType::Light).front();
  auto* made = NuboUtils::Instantiate(path, first->gameObject()->transform().parent());
  Obj_LightAnimator = made;
  if (!made) return;
  made->transform().SetLocalPosition(host::Vec3());
  made->transform().SetLocalScale(host::Vec3::One());
  if (auto* animator = made->GetComponent<host::anim::Animator>())
    animator->Play("Light_in", -1, 1);
  // The handle yields null if the light is destroyed within the 0.01 s, as happens when this
  // method runs again and replaces it.
  host::Handle<host::GameObject> light(made);
  GameManager::Instance().DelayDoAction(
      0.01f, this,
      [light] {
        auto* o = light.get();
        if (!o) return;
        for (const char* part : {"kill", "smog"})
          if (auto* p = NuboUtils::FindGameObjectByNameInAllChildren(o, part)) p->SetActive(false);
      },
      "delaydo");
}

void RoomController::HideType(EnumDecorateType edt) {
  for (auto* image : Images(edt)) image->gameObject()->SetActive(false);
}

void RoomController::HideAll() {
  for (auto* o : AllObjects) o->SetActive(false);
}

void RoomController::CancelDisappear(host::ui::Image* image) {
  auto* object = image->gameObject();
  // The search reaches into children, so the owner is compared and a fade waiting on a child image
  // stays. A fade not yet started is disabled and destroyed here; one already running as a tween
  // on the image is stopped by KillTarget.
  for (auto* pending : object->GetComponentsInChildren<DTRoomDisappear>(true))
    if (pending->gameObject() == object) {
      pending->SetEnabled(false);
      host::GameObject::Destroy(pending);
    }
  host::tween::KillTarget(image);
}

void RoomController::DecorateRoom(const DecorateTemplate& dt, bool record, bool playAnimation) {
  if (record) {
    bool matched = false;
    // Keeps one key per type: a key of the same type is overwritten at its place, so [sofa A, bed]
    // plus sofa B becomes [sofa B, bed]. Keys whose row is not found are left as they are.
    for (auto& key : FinalRoomDecorateList) {
      auto row = DecorateTemplate::Tem(key);
      if (row && row->DecorateType == dt.DecorateType) {
        key = dt.key;
        matched = true;
      }
    }
    if (!matched) FinalRoomDecorateList.push_back(dt.key);
  }
  // Must come before HideType: the wipe copies the old picture and passes over images that are
  // already hidden.
  if (!dt.EndAct) PlayChangeTextrueEffect(dt.DecorateType);
  HideType(dt.DecorateType);
  auto fail = [&dt](const std::string& what) { Fail("decoration \"" + dt.key + "\" " + what); };
  mount_points::PlaceItem(
      RoomMountPointDic, {dt.MountPoint, dt.DecorateName, dt.Pos}, mount_points::OnError::SkipPoint,
      fail, [&](host::ui::Image* image, const std::string& picture, host::Vec3 place) {
        auto* object = image->gameObject();
        // A fade-out left from an earlier removal must not take the new picture.
        CancelDisappear(image);
        if (playAnimation) object->SetActive(false);
        image->SetSprite(host::ui::LoadSprite(picture));
        // CleanRoom fades its images to alpha 0 and lifts them by 100, so alpha and place are both
        // set afresh; otherwise a cleaned image would come back invisible.
        image->SetAlpha(1);
        object->transform().SetLocalPosition(place);
        image->SetNativeSize();
        if (playAnimation && dt.EndAct) {
          // The component is reused, so decorating the same image again does not pile up effects.
          // The object is still hidden here, and the effect brings it into view.
          auto* effect = object->GetComponent<DecorateEffect>();
          if (!effect) effect = object->AddComponent<DecorateEffect>();
          effect->StartEffect();
        } else {
          object->SetActive(true);
        }
      });
}

// Drops the key alone; the picture stays until something hides or replaces it.
void RoomController::RemoveDecorate(const DecorateTemplate& dt, bool isSave) {
  auto it = std::find(FinalRoomDecorateList.begin(), FinalRoomDecorateList.end(), dt.key);
  if (it != FinalRoomDecorateList.end()) FinalRoomDecorateList.erase(it);
  if (isSave) SaveDecorate();
}

void RoomController::RemoveDecorate(EnumDecorateType edt) {
  std::erase_if(FinalRoomDecorateList, [edt](const std::string& key) {
    auto row = DecorateTemplate::Tem(key);
    return row && row->DecorateType == edt;
  });
}

void RoomController::SaveDecorate() {
  PlayerData::Instance().SaveAppointRoom(RoomKey, FinalRoomDecorateList);
}

void RoomController::RemoveShowDecorate(const DecorateTemplate& dt) {
  for (const auto& point : mount_points::Split(dt.MountPoint, ',')) {
    auto found = RoomMountPointDic.find(point);
    if (found == RoomMountPointDic.end()) {
      Fail("decoration \"" + dt.key + "\" names the mount point \"" + point +
           "\", which the room does not have");
      continue;
    }
    // The fade works on the image later, while the key below is dropped at once and without
    // saving.
    found->second->gameObject()->AddComponent<DTRoomDisappear>();
  }
  std::erase(FinalRoomDecorateList, dt.key);
}

void RoomController::PlayChangeTextrueEffect(EnumDecorateType edt) {
  if (edt != EnumDecorateType::Floor && edt != EnumDecorateType::Paper &&
      edt != EnumDecorateType::Wardrobe)
    return;
  auto* room = gameObject();
  for (auto* image : Images(edt)) {
    auto* object = image->gameObject();
    // A hidden picture has nothing to wipe away, and its copy would never go.
    if (!object->activeSelf()) continue;
    auto* copy = host::GameObject::Clone(*object, room);
    // The clone may carry a fade still waiting on the original, which could hide the copy in the
    // middle of its wipe.
    for (auto* pending : copy->GetComponentsInChildren<DTRoomDisappear>(true))
      host::GameObject::Destroy(pending);
    copy->SetName(object->name() + "_wipe");
    copy->transform().SetLocalPosition(object->transform().localPosition());
    copy->transform().SetLocalScale(object->transform().localScale());
    // One place after the original, so that the old picture covers the new one while it is wiped
    // away.
    copy->transform().SetSiblingIndex(object->transform().GetSiblingIndex() + 1);
    auto* wipe = copy->GetComponent<host::ui::Image>();
    wipe->SetType(host::ui::ImageType::Filled);
    wipe->SetFillAmount(1);
    wipe->SetFillMethod(host::ui::FillMethod::Vertical);
    wipe->SetFillOrigin(1);
    copy->AddComponent<ImageEffect>();
  }
}

void RoomController::SetOriginRoom() {
  HideAll();
  auto room = PlayerData::Instance().GetCurrentRoomTemplate();
  if (!room) return;
  // Not recorded: the "before" look leaves FinalRoomDecorateList as it was.
  for (const auto& dt : room->RoomBeforeChangeDecorateList)
    if (dt) DecorateRoom(*dt, false, false);
}

void RoomController::SetAppointRoom(const RoomTemplate& rt) {
  HideAll();
  FinalRoomDecorateList.clear();
  auto list = PlayerData::Instance().HasRoom(rt.key)
                  ? PlayerData::Instance().GetAppointRoomDecorate(rt.key)
                  : rt.RoomDecorateList;
  for (const auto& dt : list)
    if (dt) DecorateRoom(*dt, true, false);
}

void RoomController::SetCurrentRoom() {
  HideAll();
  FinalRoomDecorateList.clear();
  auto room = PlayerData::Instance().GetCurrentRoomTemplate();
  if (!room) return;
  for (const auto& dt : PlayerData::Instance().GetAppointRoomDecorate(room->key))
    if (dt) DecorateRoom(*dt, true, false);
}

host::Sequence RoomController::SetCurrentRoomWithAnim() {
  auto room = PlayerData::Instance().GetCurrentRoomTemplate();
  if (!room) co_return;
  auto* engine = host::Engine::Instance();
  for (const auto& name : mount_points::Split(room->RoomChangeOrder, ',')) {
    if (auto type = EnumFromName<EnumDecorateType>(name))
      CleanRoom(*type);
    else
      Fail("the room change order of \"" + room->key + "\" names \"" + name +
           "\", which is no decoration type");
    // A random gap of up to 0.3 s staggers the types; without an engine there is no gap.
    co_await host::WaitSeconds(engine ? engine->random().Range(0.0f, 0.3f) : 0.0f);
  }
  // Longer than kCleanTime, so the last type has finished rising and fading before a decoration
  // returns to its images.
  co_await host::WaitSeconds(1.5f);
  auto saved = PlayerData::Instance().GetAppointRoomDecorate(room->key);
  for (const auto& dt : saved) {
    if (dt) DecorateRoom(*dt, false, true);
    co_await host::WaitSeconds(0.5f);
  }
}

void RoomController::CleanRoom(EnumDecorateType edt) {
  for (auto* image : Images(edt)) {
    auto& t = image->gameObject()->transform();
    // From y -160 the image rises to -60 in 1 s while it fades. It is neither hidden nor put back
    // here; DecorateRoom resets its place and alpha.
    host::tween::MoveLocalY(t, t.localPosition().y + kCleanRise, kCleanTime);
    host::tween::Fade(*image, 0, kCleanTime);
  }
}
