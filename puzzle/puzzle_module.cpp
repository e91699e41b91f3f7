/*
 * Bundles the puzzle's and the editor's registration into one module, puzzle components first.
 */
#include "puzzle/puzzle_module.h"

#include "puzzle/editor/editor_components.h"
#include "puzzle/puzzle_components.h"

host::Module PuzzleModule() {
  return {"puzzle",
          [] {
            RegisterPuzzleComponents();
            RegisterEditorComponents();
          },
          nullptr};
}
