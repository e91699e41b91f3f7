/*
 * Hands the popups' registration function to the host as a module.
 */
#include "results/results_module.h"

#include "results/results_components.h"

host::Module ResultsModule() {
  return {"results", RegisterResultsComponents, nullptr};
}
