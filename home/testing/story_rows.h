#pragma once
// Talk-action rows for the story tests (header only): a row is its key and
// the cells it sets by column name; every other cell holds its column's
// empty value.
#include <map>
#include <string>
#include <vector>

#include "core/config/talk_action_template.h"

namespace home_testing {

struct TalkRow {
  std::string key;
  std::map<std::string, std::string> cells;
};

inline std::string TalkTable(const std::vector<TalkRow>& rows) {
  static const std::pair<const char*, const char*> kColumns[] = {
      {"Delay", "0"},
      {"EnumActionType", "0"},
      {"TalkType", "0"},
      {"TalkViewPath", ""},
      {"TalkFramePath", ""},
      {"TalkSide", ""},
      {"TalkTitle", ""},
      {"TalkInfo", ""},
      {"NPCPicPath", ""},
      {"TalkButtonInfo", ""},
      {"TalkChooseSymbol", "False"},
      {"BGPath", ""},
      {"Room", ""},
      {"Player", ""},
      {"IsShowBg", "False"},
      {"IsPlayerShow", "False"},
      {"ChangeDressUp", ""},
      {"Sound", ""},
      {"EffectPath", ""},
      {"EffectPos", ""},
      {"EffectDelay", "0"},
      {"AnimationName", ""},
      {"DecorateType", "None"},
      {"IsBGHide", "False"},
      {"CGTemplateName", ""},
      {"JumpNextStory", ""},
  };
  std::string text;
  for (const auto& row : rows) {
    if (!text.empty()) text += "%-%\n";
    text += row.key;
    for (const auto& [column, empty] : kColumns) {
      auto cell = row.cells.find(column);
      text += "%^%";
      text += cell == row.cells.end() ? empty : cell->second;
    }
  }
  return text;
}

// Replaces the running talk-action table with these rows.
inline void UseTalkRows(const std::vector<TalkRow>& rows) {
  TalkActionTemplate::SetSerializeCsv(TalkTable(rows));
}

// A row of kind (EnumTalkAction value) with a delay and more cells.
inline TalkRow Kind(const std::string& key, int kind, float delay = 0,
                    std::map<std::string, std::string> cells = {}) {
  cells["EnumActionType"] = std::to_string(kind);
  cells["Delay"] = std::to_string(delay);
  return {key, std::move(cells)};
}

}  // namespace home_testing
