/*
 * Plays talk rows in a balloon. ShowBubble sets up picture, size and answers at once and schedules
 * Reveal, which picks the text and fades it in; the end of the fade sets CanClickScreen and so
 * lets a tap through. A tap either feeds the following row back into ShowBubble, leaving the queue
 * as it is and counting in IndexAction, or passes the queue on through ToNextAction. An answer
 * takes that second way too. IndexAction is the queue position of the row after the one shown, and
 * returns to 1 after the queue has been moved on.
 */
#include "home/bubble.h"
#include "home/story_view_parts.h"

#include "core/services/game_manager.h"
#include "core/ui/popup_parts.h"
#include "framework/nubo_utils.h"
#include "framework/ui/debug_tool.h"
#include "framework/ui/tessel_atlas.h"
#include "home/bubble_choose_button.h"
#include "home/store_scene.h"
#include "home/talk_action_system.h"
#include "host/anim/animator.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/ui_tweens.h"
#include "makeover/character.h"

namespace {

bool InChinese() {
  return GameManager::Instance().GetSystemLanguage() == "cn";
}

std::string FirstText(const TalkActionTemplate& row) {
  return row.TalkInfo ? row.TalkInfo->text : std::string();
}

void Show(host::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

host::anim::Animator* Bubble::_Animator() const {
  return gameObject()->GetComponent<host::anim::Animator>();
}

void Bubble::OnWake() {
  const std::pair<const char*, bool> parts[] = {
      {"Rect_Bubble", ccRect_Bubble()},
      {"Button_Bubble", ccButton_Bubble_Button()},
      {"Text_TalkInfo", ccText_TalkInfo_Text()},
      {"Text_Title", ccText_Title_Text()},
      {"Trans_Npc", ccTrans_Npc()},
      {"Trans_Player", ccTrans_Player()},
      {"Trans_Born", ccTrans_Born()},
      {"Image_Npc", ccImage_Npc_Image()},
      {"Image_TalkFrame", ccImage_TalkFrame_Image()},
      {"Obj_Goon", ccObj_Goon()},
      {"ChooseModel", ccChooseModel()},
  };
  story_view_parts::ReportMissing("Bubble", name(), parts);
  if (!_Animator()) host::Log::Error("Bubble: " + name() + " has no animator");
}

void Bubble::OnFirstFrame() {
  popup_parts::Bind(ccButton_Bubble_Button(), this, &Bubble::OnClickBubble);
  if (auto* goon = ccObj_Goon()) {
    goon->SetActive(false);
    auto& t = goon->transform();
    host::tween::MoveLocalX(t, t.localPosition().x + 5, 0.25f).SetLoops(-1);
  }
}

void Bubble::ShowBubble(ConfigRef<TalkActionTemplate> row, bool isPlayAni) {
  if (!row) return;
  IsTalkShow = true;
  answered_ = false;
  Show(ccButton_Bubble(), true);
  if (auto* text = ccText_TalkInfo_Text()) {
    // Blank and transparent, or the previous row's words would stay in view until Reveal runs.
    text->SetText("");
    text->SetAlpha(0);
  }
  if (isPlayAni) {
    gameObject()->SetActive(true);
    if (auto* animator = _Animator()) animator->SetTrigger("play");
  }
  BubbleID = row->TalkType;
  Show(ccTrans_Npc(), false);
  Show(ccTrans_Player(), false);
  // Types 101 to 103 and 301 show the NPC picture, 201 to 203 the doll; with other types both stay
  // hidden.
  if ((BubbleID >= 101 && BubbleID <= 103) || BubbleID == 301) {
    Show(ccTrans_Npc(), true);
    auto atlas = BubbleID == 301 ? TesselAtlas::AtlasType::UI : TesselAtlas::AtlasType::Half;
    if (auto* image = ccImage_Npc_Image())
      image->SetSprite(TesselAtlas::GetSprite(atlas, row->NPCPicPath));
    DebugTool::Instance()->Log(row->NPCPicPath);
  }
  if (!row->TalkFramePath.empty())
    if (auto* frame = ccImage_TalkFrame_Image())
      frame->SetSprite(TesselAtlas::GetSprite(TesselAtlas::AtlasType::UI, row->TalkFramePath));
  if (BubbleID >= 201 && BubbleID <= 203) {
    Show(ccTrans_Player(), true);
    // The doll is made for the first row that needs it and kept, so later rows only change its
    // clothes.
    if (!CharacterShow.get()) {
      if (auto* doll = NuboUtils::Instantiate(Character::kTemplate, ccTrans_BornTransform())) {
        CharacterShow = doll->GetComponent<Character>();
        doll->transform().SetLocalPosition(host::Vec3());
        if (auto* c = CharacterShow.get()) c->InitCharacter(false);
      } else {
        host::Log::Error(std::string("Bubble: no doll template \"") + Character::kTemplate + "\"");
      }
    }
    if (auto* doll = CharacterShow.get()) {
      if (row->Player) doll->AppointWear(*row->Player);
      for (const auto& item : row->ChangeDressUpList)
        if (item) doll->WearDressUpFunc(*item);
    }
  }
  SetBubbleSize(*row);
  SetBubbleChoose(*row);
  DebugTool::Instance()->Log("对话内容:" + FirstText(*row));
  GameManager::Instance().DelayDoAction(
      kRevealDelay, this, [this, row] { Reveal(row); }, "delaydo");
  if (auto* title = ccText_Title_Text()) title->SetText(row->TalkTitle ? row->TalkTitle->text : "");
}

// Starts from TalkInfo: with three texts, answer 2 shows TalkInfoList[2], while 0, 3 or a missing
// home leaves TalkInfo.
void Bubble::Reveal(ConfigRef<TalkActionTemplate> row) {
  auto* home = StoreScene::Instance.get();
  int chosen = home ? home->ChooseTalkIndex : 0;
  std::string shown = FirstText(*row);
  // Answer k picks the (k+1)-th text; past the row's texts the first one stays.
  if (row->TalkInfoList.size() > 1 && chosen > 0 &&
      static_cast<std::size_t>(chosen) < row->TalkInfoList.size() && row->TalkInfoList[chosen])
    shown = row->TalkInfoList[chosen]->text;
  if (auto* text = ccText_TalkInfo_Text()) {
    text->SetText(shown);
    // The balloon may be destroyed before the fade ends, so the callback goes through a handle and
    // checks it.
    host::Handle<Bubble> self(this);
    fade_ = host::tween::Fade(*text, 1, kFadeTime).OnComplete([self] {
      auto* b = self.get();
      if (!b) return;
      b->CanClickScreen = true;
      Show(b->ccObj_Goon(), true);
    });
  }
  // A row with TalkChooseSymbol keeps the answer for the rows after it; a row without it uses the
  // answer up.
  if (home && !row->TalkChooseSymbol) home->ChooseTalkIndex = 0;
}

// The byte count becomes a length a, and above 30 each full 30 of it adds 32 to the base of 160.
// 100 bytes of English give a = 100, so 3 * 32 + 160 = 256; 90 bytes of Chinese give a = 52, so
// 192. From a = 180 on the height stays at 350, which English text reaches at 170 bytes because 10
// is added past 100.
float Bubble::HeightFor(std::size_t bytes, bool chinese) {
  int n = static_cast<int>(bytes);
  int a = chinese ? static_cast<int>(static_cast<float>(n) / 1.73f) : (n <= 100 ? n : n + 10);
  if (a <= 30) return 160;
  if (a <= 179) return static_cast<float>((a / 30) * 32 + 160);
  return 350;
}

void Bubble::SetBubbleSize(const TalkActionTemplate& row) {
  // Needs the BubbleID of the new row, which ShowBubble sets first; types from 300 up keep the
  // size they have.
  if (BubbleID >= 300) return;
  IsChinese = InChinese();
  float h = HeightFor(FirstText(row).size(), IsChinese);
  if (auto* body = ccRect_Bubble()) body->transform().SetSizeDelta(host::Vec2(kWidth, h));
}

void Bubble::SetBubbleChoose(const TalkActionTemplate& row) {
  if (BubbleID == 301) return;
  auto* model = ccChooseModel();
  Show(model, false);
  for (auto& button : BubbleChooseButtonList)
    if (auto* b = button.get()) host::GameObject::Destroy(b->gameObject());
  BubbleChooseButtonList.clear();
  if (row.TalkButtonInfoList.empty() || !model) return;
  Show(ccButton_Bubble(), false);
  for (std::size_t i = 0; i < row.TalkButtonInfoList.size(); ++i) {
    auto* clone = host::GameObject::Clone(*model, model->parent());
    clone->SetActive(true);
    clone->transform().SetLocalScale(host::Vec3(1, 1, 1));
    clone->transform().SetLocalPosition(host::Vec3());
    auto* answer = clone->GetComponent<BubbleChooseButton>();
    if (!answer) {
      host::Log::Error("Bubble: the answer model of " + name() + " has no BubbleChooseButton");
      host::GameObject::Destroy(clone);
      return;
    }
    // Counted from 1, as 0 in ChooseTalkIndex means that no answer was given.
    answer->Index = static_cast<int>(i) + 1;
    // Set before InitInfo, which looks the caption up by it.
    answer->ShowKey = row.TalkButtonInfoList[i] ? row.TalkButtonInfoList[i]->key : "";
    answer->InitInfo(this);
    BubbleChooseButtonList.emplace_back(answer);
  }
}

void Bubble::OnClickBubble() {
  if (!CanClickScreen) return;
  // Taken back at once, so a second tap does nothing until the next text has faded in.
  CanClickScreen = false;
  auto& queue = TalkActionSystem::Instance();
  auto next = queue.GetNextAction(IndexAction);
  auto head = queue.GetNextAction(0);
  // The balloon goes on by itself only if the following row has the same view as the queue's head
  // and the type shown now.
  if (next && head && next->TalkViewPath == head->TalkViewPath && next->TalkType == BubbleID) {
    if (next->Sound) GameManager::PlaySoundEffect(next->Sound->key);
    Show(ccObj_Goon(), false);
    ++IndexAction;
    ShowBubble(next, false);
    return;
  }
  // Passed on: the balloon keeps its text, but taps go to what the story shows next.
  Show(ccButton_Bubble(), false);
  Show(ccObj_Goon(), false);
  // Rows shown in place are still queued. After three of them IndexAction is 3, so two are dropped
  // and NextAction moves on from the third.
  ToNextAction(IndexAction - 1);
  IndexAction = 1;
}

bool Bubble::Answer(int index) {
  if (answered_) return false;
  answered_ = true;
  // Stored before the queue moves, because the next row's Reveal picks its text by it.
  if (auto* home = StoreScene::Instance.get()) home->ChooseTalkIndex = index;
  HideBubble();
  ToNextAction(IndexAction - 1);
  IndexAction = 1;
  return true;
}

void Bubble::ToNextAction(int index) {
  auto& queue = TalkActionSystem::Instance();
  for (int i = 0; i < index; ++i) queue.RemoveCurrentAction();
  queue.NextAction();
}

void Bubble::HideBubble() {
  DebugTool::Instance()->Log("HideBubble");
  Show(ccButton_Bubble(), false);
  if (auto* animator = _Animator()) animator->SetTrigger("stop");
  BubbleID = 0;
  if (auto* text = ccText_TalkInfo_Text()) text->SetText("");
  if (auto* title = ccText_Title_Text()) title->SetText("");
  Show(ccObj_Goon(), false);
}
