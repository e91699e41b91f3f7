// In-app purchases of the platform facade: the product table, and the buy,
// restore and consume flows against the native side.
#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "framework/archive.h"
#include "framework/platform/nubo_application.h"
#include "framework/platform/waitting_dialog.h"
#include "host/log.h"
#include "host/outside_json.h"
#include "host/text_resource.h"

namespace {

// An app tag names a resource only when it is a plain name, so that no tag
// from the native side or the preferences can point the table elsewhere.
bool IsPlainName(const std::string& tag) {
  // "shop_cn-1.2" passes. "../shop" fails on its leading dot and "a/b" on the slash, so the name
  // cannot leave the Iap folder.
  if (tag.empty() || tag.front() == '.') return false;
  // Taken as unsigned char because std::isalnum is undefined for negative values, which a plain
  // char can hold for bytes above 127.
  return std::all_of(tag.begin(), tag.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
  });
}

// The purchased flag of a product lies under a key of its own form, so that
// no reply can name another setting or the save data.
std::string PurchasedKey(const std::string& productIdentifier) {
  // For "coins" the key is "IapPurchased/coins", so a product that happens to be named like a
  // setting still cannot touch it.
  return "IapPurchased/" + productIdentifier;
}

}  // namespace

// Loads the table on first use and returns the same object from then on. The table named by the
// app tag is tried first, then the default one.
const host::Json& NuboApplication::iapProductData() {
  if (mIapProductData) return *mIapProductData;
  const std::string tag = appTag();
  std::optional<std::string> text;
  if (IsPlainName(tag)) {
    text = host::TryLoadText("Iap/" + tag);
  } else if (!tag.empty()) {
    host::Log::Warning("app tag is not a plain name; using the default product table");
  }
  if (!text) text = host::TryLoadText("Iap/default");
  // The empty object is stored before parsing, so a missing or broken table leaves an empty one in
  // place. Later calls return it without loading again.
  mIapProductData = std::make_unique<host::Json>(host::Json::object());
  if (!text) {
    host::Log::Info("Iap配置不存在!!! 若需使用可点击 (NuboTools/生成Iap配置模板) 生成iap配置模板");
    return *mIapProductData;
  }
  try {
    auto table = host::Json::parse(*text);
    if (table.is_object()) {
      *mIapProductData = std::move(table);
    } else {
      host::Log::Error("product table is not a JSON object");
    }
  } catch (const std::exception& e) {
    host::Log::Error(std::string("product table is not valid JSON: ") + e.what());
  }
  return *mIapProductData;
}

void NuboApplication::EnsureIapRows() {
  // Rows are derived from the JSON table and rebuilt only after an update marks them dirty. The
  // list and the map are refilled together so that they agree.
  if (!mIapProdcutDataDirty) return;
  mIapProdcuts.clear();
  mIapProdcutsMap.clear();
  for (const auto& [key, value] : iapProductData().items()) {
    IapProduct row(key, value);
    mIapProdcuts.push_back(row);
    mIapProdcutsMap[key] = row;
  }
  mIapProdcutDataDirty = false;
}

// The reference stays tied to the member: the first call after a product update refills it, which
// invalidates iterators and row references taken earlier.
const std::vector<IapProduct>& NuboApplication::iapProdcuts() {
  EnsureIapRows();
  return mIapProdcuts;
}

const std::map<std::string, IapProduct>& NuboApplication::iapProdcutsMap() {
  EnsureIapRows();
  return mIapProdcutsMap;
}

void NuboApplication::SyncNetIapProducts() {
  EnsureIapRows();
  std::vector<std::string> ids;
  for (const auto& row : mIapProdcuts) ids.push_back(row.productId());
  std::string text = NativeParamList(ids);
  // With no products the text is empty and the native side is not asked.
  if (!text.empty()) CallNative_SyncNetIapProducts(text);
}

// Looks up by the table key, then buys under the row's productId(). An unknown key is logged, and
// the callback is not called.
void NuboApplication::IapBuy(const std::string& productIdentifier, EventIapBuy callback) {
  EnsureIapRows();
  auto it = mIapProdcutsMap.find(productIdentifier);
  if (it == mIapProdcutsMap.end()) {
    host::Log::Error("IapBuy: no product " + productIdentifier + " in the product table");
    return;
  }
  // A copy, so the values stay valid even if the map is rebuilt while the purchase is being
  // started.
  const IapProduct row = it->second;
  IapBuy(row.productId(), row.title(), row.priceAmount(), row.consumable(), std::move(callback));
}

