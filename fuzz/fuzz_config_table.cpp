// Config tables: the cell and record splitting and every column kind, on
// each of the seventeen tables (the first byte picks it, in load order),
// among the other tables of a channel (the second byte picks it), so that
// references into them resolve as in that channel's build.
#include <array>
#include <map>
#include <string>
#include <utility>

#include "core/config/config_manager.h"
#include "core/config/decorate_template.h"
#include "core/config/difference_template.h"
#include "core/config/discount_shop_template.h"
#include "core/config/dress_up_template.h"
#include "core/config/level_template.h"
#include "core/config/main_template.h"
#include "core/config/message_template.h"
#include "core/config/npc_template.h"
#include "core/config/orchid_template.h"
#include "core/config/room_template.h"
#include "core/config/sound_template.h"
#include "core/config/story_template.h"
#include "core/config/string_template.h"
#include "core/config/talk_action_template.h"
#include "core/config/task_template.h"
#include "core/config/tool_shop_template.h"
#include "core/config/turn_table_template.h"
#include "fuzz/fuzz_support.h"
#include "host/engine.h"

namespace {

struct Table {
  void (*parse)(std::string text);
  void (*restore)(std::string text);
};

template <class T>
Table Of() {
  return {[](std::string text) {
            T::SetSerializeCsv(std::move(text));
            try {
              for (const auto& entry : T::Dic()) (void)entry;
              (void)T::MissingReferences();
            } catch (const ConfigError&) {
              // A short record or a repeated key: the error the loader reports.
            }
          },
          [](std::string text) { T::SetSerializeCsv(std::move(text)); }};
}

// Load order (ConfigManager::TableNames).
const std::array<Table, 17> kTables = {
    Of<DecorateTemplate>(), Of<DifferenceTemplate>(), Of<DiscountShopTemplate>(),
    Of<DressUpTemplate>(),  Of<LevelTemplate>(),      Of<MainTemplate>(),
    Of<MessageTemplate>(),  Of<NpcTemplate>(),        Of<OrchidTemplate>(),
    Of<RoomTemplate>(),     Of<SoundTemplate>(),      Of<StoryTemplate>(),
    Of<StringTemplate>(),   Of<TalkActionTemplate>(), Of<TaskTemplate>(),
    Of<ToolShopTemplate>(), Of<TurnTableTemplate>(),
};

// No channel, then every channel tag.
constexpr std::array<const char*, 12> kChannels = {"",    "mi",   "mmy",  "233",  "vivo",  "oppo",
                                                   "mao", "hykb", "4399", "guan", "vqmmy", "vq233"};

// The committed text of a table for a channel (read once).
const std::string& Committed(std::size_t table, const std::string& channel) {
  static std::map<std::pair<std::size_t, std::string>, std::string> texts;
  auto [it, added] = texts.try_emplace({table, channel});
  if (added) {
    const std::string name(ConfigManager::TableNames()[table]);
    it->second =
        ConfigManager::GetConfigText(ConfigManager::ResourceName(name, channel, "english"));
  }
  return it->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static host::Engine engine;  // the run the tables belong to, one for every input
  static std::string loaded = "-";
  if (size < 2) return 0;
  const std::size_t table = data[0] % kTables.size();
  const std::string channel = kChannels[data[1] % kChannels.size()];
  if (channel != loaded) {
    ConfigManager::Reset(channel);  // the channel's texts for every table
    loaded = channel;
  }
  kTables[table].parse(fuzz::Text(data + 2, size - 2));
  kTables[table].restore(Committed(table, channel));
  return 0;
}
