// Replies of the native side: "#%#"-joined parameter lists, and the JSON of
// product rows it sends back.
#include <nlohmann/json.hpp>

#include "framework/platform/iap_product.h"
#include "framework/platform/native_value.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string text = fuzz::Text(data, size);
  auto parts = SplitNativeParams(text);
  if (parts.empty()) std::abort();  // even empty text is one part
  NativeParamList(parts);
  auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!json.is_discarded() && json.is_object()) {
    for (const auto& [key, value] : json.items()) {
      IapProduct row(key, value);
      (void)row.priceAmount();
    }
  }
  return 0;
}
