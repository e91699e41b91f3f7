/*
 * Turns one member of the product table into an IapProduct. The constructor keeps the whole row as
 * JSON text, then reads its members one after another; a missing member leaves its default, and a
 * bad one is logged while the rest is still read.
 */
#include "framework/platform/iap_product.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "host/ascii.h"
#include "host/log.h"

namespace {

// A member's text: strings as they are, anything else as JSON text.
std::string MemberText(const nlohmann::ordered_json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

void ReplaceAll(std::string& text, const std::string& part) {
  // An empty part would match at every position and erase nothing, so the loop would not end.
  if (part.empty()) return;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

}  // namespace

IapProduct::IapProduct(const std::string& key, const nlohmann::ordered_json& json)
    : mProductId(key), mOriginalJson(json.dump()) {
  // Such a row keeps its identifier and JSON text and has defaults elsewhere.
  if (!json.is_object()) {
    host::Log::Error("product " + key + " in the product table is not an object");
    return;
  }
  if (auto it = json.find("price"); it != json.end()) {
    mPrice = MemberText(*it);
    std::string number;
    for (char c : mPrice)
      if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') number += c;
    const char* end = number.data() + number.size();
    auto [stop, ec] = std::from_chars(number.data(), end, mPriceAmount);
    // from_chars stops at the first character it cannot use: for "1.2.3" it reads 1.2 and leaves
    // ".3", so the amount goes back to 0.
    if (number.empty() || ec != std::errc() || stop != end) {
      host::Log::Error("price of product " + key + " holds no number: " + mPrice);
      mPriceAmount = 0;
    }
    currencySymbol = mPrice;
    ReplaceAll(currencySymbol, number);
  }
  if (auto it = json.find("title"); it != json.end()) mTitle = MemberText(*it);
  if (auto it = json.find("description"); it != json.end()) mDescription = MemberText(*it);
  if (auto it = json.find("consumable"); it != json.end()) {
    if (it->is_boolean()) {
      mConsumable = it->get<bool>();
    } else {
      auto text = host::AsciiLower(MemberText(*it));
      if (text == "true" || text == "false") {
        mConsumable = text == "true";
      } else {
        host::Log::Error("\"consumable\" of product " + key + " is neither true nor false");
      }
    }
  }
}
