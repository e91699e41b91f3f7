// The --script command language.
#include "app/script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto parsed = ParseScript(fuzz::Text(data, size));
  // A failed parse has to carry an error text; one without it aborts, which the fuzzer reports as
  // a crash.
  if (!parsed.ok() && parsed.error.empty()) std::abort();
  std::vector<std::string> words;
  SplitScriptWords(fuzz::Text(data, size), words);
  return 0;
}
