#include "core/app/core_components.h"

#include "core/app/game_application.h"
#include "core/config/string_template.h"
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
#include "host/game_object.h"
#include "host/resources.h"
#include "host/ui/register.h"

namespace {

void InstallMessageBoxServices() {
  MessageBox::Services services;
  services.text = [](const std::string& key) -> std::optional<std::string> {
    auto row = StringTemplate::Tem(key);
    if (!row) return std::nullopt;
    return row->text;
  };
  services.bindClick = [](host::GameObject* object, std::function<void()> onClick) {
    auto* button = object ? object->GetComponent<CustomButton>() : nullptr;
    if (!button) return false;
    button->onClick.AddListener(std::move(onClick));
    return true;
  };
  MessageBox::SetServices(std::move(services));
}

}  // namespace

void RegisterCoreComponents() {
  host::ui::RegisterUiComponents();
  host::anim::RegisterAnimComponents();
  RegisterFrameworkComponents();
  RegisterFrameworkUiComponents();
  RegisterPlatformComponents();
  InstallMessageBoxServices();

  using host::ComponentRegistry;
  ComponentRegistry::Register<GameApplication>("GameApplication");
  ComponentRegistry::Register<CustomButton>("CustomButton");
  ComponentRegistry::Register<ResFly>("ResFly");
  ComponentRegistry::Register<EffectString>("EffectString");
  ComponentRegistry::Register<SelfLoaclizeText>("SelfLoaclizeText");
  ComponentRegistry::Register<MessageAgree>("MessageAgree");
  ComponentRegistry::Register<MessageBox>("MessageBox");
  ComponentRegistry::Register<HyperlinkText>("HyperlinkText");
  ComponentRegistry::Register<TesselUnderLine>("TesselUnderLine");
}
