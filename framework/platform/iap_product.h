#pragma once
// One row of the in-app product table: the member name is the product
// identifier, the member value an object with the optional members "price",
// "title", "description" and "consumable".
#include <string>

#include <nlohmann/json_fwd.hpp>

class IapProduct {
 public:
  IapProduct() = default;
  // Rows that break the table's rules (a price without a number, a
  // "consumable" that is not true or false) are logged and read as far as
  // they go.
  IapProduct(const std::string& key, const nlohmann::ordered_json& json);

  const std::string& productId() const { return mProductId; }
  const std::string& description() const { return mDescription; }
  const std::string& price() const { return mPrice; }
  const std::string& title() const { return mTitle; }
  float priceAmount() const { return mPriceAmount; }
  bool consumable() const { return mConsumable; }
  const std::string& originalJson() const { return mOriginalJson; }

  // The price without its number, such as "¥" or "$".
  std::string currencySymbol;

 private:
  std::string mProductId;
  std::string mDescription;
  std::string mPrice;
  std::string mTitle;
  float mPriceAmount = 0;
  bool mConsumable = false;
  std::string mOriginalJson;
};
