#include "puzzle/editor/editor_components.h"

#include "host/resources.h"
#include "puzzle/editor/editor_brush_icon.h"
#include "puzzle/editor/editor_choose_number.h"
#include "puzzle/editor/editor_controller.h"
#include "puzzle/editor/editor_item_icon.h"
#include "puzzle/editor/layer_button.h"

void RegisterEditorComponents() {
  using host::ComponentRegistry;
  ComponentRegistry::Register<EditorController>("EditorController");
  ComponentRegistry::Register<EditorItemIcon>("EditorItemIcon");
  ComponentRegistry::Register<EditorBrushIcon>("EditorBrushIcon");
  ComponentRegistry::Register<EditorChooseNumber>("EditorChooseNumber");
  ComponentRegistry::Register<LayerButton>("LayerButton");
}
