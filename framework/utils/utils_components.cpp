/*
 * Registers the host's render and animation components first and then the utilities' own, so that
 * templates and scene files can refer to them by type.
 */
#include "framework/utils/utils_components.h"

#include "framework/utils/canvas_scaler_adjust.h"
#include "framework/utils/particle_system_target.h"
#include "framework/utils/spring_skeleton.h"
#include "framework/utils/state_machine_behaviour_4_dot_x.h"
#include "host/anim/register.h"
#include "host/render/register.h"
#include "host/resources.h"

void RegisterUtilsComponents() {
  host::RegisterRenderComponents();
  host::anim::RegisterAnimComponents();
  host::ComponentRegistry::Register<Nubo::SpringSkeleton, CanvasScalerAdjust,
                                    StateMachineBehaviour4DotX, ParticleSystemTarget>();
}
