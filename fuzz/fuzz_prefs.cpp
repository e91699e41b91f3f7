// The preference file and the save data read from it: whatever the file
// holds, the store loads, the save data reads every key without failing,
// and what the store writes back it reads again.
#include <cstdlib>

#include "core/save/save_store.h"
#include "fuzz/fuzz_support.h"
#include "host/engine.h"
#include "host/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  {
    const auto options = fuzz::FreshSaveFolder("prefs", data, size);
    const auto& dir = options.dataDir;
    host::Engine engine(options);
    std::vector<std::string> bases;
    for (const auto& [key, value] : engine.prefs().values())
      if (key.ends_with(SaveStore::kVersionSuffix))
        bases.push_back(key.substr(0, key.size() - SaveStore::kVersionSuffix.size()));
    for (const auto& base : bases) {
      SaveStore::GetInt(base, 1, SaveStore::OnMissing::Keep);
      SaveStore::GetTime(base);
      SaveStore::GetText(base, "", SaveStore::OnMissing::Write);
      SaveStore::GetInt(base, 1, SaveStore::OnMissing::Write);
    }
    engine.prefs().SetString("fuzz", fuzz::Text(data, size));
    if (!engine.prefs().Save()) std::abort();  // the folder is writable: a save must succeed
    auto written = engine.prefs().values();
    host::Prefs again(dir / "prefs.json");
    if (again.values() != written) std::abort();  // what was written reads back the same
  }
  return 0;
}
