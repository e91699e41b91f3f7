// The lists and numbers the save data keeps as text.
#include "core/save/save_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string text = fuzz::Text(data, size);
  auto parts = SaveStore::SplitList(text);
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!SaveStore::ListHas(text, parts[i])) std::abort();
    joined = i == 0 ? parts[i] : joined + "," + parts[i];
  }
  if (joined != text) std::abort();  // splitting keeps every entry
  if (!SaveStore::ListHas(SaveStore::Appended(text, "x"), "x")) std::abort();
  if (auto n = SaveStore::ParseInteger(text)) {
    if (SaveStore::ParseInteger(std::to_string(*n)) != n) std::abort();
  }
  return 0;
}
