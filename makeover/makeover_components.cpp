/*
 * Gathers the component registrations behind one call: the core's types come first, then the types
 * of the dress-up and decoration views, then whatever the unlock openers register for themselves.
 */
#include "makeover/makeover_components.h"

#include "core/app/core_components.h"
#include "host/resources.h"
#include "makeover/character.h"
#include "makeover/choose_clothes_icon.h"
#include "makeover/clean_face_button.h"
#include "makeover/decorate_dress_up_ctrl.h"
#include "makeover/decorate_effect.h"
#include "makeover/decorate_icon.h"
#include "makeover/make_up_icon.h"
#include "makeover/task_decorate_dress_up_item.h"
#include "makeover/task_item.h"
#include "makeover/unlock_openers.h"
#include "makeover/view_controller.h"
#include "makeover/view_decorate_button.h"
#include "makeover/view_dress_up_button.h"

// A new component type has to join one of these lists, or a function called here, before templates
// and scene files can use it.
void RegisterMakeoverComponents() {
  RegisterCoreComponents();
  host::ComponentRegistry::Register<Character, DecorateEffect, MakeUpIcon, DecorateIcon,
                                    DecorateDressUpCtrl, TaskDecorateDressUpItem, ChooseClothesIcon,
                                    CleanFaceButton, ViewController, ViewDressUpButton,
                                    ViewDecorateButton>();
  host::ComponentRegistry::Register<TaskItem>();
  RegisterUnlockOpeners();
}
