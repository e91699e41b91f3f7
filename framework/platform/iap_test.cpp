// The product table and the buy, restore and consume flows of the facade.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/archive.h"
#include "framework/platform/iap_product.h"
#include "framework/platform/testing/platform_test_support.h"
#include "framework/platform/waitting_dialog.h"
#include "host/log.h"
#include "host/testing/test_support.h"

namespace {

using platform_testing::RecordingFacade;
using platform_testing::StartFacade;

TEST(IapProduct, RowsReadPricesTitlesAndConsumable) {
  struct Case {
    const char* json;
    std::string price;
    float amount;
    std::string symbol;
    bool consumable;
  };
  // In "1,99 €" the comma is dropped and the amount becomes 199; the text "199" does not occur in
  // the price, so the symbol stays the full price. "1.2.3" consists of number characters
  // throughout, which leaves no symbol, yet it is not a valid number, so the amount is 0. A JSON
  // number such as 3 is read through its text form.
  const Case cases[] = {
      {R"({"price": "¥6", "consumable": "true"})", "¥6", 6, "¥", true},
      {R"({"price": "$0.99", "consumable": "FALSE"})", "$0.99", 0.99f, "$", false},
      {R"({"price": "1,99 €"})", "1,99 €", 199, "1,99 €", false},
      {R"({"price": 3, "consumable": true})", "3", 3, "", true},
      {R"({})", "", 0, "", false},
      {R"({"price": "free", "consumable": "yes"})", "free", 0, "free", false},
      {R"({"price": "1.2.3"})", "1.2.3", 0, "", false},
  };
  for (const auto& c : cases) {
    host::LogCapture log;
    IapProduct row("gold1", nlohmann::ordered_json::parse(c.json));
    EXPECT_EQ(row.productId(), "gold1");
    EXPECT_EQ(row.price(), c.price) << c.json;
    EXPECT_FLOAT_EQ(row.priceAmount(), c.amount) << c.json;
    EXPECT_EQ(row.currencySymbol, c.symbol) << c.json;
    EXPECT_EQ(row.consumable(), c.consumable) << c.json;
    EXPECT_EQ(row.title(), "");
    EXPECT_EQ(row.description(), "");
    // The kept text is a fresh dump whose spacing can differ from the input, so the parsed values
    // are compared.
    EXPECT_EQ(nlohmann::ordered_json::parse(row.originalJson()),
              nlohmann::ordered_json::parse(c.json));
  }
  IapProduct titled("t", nlohmann::ordered_json::parse(R"({"title": "Tips", "description": "x"})"));
  EXPECT_EQ(titled.title(), "Tips");
  EXPECT_EQ(titled.description(), "x");
}

class IapTest : public ::testing::Test {
 protected:
  IapTest() {
    // gold2 has no title and no "consumable", so the tests also see the defaults for both.
    assets_.Write("Iap/default.json",
                  R"({"gold1": {"price": "¥6", "title": "Gold", "consumable": "true"},
                      "gold2": {"price": "¥12"}})");
    assets_.Write("Iap/en_gp.json", R"({"gp1": {"price": "$0.99"}})");
    // Buying puts up the waiting dialog, which is built from this prefab.
    assets_.Write("Prefabs/WaittingDialog.prefab", R"({"name": "WaittingDialog"})");
  }
  RecordingFacade* Start(const std::string& tag = "") {
    // The tag has to be stored before the facade starts, because it decides which product table is
    // read.
    engine_.prefs().SetString("app_tag", tag);
    return StartFacade();
  }

  host::testing::TempAssets assets_;
  // Declared after the assets, the engine is destroyed before them.
  host::Engine engine_;
};

