/*
 * Keeps one program-wide opener and passes requests to it; the function-local static is built on
 * first use, so SetOpener works even during static initialisation.
 */
#include "results/free_crystal_popup.h"

#include "host/log.h"

namespace free_crystal_popup {

namespace {
Opener& Installed() {
  static Opener opener;
  return opener;
}
}  // namespace

void SetOpener(Opener opener) {
  Installed() = std::move(opener);
}

void Show(host::Transform* layer, const std::string& beforeUI) {
  if (auto& opener = Installed()) return opener(layer, beforeUI);
  host::Log::Warning("free-crystal popup not available: not shown (BeforeUI " + beforeUI + ")");
}

}  // namespace free_crystal_popup
