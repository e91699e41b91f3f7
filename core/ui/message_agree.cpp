/*
 * Create either runs the continuation at once, when the agreement is already stored, or builds a
 * dialog from the template and keeps the continuation in onAgree. OnWake localizes the texts and
 * connects the two buttons, and SetContent fits the scroll content to the text. Confirming stores
 * the agreement and runs onAgree; disagreeing quits and stores nothing.
 */
#include "core/ui/message_agree.h"

#include "core/ui/ui_panel.h"
#include "framework/nubo_utils.h"
#include "framework/platform/nubo_application.h"
#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/ui/text.h"
#include "host/weak_call.h"

// Only the value 1 counts; a missing key reads as 0, and without an engine the answer is no.
bool MessageAgree::agreed() {
  auto* engine = host::Engine::Instance();
  return engine && engine->prefs().GetInt(kAgreedKey, 0) == 1;
}

void MessageAgree::set_agreed(bool value) {
  auto* engine = host::Engine::Instance();
  if (!engine) return;
  engine->prefs().SetInt(kAgreedKey, value ? 1 : 0);
  engine->prefs().Save();
}

void MessageAgree::Create(const std::string& description, host::Transform* parent,
                          std::function<void()> agreeCallback) {
  // Asked before the template is touched, so a player who has agreed needs no template at all. A
  // null callback is allowed on both paths.
  if (agreed()) {
    if (agreeCallback) agreeCallback();
    return;
  }
  auto* object = NuboUtils::Instantiate(kTemplate, parent);
  if (!object) {
    host::Log::Error(std::string("agreement dialog not opened: no template ") + kTemplate);
    return;
  }
  auto* dialog = object->AddComponent<MessageAgree>();
  if (agreeCallback) dialog->onAgree.AddListener(std::move(agreeCallback));
  dialog->SetContent(description);
}

void MessageAgree::OnWake() {
  UIPanel::LocalizeTexts(gameObject(), true);
  // A template without one of the buttons still opens; that button is just not connected.
  if (auto* confirm = ccconfirm_CustomButton()) {
    confirm->onClick.AddListener(host::WeakCall(this, &MessageAgree::OnClickConfirm));
  }
  if (auto* disagree = ccdisagree_CustomButton()) {
    disagree->onClick.AddListener(host::WeakCall(this, &MessageAgree::OnClickDisagreeAndQuit));
  }
}

void MessageAgree::SetContent(const std::string& description) {
  auto* text = ccText_HyperlinkText();
  auto* content = ccContent_RectTransform();
  if (!text || !content) {
    host::Log::Error("agreement dialog template lacks its Text or Content node");
    return;
  }
  // The text goes in first, because preferredHeight is measured from it. The width is kept and 100
  // is added below: a text 900 high gives content 1000 high.
  text->SetText(description);
  content->SetSize({content->size().x, text->preferredHeight() + 100});
}

void MessageAgree::OnClickConfirm() {
  // Stored before onAgree runs, so a continuation that asks agreed() already gets true.
  set_agreed(true);
  host::GameObject::Destroy(gameObject());
  onAgree.Invoke();
}

void MessageAgree::OnClickDisagreeAndQuit() {
  if (auto* app = NuboApplication::Instance()) app->QuitApp();
  if (auto* engine = host::Engine::Instance()) engine->Quit();
  // The click handling ends here; nothing else runs for this dialog.
  host::Log::Error("DisagreeAndQuit");
}
