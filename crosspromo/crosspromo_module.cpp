/*
 * Bundles the registration of the component types with an install step that puts a
 * MoreGameManagerFactory behind the engine's CrossPromotionFactory seam.
 */
#include "crosspromo/crosspromo_module.h"

#include <memory>

#include "crosspromo/more_game_manager.h"
#include "host/seam.h"

host::Module CrossPromotionModule() {
  return {"crosspromo", RegisterCrossPromotionComponents, [](host::Engine& engine) {
            host::Seam<CrossPromotionFactory>::Install(engine,
                                                       std::make_shared<MoreGameManagerFactory>());
          }};
}
