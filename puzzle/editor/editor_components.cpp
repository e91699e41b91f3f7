/*
 * Adds the editor's five component types to the host's registry in one call; a new one needs its
 * header and an entry here.
 */
#include "puzzle/editor/editor_components.h"

#include "host/resources.h"
#include "puzzle/editor/editor_brush_icon.h"
#include "puzzle/editor/editor_choose_number.h"
#include "puzzle/editor/editor_controller.h"
#include "puzzle/editor/editor_item_icon.h"
#include "puzzle/editor/layer_button.h"

void RegisterEditorComponents() {
  host::ComponentRegistry::Register<EditorController, EditorItemIcon, EditorBrushIcon,
                                    EditorChooseNumber, LayerButton>();
}