void NuboApplication::IapBuy(const std::string& productId, const std::string& title,
                             float priceAmount, bool consumable, EventIapBuy callback) {
  // Leaves before the dialog is shown, so no dialog waits for a reply that will not come. The
  // callback is not called.
  if (!CanIapByRemote) return;
  WaittingDialog::Show();
  // The purchase replies name no product, so callback_completeTransaction and
  // callback_failedTransaction take it from here. It must be set before the native call.
  LastIapProductIdentifier = productId;
  _purchasedCallback = std::move(callback);
  onIapPurchased.Unsubscribe(purchaseSubscription_);
  purchaseSubscription_ = onIapPurchased.Subscribe(
      [this](bool result, const std::string& id, const std::string& orderId) {
        IapPurchaseHandler(result, id, orderId);
      });
  CallNative_IapBuy(productId, title, priceAmount, consumable);
}

void NuboApplication::IapPurchaseHandler(bool result, const std::string& productId,
                                         const std::string& orderId) {
  // The subscription and the callback are cleared before the callback runs, so a purchase started
  // inside it keeps the ones it has just stored.
  onIapPurchased.Unsubscribe(purchaseSubscription_);
  purchaseSubscription_ = 0;
  auto callback = std::exchange(_purchasedCallback, nullptr);
  if (callback) callback(result, productId, orderId);
  WaittingDialog::Hide();
}

void NuboApplication::IapRestore(EventIapRestore callback) {
  if (!CanIapByRemote) return;
  WaittingDialog::Show();
  // Emptied so that ids reported after an earlier restore do not turn up in this result.
  _restoreIds.clear();
  _restoreOrderIds.clear();
  _restoreCallback = std::move(callback);
  onIapRestored.Unsubscribe(restoredSubscription_);
  restoredSubscription_ =
      onIapRestored.Subscribe([this](const std::string& id, const std::string& orderId) {
        IapRestoredHandler(id, orderId);
      });
  onIapRestoreFailed.Unsubscribe(restoreFailedSubscription_);
  restoreFailedSubscription_ = onIapRestoreFailed.Subscribe([this] { IapRestoreFailedHandler(); });
  onIapRestoreFinished.Unsubscribe(restoreFinishedSubscription_);
  restoreFinishedSubscription_ =
      onIapRestoreFinished.Subscribe([this] { IapRestoreFinishedHandler(); });
  // All three listeners are in place first, so a reply given during this call is not lost.
  CallNative_IapRestore();
}

void NuboApplication::IapRestoredHandler(const std::string& id, const std::string& orderId) {
  // The two lists grow in step: entry i of one belongs to entry i of the other, even when the
  // order id is empty.
  _restoreIds.push_back(id);
  _restoreOrderIds.push_back(orderId);
}

// Ends like a finished restore but with empty lists, so the caller cannot tell a failure from
// nothing to restore. Purchased flags saved for products already reported stay set.
void NuboApplication::IapRestoreFailedHandler() {
  _restoreIds.clear();
  _restoreOrderIds.clear();
  IapRestoreFinishedHandler();
}

void NuboApplication::IapRestoreFinishedHandler() {
  onIapRestored.Unsubscribe(restoredSubscription_);
  onIapRestoreFailed.Unsubscribe(restoreFailedSubscription_);
  onIapRestoreFinished.Unsubscribe(restoreFinishedSubscription_);
  restoredSubscription_ = restoreFailedSubscription_ = restoreFinishedSubscription_ = 0;
  auto callback = std::exchange(_restoreCallback, nullptr);
  // The results move into locals, so a restore begun inside the callback can clear the members
  // without changing the lists being passed.
  auto ids = std::exchange(_restoreIds, {});
  auto orderIds = std::exchange(_restoreOrderIds, {});
  if (callback) callback(ids, orderIds);
  WaittingDialog::Hide();
}

void NuboApplication::IapConsume(const std::string& orderId, BoolCallback callback) {
  _consumeResultCallback = std::move(callback);
  onConsumeResult.Unsubscribe(consumeSubscription_);
  // Subscribed before the request goes out, after dropping any earlier listener, so one result
  // runs the handler once.
  consumeSubscription_ =
      onConsumeResult.Subscribe([this](bool result) { IapConsumeHandler(result); });
  CallNative_IapConsume(orderId);
}

void NuboApplication::IapConsumeHandler(bool result) {
  onConsumeResult.Unsubscribe(consumeSubscription_);
  consumeSubscription_ = 0;
  auto callback = std::exchange(_consumeResultCallback, nullptr);
  if (callback) callback(result);
}

