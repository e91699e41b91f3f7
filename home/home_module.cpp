/*
 * Bundles the module's name with its registration function.
 */
#include "home/home_module.h"

#include "home/home_components.h"

host::Module HomeModule() {
  return {"home", RegisterHomeComponents, nullptr};
}
