/*
 * Flushes the reason to the terminal before the error box opens, so it is not held back meanwhile.
 */
#include "app/start_failure.h"

#include "host/system_services.h"

int ReportStartFailure(const std::string& reason, std::ostream& terminal) {
  terminal << "tiletown: " << reason << "\n" << std::flush;
  host::SystemServices::ShowErrorBox("Tile Town cannot start", reason);
  return 1;
}
