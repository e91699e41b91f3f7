#pragma once
// The pictures the editor shows for a kind: its face in one of the four
// tile sets (the Tiles atlas) and its preview sprite (the Editor atlas).
#include <memory>
#include <string>

#include "host/ui/sprite.h"

namespace editor_faces {

// The face of kind in tile set 1 to 4; a set or kind without a face (set 0,
// kinds past the set's pictures) falls back to the preview sprite, so that
// a painted cell never looks unpainted.
std::shared_ptr<host::ui::Sprite> Face(int set, int kind);
// "BaseIcon_" + kind in the Editor atlas (null when it has none).
std::shared_ptr<host::ui::Sprite> Preview(const std::string& prefix, int kind);
// The sprite name of a face: the set's lower-cased tile-type name and the kind.
std::string FaceName(int set, int kind);

}  // namespace editor_faces