TEST_F(IapTest, TheTableFollowsTheAppTag) {
  struct Case {
    std::string tag;
    std::vector<std::string> ids;
  };
  // A tag picks a table by its exact name. "cn_vivo" has no table among these assets, "EN_GP"
  // differs in case, and the last tag would lead to en_gp.json if it were joined into a path;
  // these three get the default table, as an empty tag does.
  for (const Case& c :
       {Case{"en_gp", {"gp1"}}, Case{"", {"gold1", "gold2"}}, Case{"cn_vivo", {"gold1", "gold2"}},
        Case{"EN_GP", {"gold1", "gold2"}}, Case{"../Iap/en_gp", {"gold1", "gold2"}}}) {
    auto* app = Start(c.tag);
    std::vector<std::string> ids;
    for (const auto& row : app->iapProdcuts()) ids.push_back(row.productId());
    EXPECT_EQ(ids, c.ids) << c.tag;
    EXPECT_EQ(app->iapProdcutsMap().size(), c.ids.size());
    // The old facade has to go before the next round starts one, so that two do not exist at once.
    host::GameObject::DestroyImmediate(app->gameObject());
  }
}

TEST_F(IapTest, AMissingOrBrokenTableIsEmpty) {
  // The empty string stands for no table at all, since nothing is written for it; the other two
  // are text that is not JSON, and JSON that is not an object.
  for (const char* text : {"", "not json", "[1]"}) {
    // These assets take the place of the fixture's for one round; if its default table were still
    // read, gold1 would be found.
    host::testing::TempAssets other;
    if (*text) other.Write("Iap/default.json", text);
    host::LogCapture log;
    auto* app = Start();
    EXPECT_TRUE(app->iapProdcuts().empty()) << text;
    // Even without a usable table the data stays an object, so looking up a product by name
    // remains valid.
    EXPECT_TRUE(app->iapProductData().is_object());
    if (!*text) {
      EXPECT_TRUE(log.Contains("Iap配置不存在!!!"));
    }
    int calls = 0;
    app->IapBuy("gold1", [&](bool, const std::string&, const std::string&) { ++calls; });
    // Buying an unknown product logs an error and does not run the callback, not even with false,
    // so a caller must not wait for an answer.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.ContainsError("no product gold1"));
    host::GameObject::DestroyImmediate(app->gameObject());
  }
}

// The desktop stand-in answers as the phone's store does, at the next frame.
TEST_F(IapTest, DesktopBuySucceedsAtTheNextFrameAndIsRecorded) {
  auto* app = Start();
  std::vector<std::string> results;
  app->IapBuy("gold1", [&](bool ok, const std::string& id, const std::string& order) {
    results.push_back((ok ? "ok " : "failed ") + id + " [" + order + "]");
    EXPECT_NE(WaittingDialog::instance(), nullptr);  // still up while the caller runs
  });
  EXPECT_TRUE(results.empty());
  // The caller's callback is held as one subscription to this event and is dropped once the reply
  // has been handled, which is why the size is back to 0 below.
  EXPECT_EQ(app->onIapPurchased.size(), 1u);
  engine_.Step();
  EXPECT_EQ(results, (std::vector<std::string>{"ok gold1 []"}));
  EXPECT_EQ(app->LastIapProductIdentifier, "gold1");
  EXPECT_TRUE(app->IapHasPurchased("gold1"));
  EXPECT_EQ(app->onIapPurchased.size(), 0u);
  // The dialog does not have to vanish in the frame of the reply, so it gets a second to close.
  engine_.RunFor(1);
  EXPECT_EQ(WaittingDialog::instance(), nullptr);

  std::vector<std::size_t> restored;
  app->IapRestore([&](const std::vector<std::string>& ids, const std::vector<std::string>& orders) {
    // Adding the two sizes means that one 0 proves both lists were empty, and the single entry
    // proves that the callback ran once.
    restored.push_back(ids.size() + orders.size());
  });
  engine_.Step();
  EXPECT_EQ(restored, (std::vector<std::size_t>{0}));

  int trues = 0, falses = 0;
  // With even odds, 100 draws have a mean of 50 and a standard deviation of 5, so the limit of 20
  // lies six deviations away. The sum check shows that each request was answered once.
  for (int i = 0; i < 100; ++i) {
    app->IapConsume("o", [&](bool ok) { ++(ok ? trues : falses); });
    engine_.Step();
  }
  EXPECT_EQ(trues + falses, 100);
  EXPECT_GT(trues, 20);
  EXPECT_GT(falses, 20);
}

