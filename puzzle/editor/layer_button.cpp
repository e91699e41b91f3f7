/*
 * Shows a layer's number and cell count, and passes a click on to the shared EditorController.
 * OnFirstFrame prepares the rest: it hooks up the click, reads the layer from the object's name
 * and stores the image's colour, which OnFrame later restores. The text colour follows
 * SelectStatus, the image colour the controller's SelectLayerNumber.
 */
#include "puzzle/editor/layer_button.h"

#include <charconv>

#include "puzzle/editor/editor_controller.h"

void LayerButton::OnFirstFrame() {
  // A second listener would flip SelectStatus twice per click, leaving it unchanged.
  if (auto* b = _Button(); b && !bound_) {
    b->onClick.AddListener([this] { OnClickSelectLayer(); });
    bound_ = true;
  }
  const std::string& name = gameObject()->name();
  if (name.starts_with("Layer")) {
    int layer = 0;
    // Skips the five letters of "Layer": "Layer12" gives 12, while "Layer12b" leaves Layer as it
    // was.
    auto [end, ec] = std::from_chars(name.data() + 5, name.data() + name.size(), layer);
    if (ec == std::errc() && end == name.data() + name.size()) Layer = layer;
  }
  if (auto* image = ccLayerButton_Image()) Color_Origin = image->color();
  SelectStatus = false;
  UpdateShowInfo();
}

void LayerButton::OnShown() {
  UpdateShowInfo();
}

void LayerButton::Init() {
  UpdateShowInfo();
  SelectStatus = false;
}

void LayerButton::OnFrame() {
  EditorController* editor = EditorController::Instance.get();
  auto* image = ccLayerButton_Image();
  if (!editor || !image) return;
  image->SetColor(Layer == editor->SelectLayerNumber ? host::Color{1, 0, 0, 1} : Color_Origin);
}

void LayerButton::UpdateShowInfo() {
  EditorController* editor = EditorController::Instance.get();
  if (!editor) return;
  if (auto* t = Text_Layer())
    t->SetText("层级" + std::to_string(Layer) + ":" + std::to_string(editor->GetLayerCount(Layer)));
}

void LayerButton::OnClickSelectLayer() {
  SelectStatus = !SelectStatus;
  if (EditorController* editor = EditorController::Instance.get())
    editor->CurrentSelectLayer = Layer;
  if (auto* t = Text_Layer())
    t->SetColor(SelectStatus ? host::Color{1, 0, 0, 1} : host::Color::White());
}