bool NuboApplication::IapHasPurchased(const std::string& productIdentifier) const {
  // Older builds kept the flag under the bare identifier.
  return Archive::GetBool(PurchasedKey(productIdentifier), false) ||
         Archive::GetBool(productIdentifier, false);
}

// --- Purchase replies ------------------------------------------------------------

void NuboApplication::callback_completeTransaction(const std::string& receipt) {
  host::Log::Info("NAV-callback_completeTransaction: [" + LastIapProductIdentifier + "] " +
                  receipt);
  // A reply with no purchase asked for has no product to credit.
  if (LastIapProductIdentifier.empty()) {
    host::Log::Warning("purchase reply without a purchase in progress: " + receipt);
  } else {
    // Saved before the event is raised, so a listener that calls IapHasPurchased with this
    // identifier already gets true, and the purchase is on record before the game reacts.
    Archive::SetBool(PurchasedKey(LastIapProductIdentifier), true);
    Archive::Save();
  }
  onIapPurchased.Raise(true, LastIapProductIdentifier, receipt);
}

void NuboApplication::callback_failedTransaction(const std::string&) {
  host::Log::Info("NAV-callback_failedTransaction");
  // Nothing is recorded. The empty order id goes with the false result.
  onIapPurchased.Raise(false, LastIapProductIdentifier, "");
}

void NuboApplication::callback_restoreTransaction(const std::string& argument) {
  host::Log::Info("NAV-callback_restoreTransaction:" + argument);
  auto parts = SplitNativeParams(argument);
  if (parts[0].empty()) {
    host::Log::Warning("restore reply without a product identifier dropped: " + argument);
    return;
  }
  // A store that sends no order identifier still restored the product: it is
  // recorded and reported with an empty order identifier.
  std::string orderId;
  if (parts.size() < 2) {
    host::Log::Warning("restore reply without an order identifier: " + argument);
  } else {
    orderId = parts[1];
  }
  // Only products of the table are restored; anything else the reply names
  // is not this game's and changes nothing.
  if (!iapProdcutsMap().count(parts[0])) {
    host::Log::Warning("restore reply for a product not in the product table dropped: " + parts[0]);
    return;
  }
  // Flag first, event second, as for a purchase. The flag is saved even when no IapRestore is
  // waiting for the reply.
  Archive::SetBool(PurchasedKey(parts[0]), true);
  Archive::Save();
  onIapRestored.Raise(parts[0], orderId);
}

void NuboApplication::callback_restoreFinished(const std::string&) {
  host::Log::Info("NAV-callback_restoreFinished");
  onIapRestoreFinished.Raise();
}

void NuboApplication::callback_restoreFailed(const std::string&) {
  host::Log::Info("NAV-callback_restoreFailed");
  onIapRestoreFailed.Raise();
}

void NuboApplication::callback_updateProductIdentifiers(const std::string& json) {
  host::Log::Info("NAV-callback_updateProductIdentifiers =>" + json);
  host::Json update;
  try {
    update = host::ParseOutsideJson(json);
  } catch (const std::exception& e) {
    host::Log::Warning(std::string("product update is not valid JSON, dropped: ") + e.what());
    return;
  }
  if (!update.is_object()) {
    host::Log::Warning("product update is not a JSON object, dropped");
    return;
  }
  // Called for its side effect: it loads the table if needed, so mIapProductData is not null
  // below.
  iapProductData();
  for (auto& [id, details] : update.items()) {
    auto row = mIapProductData->find(id);
    // An update can change known products but not add new ones.
    if (row == mIapProductData->end() || !details.is_object()) continue;
    if (!row->is_object()) *row = host::Json::object();
    // Merges member by member. If a row has title "A" and price 1 and the update gives price 2,
    // the title stays and the price becomes 2.
    for (auto& [member, value] : details.items()) (*row)[member] = value;
  }
  // Set before the event, so a listener that reads iapProdcuts() gets rows built from the new
  // values.
  mIapProdcutDataDirty = true;
  onIapProductUpdated.Raise();
}

void NuboApplication::callback_consumeFinished(const std::string&) {
  host::Log::Info("NAV-callback_consumeFinished");
  // Ends at IapConsumeHandler if IapConsume has subscribed it. The purchased flag is left as it
  // is.
  onConsumeResult.Raise(true);
}

void NuboApplication::callback_consumeFailed(const std::string&) {
  host::Log::Info("NAV-callback_consumeFailed");
  onConsumeResult.Raise(false);
}