TEST_F(IapTest, RemoteSwitchStopsBuyingAndRestoring) {
  auto* app = Start();
  app->CanIapByRemote = false;
  int calls = 0;
  app->IapBuy("gold1", [&](bool, const std::string&, const std::string&) { ++calls; });
  app->IapRestore([&](const auto&, const auto&) { ++calls; });
  // With the switch off the callbacks are dropped, not called with a failure; the dialog stays
  // away and no product is remembered as requested.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(WaittingDialog::instance(), nullptr);
  EXPECT_EQ(app->LastIapProductIdentifier, "");
  app->IapConsume("o", [&](bool) { ++calls; });  // consuming is not switched
  engine_.Step();
  EXPECT_EQ(calls, 1);
}

// The reply-driven half of the flows, as the native side answers them.
class ReplyFlowTest : public IapTest {
 protected:
  // A facade whose native calls only wait for replies.
  class WaitingFacade : public RecordingFacade {
   public:
    HOST_COMPONENT(WaitingFacade)
    std::vector<std::string> sent;

   protected:
    void CallNative_IapBuy(const std::string& id, const std::string& title, float amount,
                           bool consumable) override {
      // The text holds the values as the facade passed them on, so a test can check both the order
      // of the requests and what was read from the table.
      sent.push_back("buy " + id + " " + title + " " + NativeValueText(amount) + " " +
                     NativeValueText(consumable));
    }
    void CallNative_IapRestore() override { sent.push_back("restore"); }
    void CallNative_IapConsume(const std::string& order) override {
      sent.push_back("consume " + order);
    }
  };

  // The IapTest constructor has already run here, so the product table is written before the
  // facade starts.
  ReplyFlowTest() { app_ = platform_testing::StartFacade<WaitingFacade>(); }
  void Reply(const std::string& method, const std::string& argument = {}) {
    // The message goes to the object by its name and waits for the next frame; the step delivers
    // it, so callbacks have run by the time Reply returns.
    engine_.SendMessageTo("__nuboapplication__", method, argument);
    engine_.Step();
  }
  WaitingFacade* app_ = nullptr;
};

TEST_F(ReplyFlowTest, PurchaseCompletesForTheLastRequestedProduct) {
  // Before any purchase a reply has nothing to credit.
  Reply("callback_completeTransaction", "GPA.41");
  // The product to credit comes from the last purchase request; with none made, the reply must not
  // leave a flag under an empty name.
  EXPECT_FALSE(engine_.prefs().HasKey(""));

  std::vector<std::string> first, second;
  app_->IapBuy("gold1", [&](bool ok, const std::string& id, const std::string& order) {
    first.push_back(id + order);
  });
  app_->IapBuy("gold2", [&](bool ok, const std::string& id, const std::string& order) {
    second.push_back((ok ? "ok " : "failed ") + id + " " + order);
  });
  // Both requests reach the native side. gold2 has no title, which leaves two spaces in a row, and
  // no "consumable", which reads as False.
  EXPECT_EQ(app_->sent, (std::vector<std::string>{"buy gold1 Gold 6 True", "buy gold2  12 False"}));
  // The second purchase replaced the first one's subscription, so the first caller hears nothing
  // when the reply comes.
  EXPECT_EQ(app_->onIapPurchased.size(), 1u);
  Reply("callback_completeTransaction", "GPA.42");
  EXPECT_TRUE(first.empty());
  // The reply carries just the order identifier; gold2 comes from the product remembered by the
  // last request.
  EXPECT_EQ(second, (std::vector<std::string>{"ok gold2 GPA.42"}));
  EXPECT_TRUE(app_->IapHasPurchased("gold2"));
  EXPECT_FALSE(app_->IapHasPurchased("gold1"));
  // The prefix keeps purchase flags apart from other preferences, whatever a product is called.
  EXPECT_TRUE(engine_.prefs().HasKey("IapPurchased/gold2"));
  engine_.RunFor(0.5f);
  EXPECT_EQ(WaittingDialog::instance(), nullptr);

  // A later reply finds no caller waiting.
  Reply("callback_completeTransaction", "GPA.43");
  // The subscription ended with the first reply, so this one does not grant the goods a second
  // time.
  EXPECT_EQ(second.size(), 1u);
}

