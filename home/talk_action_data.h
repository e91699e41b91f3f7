#pragma once
// The head of the story queue as last read: its kind and its row (a shared,
// read-only row of the talk-action table).
#include "core/config/config_table.h"
#include "core/config/enum_talk_action.h"
#include "core/config/talk_action_template.h"

class TalkActionData {
 public:
  EnumTalkAction ActionType = static_cast<EnumTalkAction>(0);
  ConfigRef<TalkActionTemplate> TalkTemplate;
};
