// Level files of the puzzle.
#include "fuzz/fuzz_support.h"
#include "puzzle/level/triple_town_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string error;
  auto level = TripleTownData::Parse(fuzz::Text(data, size), error);
  if (!level && error.empty()) std::abort();  // a refusal says why
  return 0;
}
