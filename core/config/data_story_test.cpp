// Checks of the story chapter: its tasks, the dialogue steps they play, and
// the clothes, decorations, characters and rooms those rows name, for every
// channel variant.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/config/config_test_support.h"
#include "core/config/decorate_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/enum_talk_action.h"
#include "core/config/level_template.h"
#include "core/config/npc_template.h"
#include "core/config/orchid_template.h"
#include "core/config/room_template.h"
#include "core/config/story_template.h"
#include "core/config/talk_action_template.h"
#include "core/config/task_template.h"

namespace {

// Cuts at the first "_", so "Story0101_4" gives "Story0101". A key without "_" comes back whole,
// because substr accepts npos as a length.
std::string Prefix(const std::string& key) {
  return key.substr(0, key.find('_'));
}

// The talk groups that stories and tasks name.
std::set<std::string> UsedGroups() {
  std::set<std::string> groups;
  // Story groups go in without an empty check, unlike task groups below. An empty TalkActionGameIn
  // therefore adds the group "", which the numbering test expects to have steps.
  for (const auto& [key, story] : StoryTemplate::Dic()) groups.insert(story->TalkActionGameIn);
  for (const auto& [key, task] : TaskTemplate::Dic()) {
    if (!task->TaskStory.empty()) groups.insert(task->TaskStory);
  }
  return groups;
}

// Compares full prefixes over the whole talk table, so rows of "Story01011" do not count for
// "Story0101". An unknown group gives 0, and gaps in the numbering do not show here.
int GroupLength(const std::string& group) {
  int n = 0;
  for (const auto& [key, row] : TalkActionTemplate::Dic()) n += Prefix(key) == group;
  return n;
}

// Judges one row by itself and leaves order and neighbours to the calling test. A failed ASSERT
// leaves only this function, so the caller goes on to the next row.
void CheckStep(const TalkActionTemplate& s) {
  SCOPED_TRACE(s.key);
  EXPECT_GE(s.Delay, 0.0f);
  const auto kind = static_cast<EnumTalkAction>(s.EnumActionType);
  // The cast accepts numbers that match no kind, and an empty name is the sign of one. Stopping
  // here keeps such a row from passing through default.
  ASSERT_FALSE(EnumName(kind).empty()) << "kind " << s.EnumActionType;
  // The home scene has no handler for these two; the queue would stop there.
  EXPECT_NE(kind, EnumTalkAction::ChangeExpression);
  EXPECT_NE(kind, EnumTalkAction::PlaySpine);
  switch (kind) {
    case EnumTalkAction::StoryStart:
    case EnumTalkAction::ChangeBG:
      EXPECT_FALSE(s.BGPath.empty());
      break;
    case EnumTalkAction::TalkAppear: {
      static const std::set<int> balloon{101, 102, 103, 201, 202, 203, 301};
      static const std::set<std::string> views{"Bubble_L", "Bubble_R", "BubbleWithHead"};
      // Types 401 to 403 carry no prefab path, and 402 and 403 must also name a side. Other types
      // must be in balloon and use one of the three views.
      if (s.TalkType >= 401 && s.TalkType <= 403) {
        EXPECT_TRUE(s.TalkPrefabPath.empty());
        if (s.TalkType != 401) {
          EXPECT_FALSE(s.TalkSide.empty());
        }
      } else {
        EXPECT_TRUE(balloon.count(s.TalkType)) << s.TalkType;
        EXPECT_TRUE(views.count(s.TalkPrefabPath)) << s.TalkPrefabPath;
      }
      // Integer division leaves the hundreds: 201 to 203 give 2 and need a player, while 103, 301
      // and 401 give 1, 3 and 4 and need an NPC picture.
      if (s.TalkType / 100 == 2) {
        EXPECT_NE(s.Player, nullptr);
      } else {
        EXPECT_FALSE(s.NPCPicPath.empty());
      }
      EXPECT_NE(s.TalkTitle, nullptr);
      EXPECT_NE(s.TalkInfo, nullptr);
      EXPECT_LE(s.TalkButtonInfoList.size(), 3u);
      EXPECT_EQ(s.TalkViewPath, s.TalkPrefabPath);
      break;
    }
    case EnumTalkAction::NpcHeadIn:
      EXPECT_FALSE(s.NPCPicPath.empty());
      EXPECT_NE(s.TalkInfo, nullptr);
      break;
    case EnumTalkAction::PlaySound:
      EXPECT_NE(s.Sound, nullptr);
      break;
    case EnumTalkAction::PlayEffect:
      EXPECT_FALSE(s.EffectPath.empty());
      EXPECT_TRUE(IsNumberList(s.EffectPos, ",", 3)) << s.EffectPos;
      EXPECT_GE(s.EffectDelay, 0.0f);
      break;
    case EnumTalkAction::CGIn:
      EXPECT_FALSE(s.CGPrefabName.empty());
      EXPECT_FALSE(s.AnimationName.empty());
      break;
    case EnumTalkAction::PlayAnimation:
      EXPECT_EQ(s.DecorateType, EnumDecorateType::Light);
      EXPECT_FALSE(s.CGPrefabName.empty());
      break;
    case EnumTalkAction::StoryEnd:
      if (!s.JumpNextStory.empty()) {
        EXPECT_NE(StoryTemplate::Tem(s.JumpNextStory), nullptr) << s.JumpNextStory;
      }
      break;
    case EnumTalkAction::InDecorate:
    case EnumTalkAction::SaveRoomKey:
      EXPECT_NE(s.Room, nullptr);
      break;
    case EnumTalkAction::TextAnimation:
      EXPECT_FALSE(s.CGPrefabName.empty());
      EXPECT_FALSE(s.AnimationName.empty());
      EXPECT_NE(s.TalkInfo, nullptr);
      break;
    case EnumTalkAction::SavePlayerWear:
    case EnumTalkAction::DeletePlayerWear:
      EXPECT_NE(s.Player, nullptr);
      break;
    default:
      break;
  }
  // Runs for each kind that has a name, so the two columns must agree even where the switch checks
  // neither. Both empty passes.
  EXPECT_EQ(s.CGTemplateName, s.CGPrefabName);
}

// GoogleTest builds a new fixture for each TEST_F, so each test has its own engine, kept until its
// body has ended.
class DataStoryTest : public ::testing::Test {
 protected:
  host::Engine engine_;  // the run the tables belong to
};

// Checks both directions: each talk row belongs to a used group, and each used group has its
// steps. Load comes first because UsedGroups and GroupLength read the tables that are loaded at
// the time.
TEST_F(DataStoryTest, DialogueGroupsAreNumberedWithoutGapsAndEndTheirStory) {
  for (const std::string& tag : ConfigDataSet::AppTags()) {
    SCOPED_TRACE(tag);
    ConfigDataSet::Load(tag);
    const auto groups = UsedGroups();
    for (const auto& [key, row] : TalkActionTemplate::Dic()) {
      EXPECT_TRUE(groups.count(Prefix(key))) << key << " belongs to no story or task";
      CheckStep(*row);
    }
    for (const auto& group : groups) {
      SCOPED_TRACE(group);
      const int n = GroupLength(group);
      ASSERT_GE(n, 1);
      for (int i = 1; i <= n; ++i) {
        // n counts the rows with this prefix, so looking up each number up to n finds a gap. With
        // rows _1, _2 and _4, n is 3 and step 3 is null.
        auto step = TalkActionTemplate::Tem(group + "_" + std::to_string(i));
        ASSERT_NE(step, nullptr) << "step " << i << " of " << n;
        const bool last = i == n;
        // Comparing two truth values covers two cases at once: a StoryEnd before the last step,
        // and a last step of another kind.
        EXPECT_EQ(step->EnumActionType == static_cast<int>(EnumTalkAction::StoryEnd), last)
            << "step " << i << ": only the last step ends the story";
        // Answer buttons pick the text of the next step: one text, or one per answer and a default.
        if (!step->TalkButtonInfoList.empty() && !last) {
          auto next = TalkActionTemplate::Tem(group + "_" + std::to_string(i + 1));
          auto texts = next->TalkInfoList.size();
          // With two buttons the next step may have no text, one text or three. Two texts fail,
          // because the default would be absent.
          EXPECT_TRUE(texts <= 1 || texts == step->TalkButtonInfoList.size() + 1) << i;
        }
      }
    }
  }
}

// Checks each task of one story against its kind, and on the way collects the kinds and scores for
// the chapter-wide checks after the loop.
TEST_F(DataStoryTest, ChapterOneHasTasksOfEveryKindWithWhatTheirActionsRead) {
  const std::set<EnumTaskType> effect_sequence{EnumTaskType::ChangePlayer, EnumTaskType::WashFace,
                                               EnumTaskType::CleanBody, EnumTaskType::CleanFace,
                                               EnumTaskType::CleanWall};
  for (const std::string& tag : ConfigDataSet::AppTags()) {
    SCOPED_TRACE(tag);
    ConfigDataSet::Load(tag);
    auto story = StoryTemplate::Tem("Player0101");
    ASSERT_NE(story, nullptr);
    ASSERT_GE(story->TaskGroupList.size(), 12u);
    EXPECT_EQ(story->TaskGroupList[0]->key, "0101001");
    EXPECT_EQ(story->TaskGroupList[1]->key, "0101002");
    EXPECT_EQ(story->TaskGroupList[0]->TaskCost, 0);

    std::set<EnumTaskType> kinds;
    int score = 0;
    bool rate = false;
    for (const auto& task : story->TaskGroupList) {
      ASSERT_NE(task, nullptr);
      SCOPED_TRACE(task->key);
      kinds.insert(task->TaskType);
      score += task->TaskScore;
      rate |= task->ShowRate;
      EXPECT_NE(task->Des, nullptr);
      EXPECT_FALSE(task->Icon.empty());
      EXPECT_GE(task->TaskCost, 0);
      EXPECT_GT(task->TaskScore, 0);
      EXPECT_GE(task->TaskGroup, 1);
      if (!task->TaskStory.empty()) {
        EXPECT_GE(GroupLength(task->TaskStory), 1);
      }
      if (effect_sequence.count(task->TaskType)) {
        EXPECT_TRUE(IsNumberList(task->ESFDelay, ",", 3)) << task->ESFDelay;
        EXPECT_FALSE(task->EffectName.empty());
        EXPECT_TRUE(IsNumberList(task->EffectPos, ",", 2)) << task->EffectPos;
        EXPECT_NE(task->Sound, nullptr);
      }
      switch (task->TaskType) {
        case EnumTaskType::ChangePlayer:
          EXPECT_NE(task->Player, nullptr);
          break;
        case EnumTaskType::CleanFace:
        case EnumTaskType::CleanBody:
        case EnumTaskType::WashFace:
          EXPECT_FALSE(task->DressUpList.empty());
          break;
        case EnumTaskType::DressUp:
        case EnumTaskType::MakeUp:
          // The assertion also protects index 0, which the loop uses as the slot that the other
          // items must share.
          ASSERT_GE(task->DressUpList.size(), 2u);
          for (const auto& item : task->DressUpList) {
            EXPECT_EQ(item->DressUpType, task->DressUpList[0]->DressUpType) << item->key;
          }
          break;
        case EnumTaskType::Decorate:
          ASSERT_GE(task->DecorateList.size(), 2u);
          for (const auto& item : task->DecorateList) {
            EXPECT_EQ(item->DecorateType, task->DecorateType) << item->key;
          }
          break;
        case EnumTaskType::CleanRoom:
        case EnumTaskType::CleanWall:
          EXPECT_FALSE(task->DecorateList.empty());
          // CleanWall is in effect_sequence, so its two-number position has been checked already.
          // Only CleanRoom is examined here: its effect is optional, and its position takes three
          // numbers.
          if (task->TaskType == EnumTaskType::CleanRoom && !task->EffectName.empty()) {
            EXPECT_TRUE(IsNumberList(task->EffectPos, ",", 3));
          }
          break;
        case EnumTaskType::DecorateFinish:
          EXPECT_FALSE(task->TaskStory.empty()) << "the room reveal ends only with its story";
          break;
        case EnumTaskType::FixRoom:
          EXPECT_NE(task->DecorateType, EnumDecorateType::None);
          break;
        case EnumTaskType::DressFinish:
          break;
        default:
          // Continue and kinds added later end up here, so a new kind needs its own case before
          // the chapter can use it.
          ADD_FAILURE() << "a task of kind " << EnumName(task->TaskType);
      }
    }
    // The switch accepts twelve kinds and fails the others, so twelve distinct values mean that
    // each accepted kind occurs at least once.
    EXPECT_EQ(kinds.size(), 12u) << "every task kind but Continue";
    EXPECT_GE(score, 100) << "at least one task gift";
    EXPECT_TRUE(rate);

    // The chapter's gold comes from the start stock, level rewards and task gifts.
    auto orchid = OrchidTemplate::Tem("Orchid01");
    // The first number of TaskReward counts once for each full 100 points of score. The division
    // is in whole numbers, so a score of 250 counts two gifts.
    int gold = orchid->OriginGoldNum +
               ConfigCells::ReadInt(SplitText(orchid->TaskReward, ",")[0]) * (score / 100);
    for (int n = 1; n <= 40; ++n) {
      for (const auto& entry : SplitText(LevelTemplate::Tem(n)->Reward, ",")) {
        auto parts = SplitText(entry, "_");
        // An entry joins an item and an amount with "_", and item 1 counts as gold: "1_50" adds
        // 50, while "2_3" adds nothing.
        if (parts.size() == 2 && parts[0] == "1") gold += ConfigCells::ReadInt(parts[1]);
      }
    }
    int cost = 0;
    for (const auto& task : story->TaskGroupList) cost += task->TaskCost;
    // Compares totals only and does not follow the order in which gold is earned and spent.
    // Raising a TaskCost or lowering a reward in these levels can break it.
    EXPECT_LE(cost, gold) << "the chapter costs more gold than forty levels pay";
  }
}

// Shared by clothes and decorations. Their slot and sprite columns have different names, so the
// caller passes those two, and the rest is read from item.
template <typename Item, typename Type>
void CheckMountedItem(const Item& item, Type type, const std::string& sprites) {
  SCOPED_TRACE(item.key);
  ASSERT_NE(type, Type::None);
  auto names = SplitText(sprites, ",");
  auto mounts = SplitText(item.MountPoint, ",");
  // Positions are split at "|" because each one contains commas. The three lists run in parallel:
  // two sprites need two mount points and a Pos such as "0,0,0|1,2,0".
  auto positions = SplitText(item.Pos, "|");
  EXPECT_EQ(names.size(), mounts.size());
  EXPECT_EQ(positions.size(), mounts.size());
  for (const auto& p : positions) EXPECT_TRUE(IsNumberList(p, ",", 3)) << p;
  for (const auto& m : mounts) {
    // A mount point belongs to the slot named before its first "_".
    EXPECT_EQ(m.substr(0, m.find('_')), EnumName(type)) << m;
  }
  EXPECT_GE(item.UnLockDrill, 0);
}

TEST_F(DataStoryTest, ClothesDecorationsCharactersAndRoomsFitTheirViews) {
  for (const std::string& tag : ConfigDataSet::AppTags()) {
    SCOPED_TRACE(tag);
    ConfigDataSet::Load(tag);
    for (const auto& [key, item] : DressUpTemplate::Dic()) {
      CheckMountedItem(*item, item->DressUpType, item->DressUpName);
      EXPECT_FALSE(item->Icon.empty()) << key;
      EXPECT_TRUE(IsNumberList(item->EffectPos, ",", 2)) << key;
      EXPECT_TRUE(IsNumberList(item->EffectEndPos, ",", 2)) << key;
      if (!item->DressMutex.empty()) {
        for (const auto& name : SplitText(item->DressMutex, ",")) {
          // DressMutex lists slot names, not item keys, so each entry must be spelled like an
          // EnumDressUpType value.
          EXPECT_TRUE(EnumFromName<EnumDressUpType>(name).has_value()) << key << ": " << name;
        }
      }
    }
    for (const auto& [key, item] : DecorateTemplate::Dic()) {
      CheckMountedItem(*item, item->DecorateType, item->DecorateName);
    }
    for (const char* npc_key : {"Player01001", "Player01002"}) {
      auto npc = NpcTemplate::Tem(npc_key);
      ASSERT_NE(npc, nullptr) << npc_key;
      std::set<EnumDressUpType> slots;
      for (const auto& item : npc->NPCWearList) {
        ASSERT_NE(item, nullptr) << npc_key;
        EXPECT_TRUE(slots.insert(item->DressUpType).second) << npc_key << ": two items in a slot";
      }
      EXPECT_FALSE(slots.empty());
    }
    for (const char* room_key : {"Room01001", "Room01002"}) {
      SCOPED_TRACE(room_key);
      auto room = RoomTemplate::Tem(room_key);
      ASSERT_NE(room, nullptr);
      for (const auto* list : {&room->RoomDecorateList, &room->RoomBeforeChangeDecorateList}) {
        // The set starts empty for each list, so a slot may appear in both lists but not twice
        // within one.
        std::set<EnumDecorateType> slots;
        ASSERT_FALSE(list->empty());
        for (const auto& d : *list) {
          ASSERT_NE(d, nullptr);
          EXPECT_TRUE(slots.insert(d->DecorateType).second) << d->key << ": two in a slot";
        }
      }
      for (const auto& name : SplitText(room->RoomChangeOrder, ",")) {
        EXPECT_TRUE(EnumFromName<EnumDecorateType>(name).has_value()) << name;
      }
    }
    // The opening story animates the living room's light, which its row must show.
    bool has_light = false;
    // Room01001 needs no null check here, because the loop above has already asserted it for this
    // tag.
    for (const auto& d : RoomTemplate::Tem("Room01001")->RoomDecorateList) {
      has_light |= d->DecorateType == EnumDecorateType::Light;
    }
    EXPECT_TRUE(has_light);
  }
}

}  // namespace
