// The composition root installs every seam with the game's implementation,
// into its engine only.
#include "app/game_wiring.h"

#include <set>
#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>

#include "app/system_links.h"
#include "core/config/sound_template.h"
#include "core/save/player_data.h"
#include "core/services/game_save_hooks.h"
#include "core/ui/core_message_box_services.h"
#include "crosspromo/more_game_manager.h"
#include "framework/platform/native_bridge.h"
#include "framework/platform/nubo_application_imp.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/sound/sound_2d_key_2_audio_proxy.h"
#include "framework/ui/message_box.h"
#include "framework/ui/rich_text_hyperlink.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/seam.h"

namespace {

// Checks that InstallGame puts the game's implementations behind the engine's seams, and that they
// go when the engine goes. Calls such as MessageBox::GetServices name no engine, while Seam::In
// asks one given engine, so the tests compare both views. The fixture wires its engine in the
// constructor body, which runs after engine_ is built. The GameModules tests use no fixture and
// control themselves which engines are alive.
class GameWiring : public ::testing::Test {
 protected:
  GameWiring() { InstallGame(engine_); }
  host::Engine engine_;
};

TEST_F(GameWiring, EverySeamHasTheGamesImplementation) {
  EXPECT_NE(dynamic_cast<GameSaveHooks*>(&PlayerData::GetHooks()), nullptr);
  EXPECT_NE(dynamic_cast<CoreMessageBoxServices*>(MessageBox::GetServices()), nullptr);
  EXPECT_NE(dynamic_cast<SystemLinkOpener*>(HyperlinkText::linkOpener()), nullptr);

  // Sound keys resolve through the sound table's rows.
  ASSERT_NE(dynamic_cast<Sound2DKey2AudioProxy*>(SampleSound2D::KeyLookup()), nullptr);
  std::string clip;
  bool loop = false;
  float delay = -1, volume = -1;
  // Volume starts at -1, so a lookup that returned true without writing it would fail the
  // comparison with the row below.
  EXPECT_TRUE(SampleSound2D::KeyLookup()->Key2Audio("1001", clip, loop, delay, volume));
  auto row = SoundTemplate::Tem("1001");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(clip, row->ClipPath);
  EXPECT_EQ(loop, row->IsLoop);
  EXPECT_EQ(volume, row->volume);
  EXPECT_FALSE(SampleSound2D::KeyLookup()->Key2Audio("no-such-sound", clip, loop, delay, volume));

  // The facade attaches the cross-promotion client and, on the desktop,
  // talks to the desktop stand-in.
  auto facade = std::make_unique<NuboApplicationImp>();
  // Set while the test still owns the facade: the move into AddComponent gives up this pointer, so
  // later access goes through app.
  facade->settings.configServiceUrl = "http://127.0.0.1:1";
  auto* app = static_cast<NuboApplicationImp*>(
      host::GameObject::Create("app")->AddComponent(std::move(facade)));
  EXPECT_FALSE(app->nativeBridgeBound());
  EXPECT_NE(dynamic_cast<MoreGameManager*>(app->crossPromotion()), nullptr);
}

TEST(GameModules, EachLibraryIsListedOnce) {
  std::set<std::string_view> names;
  // insert().second is false for a name already in the set, so a duplicate fails and prints its
  // name.
  for (const auto& module : GameModules())
    EXPECT_TRUE(names.insert(module.name).second) << module.name;
  // Only presence is checked, so a further module with a new name does not break the test.
  for (const char* name :
       {"core", "results", "shop", "puzzle", "makeover", "home", "crosspromo", "app"})
    EXPECT_TRUE(names.contains(name)) << name;
}

// The seams belong to the engine they were installed into: a new engine,
// even one made while a wired one runs, starts without the game's.
TEST(GameModules, ANewEngineStartsUnwired) {
  // Held by pointer so that it can be destroyed in mid-test, before the fresh engine is made.
  auto wired = std::make_unique<host::Engine>();
  InstallGame(*wired);
  ASSERT_NE(MessageBox::GetServices(), nullptr);
  auto* hooks = host::Seam<PlayerDataHooks>::In(*wired);
  EXPECT_NE(dynamic_cast<GameSaveHooks*>(hooks), nullptr);
  wired.reset();

  host::Engine fresh;
  EXPECT_EQ(host::Seam<PlayerDataHooks>::In(fresh), nullptr);
  // GetHooks returns a reference, so there is no null to test for; a failed cast shows that the
  // game's hooks are not the ones in use.
  EXPECT_EQ(dynamic_cast<GameSaveHooks*>(&PlayerData::GetHooks()), nullptr);  // the defaults
  EXPECT_EQ(MessageBox::GetServices(), nullptr);
  EXPECT_EQ(SampleSound2D::KeyLookup(), nullptr);
  EXPECT_EQ(HyperlinkText::linkOpener(), nullptr);
  EXPECT_EQ(host::Seam<CrossPromotionFactory>::Get(), nullptr);
  EXPECT_EQ(host::Seam<NativeBridgeBinder>::Get(), nullptr);
  {
    // Both engines are alive here: wiring the second must leave the first one's seam empty.
    host::Engine second;
    InstallGame(second);
    EXPECT_NE(host::Seam<CrossPromotionFactory>::In(second), nullptr);
    EXPECT_EQ(host::Seam<CrossPromotionFactory>::In(fresh), nullptr);
  }
}

TEST(GameModules, ASeamInstalledWithNoEngineIsRefused) {
  // No engine exists in this test, so there is nothing to hold the services; clearing with null is
  // still accepted.
  EXPECT_THROW(MessageBox::SetServices(std::make_shared<CoreMessageBoxServices>()),
               std::logic_error);
  EXPECT_NO_THROW(MessageBox::SetServices(nullptr));
}

}  // namespace
