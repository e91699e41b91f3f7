/*
 * Builds the goal banner, moves it across the screen and then opens the level for play. Create
 * places it at y -1000 and calls Init, which fills it from the level row and the scene's TypeList,
 * so that list must be ready before Create. The caller then runs UIAppear, whose chained tweens
 * end in StartPlay, at once or after a title. When Create returns null no banner reaches
 * StartPlay, so the caller must begin play itself.
 */
#include "puzzle/ui_task.h"

#include "core/config/level_template.h"
#include "core/config/string_template.h"
#include "core/save/player_data.h"
#include "core/services/game_manager.h"
#include "core/ui/ui_panel.h"
#include "framework/nubo_utils.h"
#include "framework/ui/auto_destory.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/ui/text.h"
#include "puzzle/game_scene.h"
#include "puzzle/level/level_text.h"
#include "puzzle/task_icon_model.h"

namespace {

std::string FormatFirst(const std::string& key, const std::string& value) {
  std::string text = GameManager::GetText(key);
  auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// Parts are looked up by name and may be null, so a template lacking one of these texts still
// works.
void SetText(host::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

UITask* UITask::Create() {
  if (auto* alive = Instance.get()) return alive;
  auto* scene = GameScene::Instance.get();
  auto* layer = scene ? scene->ccUIPopTransform() : nullptr;
  auto* object = layer ? NuboUtils::Instantiate(kTemplate, layer) : nullptr;
  auto* banner = object ? object->GetComponent<UITask>() : nullptr;
  // A missing scene layer, template or component all end here. An object made without the
  // component is destroyed, so no stray panel stays in the scene.
  if (!banner) {
    host::Log::Error(std::string("UITask: the template \"") + kTemplate +
                     "\" is missing or has no UITask; play starts without the goal banner");
    if (object) host::GameObject::Destroy(object);
    return nullptr;
  }
  Instance = banner;
  object->transform().SetLocalPosition({0, -1000, 0});
  banner->Init();
  return banner;
}

void UITask::Init() {
  UIPanel::LocalizeTexts(gameObject(), true);
  auto* root = gameObject();
  Obj_Item = NuboUtils::FindComponent<TaskIconModel>(root, "Obj_Item");
  Text_CountShow = NuboUtils::FindComponent<host::ui::Text>(root, "Text_CountShow");
  Text_Title = NuboUtils::FindComponent<host::ui::Text>(root, "Text_Title");
  Text_Info = NuboUtils::FindComponent<host::ui::Text>(root, "Text_Info");
  Obj_Count = NuboUtils::FindGameObjectByNameInAllChildren(root, "Obj_Count");
  Obj_MoreTile = NuboUtils::FindGameObjectByNameInAllChildren(root, "Obj_MoreTile");
  SetTargetTaskUI();
}

void UITask::SetTargetTaskUI() {
  auto row = LevelTemplate::Tem(std::to_string(PlayerData::Instance().GetLevel()));
  SetText(Text_Title, GameManager::GetText("@0401"));
  // Without a row just the title is written; the other parts stay as the template has them.
  if (!row) return;
  if (row->TaskType == EnumTaskType::EliminateCount) {
    int total = 0;
    // "12,15,9" sums to 36 and is shown as 12 triples; a part that is not a number adds 0.
    for (const auto& part : SplitText(row->MatchCount, ',')) total += ParseIntOr(part, 0);
    const std::string triples = std::to_string(total / 3);
    if (Obj_Count) Obj_Count->SetActive(true);
    if (Obj_MoreTile) Obj_MoreTile->SetActive(false);
    SetText(Text_CountShow, triples);
    SetText(Text_Info, FormatFirst("@0402", triples));
    return;
  }
  if (Obj_Count) Obj_Count->SetActive(false);
  if (Obj_MoreTile) Obj_MoreTile->SetActive(true);
  SetText(Text_Info, GameManager::GetText("@0403"));
  auto* scene = GameScene::Instance.get();
  if (!Obj_Item || !scene) return;
  auto* item = Obj_Item->gameObject();
  // Obj_Item is just the pattern: it stays hidden and its copies are switched on. Earlier copies
  // are not removed, so this should run once per banner, as Init does.
  item->SetActive(false);
  auto* parent = item->transform().parent();
  for (std::size_t i = 0; i < scene->TypeList.size(); ++i) {
    auto* copy = host::GameObject::Clone(*item, parent ? parent->gameObject() : nullptr);
    copy->SetActive(true);
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->transform().SetLocalScale(host::Vec3::One());
    // The goal's kind and count pair by index, and a kind beyond the end of TypeListCount shows 0.
    if (auto* model = copy->GetComponent<TaskIconModel>())
      model->InitShow(i < scene->TypeListCount.size() ? scene->TypeListCount[i] : 0,
                      ParseIntOr(scene->TypeList[i], 0), static_cast<int>(i));
  }
}

void UITask::StartPlay() {
  auto* scene = GameScene::Instance.get();
  if (!scene) return;
  scene->IsGameStart = true;
  if (auto* mask = scene->ccGameMaskPoint()) mask->SetActive(false);
}

// Takes 0.5 s to slide in, rests 1 s and takes 0.5 s to leave, so play begins about 2 s after this
// call, or 4 s with a special level's title. Each callback checks the handle, because the banner
// may be gone by then.
void UITask::UIAppear() {
  host::Handle<UITask> self(this);
  auto& t = gameObject()->transform();
  host::tween::MoveLocalY(t, 0, 0.5f)
      .SetEase(host::tween::Ease::InOutBack)
      .SetTarget(this)
      .OnComplete([self] {
        auto* banner = self.get();
        if (!banner) return;
        host::tween::MoveLocalY(banner->gameObject()->transform(), 1000, 0.5f)
            .SetEase(host::tween::Ease::InOutBack)
            .SetDelay(1)
            .SetTarget(banner)
            .OnComplete([self] {
              auto* b = self.get();
              if (!b) return;
              // Out of a 9:16 screen, but a taller one still shows its edge
              // while it waits to go: its parts are hidden (the root stays
              // active so its timer runs).
              for (const auto& part : b->gameObject()->children()) part->SetActive(false);
              AutoDestory::DestroyAfter(b->gameObject(), 2);
              auto row = LevelTemplate::Tem(std::to_string(PlayerData::Instance().GetLevel()));
              if (!row || !row->IsSpecialLevel) return StartPlay();
              auto* scene = GameScene::Instance.get();
              auto* title = scene
                                ? NuboUtils::Instantiate(kTitleTemplate, scene->ccUIPopTransform())
                                : nullptr;
              if (title) {
                auto* text = NuboUtils::FindComponent<host::ui::Text>(title, "Text");
                const auto& begin = row->SpecialLvBeginKey;
                SetText(text, begin ? begin->text : std::string("缺少配置"));
                // The title goes when play begins.
                AutoDestory::DestroyAfter(title, kTitleTime);
              }
              GameManager::PlaySoundEffect("2012");
              // The delay is given the scene and not this banner, which is due to be destroyed
              // after the same 2 s. StartPlay is static, so it needs no banner.
              if (scene)
                GameManager::Instance().DelayDoAction(kTitleTime, scene, StartPlay, "delaydo");
            });
      });
}