TEST_F(ReplyFlowTest, FailedPurchaseReportsNoOrderAndSetsNoFlag) {
  std::vector<std::string> results;
  app_->IapBuy("gold1", [&](bool ok, const std::string& id, const std::string& order) {
    results.push_back((ok ? "ok " : "failed ") + id + " [" + order + "]");
  });
  EXPECT_NE(WaittingDialog::instance(), nullptr);
  Reply("callback_failedTransaction");
  // A failure still names the product requested, but leaves the order empty.
  EXPECT_EQ(results, (std::vector<std::string>{"failed gold1 []"}));
  EXPECT_FALSE(app_->IapHasPurchased("gold1"));
}

TEST_F(ReplyFlowTest, RestoreCollectsRepliesUntilFinishedOrFailed) {
  std::vector<std::vector<std::string>> results;
  auto collect = [&](const std::vector<std::string>& ids, const std::vector<std::string>& orders) {
    results.push_back(ids);
    results.push_back(orders);
  };
  app_->IapRestore(collect);
  host::LogCapture log;
  // This is a preference that is not a product. A reply below names it, so the value 42 can show
  // whether the restore wrote over it.
  engine_.prefs().SetInt("Levelv1", 42);
  // The part before "#%#" is the product and the part after it the order, so this reply gives
  // gold1 and o1.
  Reply("callback_restoreTransaction", "gold1#%#o1");
  Reply("callback_restoreTransaction", "gold2");         // no order identifier
  Reply("callback_restoreTransaction", "");              // nothing to record
  Reply("callback_restoreTransaction", "#%#o9");         // no product: dropped
  Reply("callback_restoreTransaction", "Levelv1#%#o3");  // not a product: dropped
  Reply("callback_restoreTransaction", "gold9#%#o4");    // not in the table: dropped
  EXPECT_TRUE(log.Contains("restore reply without an order identifier: gold2"));
  EXPECT_TRUE(log.Contains("restore reply without a product identifier dropped: #%#o9"));
  EXPECT_TRUE(log.Contains("not in the product table dropped: Levelv1"));
  Reply("callback_restoreFinished");
  // The callback ran once and stored two lists. They stay in step by position: gold2 came without
  // an order, so an empty entry holds its place beside o1.
  EXPECT_EQ(results, (std::vector<std::vector<std::string>>{{"gold1", "gold2"}, {"o1", ""}}));
  EXPECT_TRUE(app_->IapHasPurchased("gold1"));
  EXPECT_TRUE(app_->IapHasPurchased("gold2"));
  EXPECT_FALSE(app_->IapHasPurchased("gold9"));
  EXPECT_EQ(engine_.prefs().GetInt("Levelv1"), 42);
  EXPECT_EQ(engine_.prefs().GetInt("IapPurchased/gold1"), 1);
  EXPECT_FALSE(engine_.prefs().HasKey("gold1"));
  EXPECT_FALSE(engine_.prefs().HasKey(""));
  // A restore listens to three events; the subscriptions must be gone when it ends, or a later
  // restore would call this caller again.
  EXPECT_EQ(app_->onIapRestored.size() + app_->onIapRestoreFinished.size() +
                app_->onIapRestoreFailed.size(),
            0u);

  // A failed restore reports nothing, but flags set on the way stay.
  results.clear();
  // The flags of the first restore are cleared, so the check for gold1 below can be met by the
  // second one alone.
  Archive::DeleteAll();
  app_->IapRestore(collect);
  Reply("callback_restoreTransaction", "gold1#%#o1");
  Reply("callback_restoreFailed");
  // After a failure the callback still runs once, with two empty lists, even though gold1 had
  // already been reported on the way.
  EXPECT_EQ(results, (std::vector<std::vector<std::string>>{{}, {}}));
  EXPECT_TRUE(app_->IapHasPurchased("gold1"));
  EXPECT_EQ(app_->sent, (std::vector<std::string>{"restore", "restore"}));
}

