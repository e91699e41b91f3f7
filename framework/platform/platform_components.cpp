/*
 * Lists the platform's component types in one place; a new type that scene files name has to be
 * added to this call.
 */
#include "framework/platform/platform_components.h"

#include "framework/platform/nubo_application_imp.h"
#include "framework/platform/online_time.h"
#include "framework/platform/waitting_dialog.h"
#include "host/resources.h"

void RegisterPlatformComponents() {
  host::ComponentRegistry::Register<NuboApplicationAndroidImp, NuboApplicationImp, OnlineTime,
                                    WaittingDialog>();
}
