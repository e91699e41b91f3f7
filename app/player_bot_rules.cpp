#include "app/player_bot_rules.h"

#include <initializer_list>
#include <tuple>

#include "host/random.h"

namespace {

using Buttons = std::vector<ScreenButton>;

constexpr int kBoardPatience = 20;  // looks at a board without a row to take

const ScreenButton* Named(const Buttons& buttons, std::initializer_list<const char*> names,
                          const char* under = nullptr) {
  for (const char* name : names)
    for (const auto& b : buttons)
      if (b.name == name && (!under || b.Under(under))) return &b;
  return nullptr;
}

const ScreenButton* Pick(const std::vector<const ScreenButton*>& among, host::Random& random) {
  if (among.empty()) return nullptr;
  return among[static_cast<std::size_t>(random.Range(0, static_cast<int>(among.size())))];
}

std::vector<const ScreenButton*> AllUnder(const Buttons& buttons, const char* ancestor,
                                          const char* name = nullptr) {
  std::vector<const ScreenButton*> found;
  for (const auto& b : buttons)
    if (b.Under(ancestor) && (!name || b.name == name)) found.push_back(&b);
  return found;
}

}  // namespace

bool BotRules::BusyAtHome(const Buttons& buttons) const {
  for (const auto& b : buttons)
    if (!b.Under("UIHomeLayer") || b.Under("TalkPoint") || b.Under("PointChooiceDecorate") ||
        b.Under("PointChooiceMakeup"))
      return true;
  return false;
}

const ScreenButton* BotRules::Choose(const Buttons& buttons, const std::string& scene,
                                     host::Random& random) {
  // The story: an answer by a seeded pick, else whatever moves it on.
  if (auto* a = Pick(AllUnder(buttons, "ChooseList", "ChooseModel"), random)) return a;
  if (auto* b = Named(buttons, {"Button_Bubble", "Button_NextAction", "ButtonHelp"})) return b;
  if (auto* b = Named(buttons, {"Button_Click"}, "TelephoneAppear")) return b;

  // The guide: its mask lets only its target through.
  for (const auto& b : buttons)
    if (b.Under("GuideMaskPoint")) return &b;

  // The task screens: a seeded pick of the offered items, then Confirm.
  for (auto [list, item, confirm] :
       {std::tuple{"PointChooiceDecorate", "DecorateIconButton", "ChooiceDecorateConfirm"},
        std::tuple{"PointChooiceMakeup", "MakeupButton", "ChooiceMakeupConfirm"}}) {
    auto items = AllUnder(buttons, list, item);
    auto confirmButton = AllUnder(buttons, list, confirm);
    if (!picked_ && !items.empty()) {
      picked_ = true;
      return Pick(items, random);
    }
    if (!confirmButton.empty()) {
      picked_ = false;
      return confirmButton.front();
    }
  }
  // Unlock popups: by video where the run has ads, else by crystals, else
  // closed (a video that cannot show leaves the free button doing nothing).
  // A buy without the crystals opens the free-crystal offer: that is closed,
  // and so are unlock popups until a level or a task has been played.
  if (auto* b = Named(buttons, {"ButtonClose"}, "UIGetRes")) {
    tooFewCrystals_ = true;
    return b;
  }
  for (const char* unlock : {"UIDecorateUnlock", "UIDressUpUnlock"}) {
    if (tooFewCrystals_) {
      if (auto* b = Named(buttons, {"ButtonClose"}, unlock)) return b;
    }
    if (auto* b = Named(buttons, {"ButtonAd", "ButtonFree", "ButtonBuy", "ButtonClose"}, unlock))
      return b;
  }
  // Rewards: the gift box and its claim.
  if (auto* b = Named(buttons, {"GiftIcon", "Button"}, "UIGift")) return b;
  if (auto* b = Named(buttons, {"ButtonClose"}, "UITaskReward")) return b;
  // Not enough gold for the task: play a level for it.
  if (auto* b = Named(buttons, {"ButtonFree"}, "UITaskNoRes")) {
    boardTries_ = 0;
    return b;
  }
  // The task board: the first open task, else closed.
  if (!AllUnder(buttons, "UITaskBoard").empty()) {
    if (boardTries_ > 0) {
      for (const auto* b : AllUnder(buttons, "UITaskBoard", "Button"))
        if (b->Under("TaskGroup")) {
          --boardTries_;
          boardLooks_ = 0;
          return b;
        }
      // The rows may still be coming in (a guide turns them on after a moment).
      if (++boardLooks_ < kBoardPatience) return nullptr;
    }
    boardTries_ = 0;
    boardLooks_ = 0;
    if (auto* b = Named(buttons, {"ButtonClose"}, "UITaskBoard")) return b;
  }
  // Offers that open by themselves: a free one taken, else closed.
  for (const char* offer : {"UITurnTable", "UIDiscountShop", "UIRate", "MoreGame"})
    if (auto* b = Named(buttons, {"ButtonFree", "ButtonClose", "ButtonRefuse"}, offer)) return b;
  // Level results: the way on, the continue and the retry.
  if (auto* b = Named(buttons, {"ButtonClose"}, "UIGetBoom")) return b;
  {
    std::vector<const ScreenButton*> ways;
    for (auto* w : AllUnder(buttons, "UIWin"))
      if (w->name == "ButtonReturn" || w->name == "NextLevel") ways.push_back(w);
    if (auto* way = Pick(ways, random)) return way;
  }
  if (auto* b = Named(buttons, {"ButtonClose"}, "UIWin")) return b;
  if (auto* b =
          Named(buttons, {"ButtonPlay", "ButtonAd", "ButtonGiveUp", "ButtonClose"}, "UIRevive"))
    return b;
  if (auto* b = Named(buttons, {"ButtonPlay", "ButtonClose"}, "UILoseLife")) return b;
  if (auto* b = Named(buttons, {"ButtonPlay", "ButtonClose"}, "UILose")) return b;
  if (auto* b = Named(buttons, {"ButtonFree", "ButtonAd", "ButtonClose"}, "UILife")) return b;
  // The pre-level popup.
  if (auto* b = Named(buttons, {"ButtonPlay"}, "UIGame")) return b;
  // The home at rest: the task board first, then a level.
  if (scene == "StoreScene") {
    if (boardTries_ > 0)
      if (auto* b = Named(buttons, {"TaskButton"})) return b;
    if (auto* b = Named(buttons, {"GameButton"})) return b;
  }
  return nullptr;
}
