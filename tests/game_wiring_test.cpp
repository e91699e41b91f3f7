// The program's start-up wiring installs every seam with the game's
// implementation.
#include "app/game_wiring.h"

#include <gtest/gtest.h>

#include "app/system_links.h"
#include "core/config/sound_template.h"
#include "core/save/player_data.h"
#include "core/services/game_save_hooks.h"
#include "core/ui/core_message_box_services.h"
#include "crosspromo/more_game_manager.h"
#include "framework/platform/nubo_application_imp.h"
#include "framework/sound/sample_sound_2d.h"
#include "framework/sound/sound_2d_key_2_audio_proxy.h"
#include "framework/ui/message_box.h"
#include "framework/ui/rich_text_hyperlink.h"
#include "host/engine.h"
#include "host/game_object.h"

namespace {

class GameWiring : public ::testing::Test {
 protected:
  GameWiring() { WireGame(); }
  ~GameWiring() override {
    NuboApplication::SetCrossPromotionFactory(nullptr);
    PlayerData::SetHooks(nullptr);
    MessageBox::SetServices(nullptr);
    SampleSound2D::SetKeyLookup(nullptr);
    HyperlinkText::SetLinkOpener(nullptr);
  }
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
  facade->settings.configServiceUrl = "http://127.0.0.1:1";
  auto* app = static_cast<NuboApplicationImp*>(
      host::GameObject::Create("app")->AddComponent(std::move(facade)));
  EXPECT_FALSE(app->nativeBridgeBound());
  EXPECT_NE(dynamic_cast<MoreGameManager*>(app->crossPromotion()), nullptr);
}

}  // namespace
