#include "results/pre_level_popup.h"

#include "host/log.h"

namespace pre_level_popup {

void Show(host::Transform* layer, bool isGame, const std::string& inType) {
  host::Log::Warning(std::string("pre-level popup not available: not shown (IsGame ") +
                     (isGame ? "true" : "false") + ", InType " + inType + ")");
}

}  // namespace pre_level_popup
