#pragma once
// What the story's views share: naming, at wake, each part their template
// lacks.
#include <string>
#include <utility>

#include "host/log.h"

namespace story_view_parts {

// Logs "<view>: <object> has no "<part>"" for each part that is absent.
template <std::size_t N>
void ReportMissing(const std::string& view, const std::string& object,
                   const std::pair<const char*, bool> (&parts)[N]) {
  for (const auto& [part, present] : parts)
    if (!present) host::Log::Error(view + ": " + object + " has no \"" + part + "\"");
}

}  // namespace story_view_parts
