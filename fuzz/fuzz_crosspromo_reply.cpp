// The cross-promotion server's replies as the client reads them: the first
// byte picks the launch reply, an ad reply or the stored buffer (which holds
// ad objects as the server sent them). Whatever was accepted must write back
// as printable ASCII JSON that reads back the same, and every cached file of
// an accepted ad must lie in the cache folder.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "crosspromo/ad_reader.h"
#include "crosspromo/more_game_group.h"
#include "crosspromo/more_game_manager.h"
#include "fuzz/fuzz_support.h"
#include "host/engine.h"
#include "host/prefs.h"

namespace {

void CheckAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7e) std::abort();
}

void CheckInCache(const FileRes& file, const std::filesystem::path& folder) {
  if (std::filesystem::path(file.diskPath).parent_path() != folder) std::abort();
}

void CheckSite(const MoreGameGroup& site, const std::filesystem::path& folder) {
  const MoreGameMaterial& m = site.material();
  for (const auto& image : m.images) CheckInCache(image, folder);
  for (const auto* file : {&m.video, &m.icon, &m.endingBackground})
    if (*file) CheckInCache(**file, folder);
  if (site.state() == MoreGameState::Completed || site.state() == MoreGameState::Processing) {
    const std::string text = protocol_json::Compact(site.data());
    CheckAscii(text);
    if (host::Json::parse(text) != site.data()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  const int kind = data[0] % 3;
  const std::string text = fuzz::Text(data + 1, size - 1);
  host::Engine engine(host::EngineOptions{fuzz::Scratch() / "data"});
  auto* client = MoreGameManager::Instance();
  const auto folder = client->moreGamePath();
  switch (kind) {
    case 0:
      client->ReadLaunchReply(text);
      for (const auto& [name, site] : client->adGroups())
        if (!site || site->state() != MoreGameState::Waiting) std::abort();
      break;
    case 1: {
      auto* site = client->gameObject()->AddComponent<MoreGameGroup>();
      site->Init("site");
      site->ReadAdReply(text);
      CheckSite(*site, folder);
      break;
    }
    default: {
      engine.prefs().SetString(client->bufferKey(), text);
      client->Setup("key", "{}", nullptr, nullptr, nullptr, nullptr);
      for (const auto& [name, site] : client->adGroups()) CheckSite(*site, folder);
      client->UpdateBuffer();
      const std::string stored = engine.prefs().GetString(client->bufferKey());
      CheckAscii(stored);
      if (!stored.empty() && !host::Json::parse(stored).is_object()) std::abort();
      break;
    }
  }
  return 0;
}
