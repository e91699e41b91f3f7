// A paid purchase survives a kill at any moment: the game is killed at each
// save point (each rename of the preference store's files, through the
// store's TILETOWN_KILL_AT_RENAME hook) of a purchase and of a restore,
// started again, and every product is checked to be granted exactly once:
// what the save on disk records as bought is granted in it, and after a
// restore everything the store charged (the desktop store's record,
// TILETOWN_DESKTOP_STORE) is.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/scripted_run.h"

namespace {

// What a product grants, as the save's counts and records show it.
struct Goods {
  int crystals = 0, tips = 0, undo = 0, remap = 0;
};

struct Product {
  const char* key;        // its bundle or tool-pack key
  const char* productId;  // the store's identifier on the en_gp channel
  bool bundle;
  Goods goods;
  const char* args;    // the run that buys it
  const char* script;  // and how
};

const Product kBundle{"SaleStore",
                      "com.tiletown.gp.salestore",
                      true,
                      {300, 5, 5, 5},
                      "--start-scene StoreScene",
                      "wait 1\n"
                      "tap DiscountShopButton\n"
                      "wait 1\n"
                      "tap ButtonIapBuy\n"
                      "wait 0.5\n"
                      "quit\n"};

// One tool pack of each kind, each in its own slot of the level's tool shop.
const Product kPacks[] = {
    {"Tips01",
     "com.tiletown.gp.tips01",
     false,
     {0, 3, 0, 0},
     "--start-scene GameScene --level 5",
     "wait 2.5\nopen-popup UIBuyTool 3\nwait 0.8\ntap UIBuyTool/Frame/Item1/Button\nwait 0.5\n"
     "quit\n"},
    {"Undo02",
     "com.tiletown.gp.undo02",
     false,
     {0, 0, 8, 0},
     "--start-scene GameScene --level 5",
     "wait 2.5\nopen-popup UIBuyTool 4\nwait 0.8\ntap UIBuyTool/Frame/Item2/Button\nwait 0.5\n"
     "quit\n"},
    {"Remap03",
     "com.tiletown.gp.remap03",
     false,
     {0, 0, 0, 20},
     "--start-scene GameScene --level 5",
     "wait 2.5\nopen-popup UIBuyTool 5\nwait 0.8\ntap UIBuyTool/Frame/Item3/Button\nwait 0.5\n"
     "quit\n"},
};

// Every product of the channel, for the restore.
const Product kAll[] = {
    kBundle,
    {"Tips01", "com.tiletown.gp.tips01", false, {0, 3, 0, 0}, "", ""},
    {"Tips02", "com.tiletown.gp.tips02", false, {0, 8, 0, 0}, "", ""},
    {"Tips03", "com.tiletown.gp.tips03", false, {0, 20, 0, 0}, "", ""},
    {"Undo01", "com.tiletown.gp.undo01", false, {0, 0, 3, 0}, "", ""},
    {"Undo02", "com.tiletown.gp.undo02", false, {0, 0, 8, 0}, "", ""},
    {"Undo03", "com.tiletown.gp.undo03", false, {0, 0, 20, 0}, "", ""},
    {"Remap01", "com.tiletown.gp.remap01", false, {0, 0, 0, 3}, "", ""},
    {"Remap02", "com.tiletown.gp.remap02", false, {0, 0, 0, 8}, "", ""},
    {"Remap03", "com.tiletown.gp.remap03", false, {0, 0, 0, 20}, "", ""},
};

constexpr Goods kStart{100, 2, 2, 2};

const char* kRestoreScript =
    "wait 1\n"
    "tap SettingButton\n"
    "wait 1\n"
    "tap SettingRestore\n"
    "wait 0.5\n"
    "quit\n";

std::vector<std::string> Entries(const nlohmann::json& prefs, const char* key) {
  std::vector<std::string> entries;
  if (!prefs.contains(key) || !prefs[key].is_string()) return entries;
  std::string text = prefs[key];
  for (std::size_t at = 0; at <= text.size();) {
    auto comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    if (comma > at) entries.push_back(text.substr(at, comma - at));
    at = comma + 1;
  }
  return entries;
}

class PurchaseKillRun : public tests::ScriptedRun {
 protected:
  void FreshSave() {
    std::filesystem::remove_all(dir_.path() / "data");
    Prefs({{"CrystalNumberv1", kStart.crystals},
           {"TipsToolv1", kStart.tips},
           {"UndoToolv1", kStart.undo},
           {"RempapToolv1", kStart.remap}});
  }
  std::string Store() const { return (dir_.path() / "store.txt").string(); }
  void StoreHolds(const std::vector<const Product*>& charged) {
    std::ofstream out(Store(), std::ios::trunc);
    for (auto* p : charged) out << p->productId << "\n";
  }
  std::vector<std::string> Charged() {
    std::vector<std::string> ids;
    std::ifstream in(Store());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) ids.push_back(line);
    return ids;
  }
  tests::GameResult RunWith(const std::string& args, const std::string& script, int killAt) {
    Script(script);
    std::string prefix = "env TILETOWN_DESKTOP_STORE='" + Store() + "'";
    if (killAt > 0) prefix += " TILETOWN_KILL_AT_RENAME=" + std::to_string(killAt);
    return tests::RunGameQuiet(dir_.path(),
                               "--headless --data-dir data --script script.txt --app-tag en_gp "
                               "--ads available " +
                                   args,
                               prefix);
  }