// The purchased flag is never saved before the caller's grant: both are
// written in one save, so no kill between them can keep a charge without
// its goods. Inside the callback nothing has been saved since the flag.
TEST_F(ReplyFlowTest, AFlagAndTheCallersGrantAreSavedTogether) {
  auto& prefs = engine_.prefs();
  struct Seen {
    bool flagSet = false;
    // Both fields start at the failing value, so a callback that does not run fails the test too.
    bool savedSinceFlag = true;
  };
  for (bool restore : {false, true}) {
    SCOPED_TRACE(restore);
    Archive::DeleteAll();
    // Saving here leaves nothing unsaved, so a dirty state seen later comes from the purchase or
    // restore itself.
    prefs.Save();
    Seen seen;
    auto grant = [&] {
      seen.flagSet = app_->IapHasPurchased("gold1");
      // Unsaved changes inside the callback mean that the flag just set has not been written yet,
      // so it will go into the same save as the grant.
      seen.savedSinceFlag = !prefs.dirty();
      prefs.SetInt("granted", 1);
    };
    if (restore) {
      app_->IapRestore(
          [&](const std::vector<std::string>&, const std::vector<std::string>&) { grant(); });
      Reply("callback_restoreTransaction", "gold1#%#o1");
      // A buy sets its flag when the one reply comes, but a restore gathers several, so its flags
      // are held back until the finishing reply runs the caller.
      EXPECT_FALSE(app_->IapHasPurchased("gold1")) << "a restored flag waits for the grants";
      Reply("callback_restoreFinished");
    } else {
      app_->IapBuy("gold1", [&](bool, const std::string&, const std::string&) { grant(); });
      Reply("callback_completeTransaction", "GPA.1");
    }
    EXPECT_TRUE(seen.flagSet);
    EXPECT_FALSE(seen.savedSinceFlag);
    // The test does not call Save after the grant, so a clean state here means that the flow saved
    // after the callback returned.
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(prefs.GetInt("granted"), 1);
  }
}

TEST_F(ReplyFlowTest, ConsumeAnswersFromTheReply) {
  std::vector<bool> results;
  app_->IapConsume("o1", [&](bool ok) { results.push_back(ok); });
  // The error text does not reach the caller, who is told just true or false.
  Reply("callback_consumeFailed", "billing error");
  app_->IapConsume("o2", [&](bool ok) { results.push_back(ok); });
  Reply("callback_consumeFinished");
  // The second reply has no request behind it and must not add a third result.
  Reply("callback_consumeFinished");
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_EQ(app_->sent, (std::vector<std::string>{"consume o1", "consume o2"}));
}

TEST_F(ReplyFlowTest, StorePricesMergeIntoTheTable) {
  ASSERT_EQ(app_->iapProdcuts()[0].price(), "¥6");
  int updates = 0;
  app_->onIapProductUpdated.Subscribe([&] { ++updates; });
  // The merge works member by member: the price is replaced, "localized" is added and the title
  // from the table stays. The product "other" is not in the table, so it is left out.
  Reply("callback_updateProductIdentifiers",
        R"({"gold1": {"price": "$0.99", "localized": "yes"}, "other": {"price": "$5"}})");
  EXPECT_EQ(updates, 1);
  const auto& rows = app_->iapProdcutsMap();
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.at("gold1").price(), "$0.99");
  EXPECT_FLOAT_EQ(rows.at("gold1").priceAmount(), 0.99f);
  EXPECT_EQ(rows.at("gold1").title(), "Gold");
  EXPECT_EQ(app_->iapProductData()["gold1"]["localized"], "yes");
  EXPECT_FALSE(app_->iapProductData().contains("other"));

  // Nothing that is not a JSON object changes the table.
  host::LogCapture log;
  // The first two texts are not JSON objects and raise no update. The third is an object, so the
  // event is raised, but its 5 cannot be merged into the row of gold1, whose price stays as it
  // was.
  for (const char* bad : {"not json", "[]", "{\"gold1\": 5}"}) {
    Reply("callback_updateProductIdentifiers", bad);
  }
  EXPECT_EQ(app_->iapProdcutsMap().at("gold1").price(), "$0.99");
  EXPECT_EQ(updates, 2);  // the last one parses; it just matches nothing it can merge
}

}  // namespace
