/*
 * Packs the component registration into a module value named "makeover".
 */
#include "makeover/makeover_module.h"

#include "makeover/makeover_components.h"

host::Module MakeoverModule() {
  return {"makeover", RegisterMakeoverComponents, nullptr};
}
