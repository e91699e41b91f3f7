/*
 * Fills the host's component registry in one call, going from the interface toolkit and the
 * animator through the framework and platform layers up to the game's own types.
 */
#include "core/app/core_components.h"

#include "core/app/game_application.h"
#include "core/ui/custom_button.h"
#include "core/ui/effect_string.h"
#include "core/ui/message_agree.h"
#include "core/ui/res_fly.h"
#include "core/ui/self_loaclize_text.h"
#include "framework/framework_components.h"
#include "framework/platform/platform_components.h"
#include "framework/ui/framework_ui_components.h"
#include "framework/ui/message_box.h"
#include "framework/ui/rich_text_hyperlink.h"
#include "framework/ui/rich_text_underline.h"
#include "host/anim/register.h"
#include "host/resources.h"
#include "host/ui/register.h"

void RegisterCoreComponents() {
  host::ui::RegisterUiComponents();
  host::anim::RegisterAnimComponents();
  RegisterFrameworkComponents();
  RegisterFrameworkUiComponents();
  RegisterPlatformComponents();

  using host::ComponentRegistry;
  // A new component type of the core is added to this list. The message box and the two rich-text
  // types come from framework headers but are registered here.
  ComponentRegistry::Register<GameApplication, CustomButton, ResFly, EffectString, SelfLoaclizeText,
                              MessageAgree, MessageBox, HyperlinkText, TesselUnderLine>();
}
