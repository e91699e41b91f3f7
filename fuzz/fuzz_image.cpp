// Image files (PNG, JPEG) as the asset reader decodes them.
#include "fuzz/fuzz_support.h"
#include "host/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string error;
  if (auto bitmap = host::image::Decode({data, size}, &error)) {
    const auto pixels = static_cast<std::size_t>(bitmap->width) * bitmap->height * 4;
    if (bitmap->width <= 0 || bitmap->height <= 0 || bitmap->rgba.size() != pixels) std::abort();
  }
  return 0;
}