  // The save on disk grants exactly the products of `granted` (a set of
  // keys), each once; returns the number of products checked.
  int ExpectGranted(const nlohmann::json& prefs, const std::vector<const Product*>& products,
                    const std::vector<std::string>& granted, const std::string& when) {
    SCOPED_TRACE(when);
    Goods want = kStart;
    auto has = [&](const Product& p) {
      return std::find(granted.begin(), granted.end(), p.key) != granted.end();
    };
    int checked = 0;
    const auto bundles = Entries(prefs, "DiscountGoodsv1");
    const auto packs = Entries(prefs, "TBGv1");
    for (auto* p : products) {
      const auto& list = p->bundle ? bundles : packs;
      EXPECT_EQ(std::count(list.begin(), list.end(), p->key), has(*p) ? 1 : 0) << p->key;
      if (has(*p)) {
        want.crystals += p->goods.crystals;
        want.tips += p->goods.tips;
        want.undo += p->goods.undo;
        want.remap += p->goods.remap;
      }
      ++checked;
    }
    EXPECT_EQ(prefs.value("CrystalNumberv1", -1), want.crystals);
    EXPECT_EQ(prefs.value("TipsToolv1", -1), want.tips);
    EXPECT_EQ(prefs.value("UndoToolv1", -1), want.undo);
    EXPECT_EQ(prefs.value("RempapToolv1", -1), want.remap);
    return checked;
  }

  // The products the save records as bought through the platform.
  static std::vector<std::string> Recorded(const nlohmann::json& prefs,
                                           const std::vector<const Product*>& products) {
    std::vector<std::string> keys;
    for (auto* p : products)
      if (prefs.value("IapPurchased/" + std::string(p->productId), 0) == 1) keys.push_back(p->key);
    return keys;
  }
  std::vector<std::string> KeysOfCharged(const std::vector<const Product*>& products) {
    std::vector<std::string> keys;
    auto ids = Charged();
    for (auto* p : products)
      if (std::find(ids.begin(), ids.end(), p->productId) != ids.end()) keys.push_back(p->key);
    return keys;
  }

  // Kills the run at save point 1, 2, ... until it ends by itself; after
  // each kill checks what the save on disk says, restores, and checks that
  // everything charged is granted once. `charged` is what the store holds
  // before the run.
  void KillAtEverySavePoint(const std::string& args, const std::string& script,
                            const std::vector<const Product*>& products,
                            const std::vector<const Product*>& charged) {
    int points = 0, checks = 0;
    for (int k = 1;; ++k) {
      ASSERT_LT(k, 200) << "the run never ended by itself";
      FreshSave();
      StoreHolds(charged);
      auto run = RunWith(args, script, k);
      if (run.code == 0) break;
      ASSERT_EQ(run.code, 128 + 9) << "not killed at save point " << k << ": " << run.output;
      ++points;
      SCOPED_TRACE("killed before rename " + std::to_string(k));
      auto left = SavedPrefs();
      ASSERT_TRUE(left.is_object()) << "the save on disk does not read";
      // What the save records as bought is granted in the same save.
      checks += ExpectGranted(left, products, Recorded(left, products), "on disk after the kill");
      // Started again, a restore brings what the store charged and no more.
      auto again = RunWith("--start-scene StoreScene", kRestoreScript, 0);
      ASSERT_EQ(again.code, 0) << again.output;
      checks += ExpectGranted(SavedPrefs(), products, KeysOfCharged(products), "after a restore");
    }
    EXPECT_GT(points, 0);
    std::cout << "[ kills ] " << points << " save points tried, " << products.size()
              << " products, " << checks << " grants checked\n";
    RecordProperty("save_points", points);
    RecordProperty("grants_checked", checks);
  }
};

TEST_F(PurchaseKillRun, TheBundleIsGrantedOnceWhereverTheGameIsKilled) {
  KillAtEverySavePoint(kBundle.args, kBundle.script, {&kBundle}, {});
}

// One tool pack of each kind, each a test of its own (each takes a while).
TEST_F(PurchaseKillRun, ATipsPackIsGrantedOnceWhereverTheGameIsKilled) {
  KillAtEverySavePoint(kPacks[0].args, kPacks[0].script, {&kPacks[0]}, {});
}

TEST_F(PurchaseKillRun, AnUndoPackIsGrantedOnceWhereverTheGameIsKilled) {
  KillAtEverySavePoint(kPacks[1].args, kPacks[1].script, {&kPacks[1]}, {});
}

TEST_F(PurchaseKillRun, ARemapPackIsGrantedOnceWhereverTheGameIsKilled) {
  KillAtEverySavePoint(kPacks[2].args, kPacks[2].script, {&kPacks[2]}, {});
}

TEST_F(PurchaseKillRun, ARestoreGrantsEveryProductOnceWhereverTheGameIsKilled) {
  std::vector<const Product*> all;
  for (const Product& p : kAll) all.push_back(&p);
  KillAtEverySavePoint("--start-scene StoreScene", kRestoreScript, all, all);
}

}  // namespace
