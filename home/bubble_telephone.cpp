/*
 * Builds the chat from clones of two message models. ShowBubbleInfo adds one message per row and
 * turns the next button on; a tap turns it off and moves the queue on, which may bring the next
 * row here. TalkList holds the messages in order, and the stacking is worked out from it. isFirst
 * marks that the coming row opens a chat and so has to set the header and bring the content back
 * to its start.
 */
#include "home/bubble_telephone.h"
#include "home/story_view_parts.h"

#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "core/ui/ui_panel.h"
#include "framework/nubo_utils.h"
#include "framework/ui/tessel_atlas.h"
#include "home/bubble_telephone_item.h"
#include "home/store_scene.h"
#include "home/talk_action_system.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"

using popup_parts::SetButtonOn;

void BubbleTelephone::OnWake() {
  const std::pair<const char*, bool> parts[] = {
      {"Image_Icon", ccImage_Icon_Image()},
      {"Text_Name", ccText_Name_Text()},
      {"Model_BubbleItemL", ccModel_BubbleItemL()},
      {"Model_BubbleItemR", ccModel_BubbleItemR()},
      {"Trans_MovePoint", ccTrans_MovePoint()},
      {"Button_NextAction", ccButton_NextAction_Button()}};
  story_view_parts::ReportMissing("BubbleTelephone", name(), parts);
  // Taken on waking, before scrolling has moved the content.
  if (auto* content = ccTrans_MovePoint()) contentStartY_ = content->transform().localPosition().y;
}

void BubbleTelephone::OnFirstFrame() {
  popup_parts::Bind(ccButton_NextAction_Button(), this, &BubbleTelephone::OnClickNextAction);
  UIPanel::LocalizeTexts(gameObject(), false);
}

void BubbleTelephone::ShowBubbleInfo(ConfigRef<TalkActionTemplate> row) {
  if (!row) return;
  if (isFirst) {
    if (auto* icon = ccImage_Icon_Image())
      icon->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, row->NPCPicPath));
    popup_parts::SetText(ccText_Name_Text(), row->TalkTitle ? row->TalkTitle->text : "");
    if (auto* content = ccTrans_MovePoint()) {
      auto p = content->transform().localPosition();
      content->transform().SetLocalPosition(host::Vec3(p.x, contentStartY_, p.z));
    }
    isFirst = false;
  }
  _TalkActionTemplate = row;
  auto* model = row->TalkSide == "L" ? ccModel_BubbleItemL() : ccModel_BubbleItemR();
  if (!model) return;
  auto* clone = host::GameObject::Clone(*model, model->parent());
  clone->transform().SetLocalScale(host::Vec3(0, 0, 0));
  host::tween::Scale(clone->transform(), 1, 0.1f);
  clone->SetActive(true);
  auto* item = clone->GetComponent<BubbleTelephoneItem>();
  if (!item) {
    host::Log::Error("BubbleTelephone: the message model has no BubbleTelephoneItem");
    host::GameObject::Destroy(clone);
    return;
  }
  item->InitShowInfo(row->TalkInfo.get(), row->NPCPicPath);
  // Added before the position is asked for, since GetNextBubblePos leaves out the last entry as
  // the new message.
  TalkList.emplace_back(item);
  clone->transform().SetLocalPosition(GetNextBubblePos(false));
  SetButtonOn(ccButton_NextAction_Button(), true);
}

// Sums up the earlier messages: with EachItemSharp at 40, messages of 1 and 2 rows put the third
// at -100 - 140 = -240. From -850 down the content slides further up with each message: y = -850
// gives 430 - (-30) = 460, and y = -950 gives 560.
host::Vec3 BubbleTelephone::GetNextBubblePos(bool) {
  float y = 0;
  for (std::size_t j = 0; j + 1 < TalkList.size(); ++j)
    if (auto* earlier = TalkList[j].get())
      y -= 40.0f * static_cast<float>(earlier->AddScaleY) + 20 + static_cast<float>(EachItemSharp);
  if (y <= kScrollFrom)
    if (auto* content = ccTrans_MovePoint())
      host::tween::MoveLocalY(content->transform(), 430 - (y + 820), 0.3f);
  return host::Vec3(0, y, 0);
}

void BubbleTelephone::OnClickNextAction() {
  // Off until the next message is placed, so one message moves the queue on only once.
  SetButtonOn(ccButton_NextAction_Button(), false);
  if (!_TalkActionTemplate || _TalkActionTemplate->TalkType != 403) {
    TalkActionSystem::Instance().NextAction();
    return;
  }
  auto* home = StoreScene::Instance.get();
  if (home) NuboUtils::Instantiate(StoreScene::kCurtain, home->ccUITopLayerTransform());
  // The delay gives the curtain time to cover the chat before its messages vanish.
  GameManager::Instance().DelayDoAction(
      1.2f, this,
      [this] {
        for (auto& message : TalkList)
          if (auto* m = message.get()) host::GameObject::Destroy(m->gameObject());
        TalkList.clear();
        gameObject()->SetActive(false);
        TalkActionSystem::Instance().NextAction();
        isFirst = true;
      },
      "delaydo");
}
