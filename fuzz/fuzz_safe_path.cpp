// Paths from outside (resource names, file names in replies): what is let
// through lies inside the base folder and holds no NUL byte.
#include "fuzz/fuzz_support.h"
#include "host/safe_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string text = fuzz::Text(data, size);
  const std::filesystem::path base = "/data/game";
  if (auto inside = host::ResolveInside(base, text)) {
    auto back = inside->lexically_relative(base);
    if (back.empty() || *back.begin() == ".." || inside->is_relative()) std::abort();
    if (inside->string().find('\0') != std::string::npos) std::abort();
  }
  return 0;
}
