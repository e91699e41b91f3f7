// Clones of the level's pieces keep what code set on the original (a tile's
// place, a goal's counts, a balloon's life time) and find their own parts.
#include <gtest/gtest.h>

#include "core/app/testing/core_test_support.h"
#include "host/testing/property_cases.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "puzzle/item_icon_view.h"
#include "puzzle/puzzle_components.h"
#include "puzzle/rv_balloon.h"
#include "puzzle/task_icon_model.h"

namespace {

using host::testing::PathFrom;
using host::testing::Printout;

// A cast of a reference throws std::bad_cast on the wrong type, so a row that names one component
// and reads another fails at once.
template <class T>
T& As(host::Component& c) {
  return dynamic_cast<T&>(c);
}
template <class T>
const T& As(const host::Component& c) {
  return dynamic_cast<const T&>(c);
}
// The path is taken relative to the owner, so original and clone print the same text only when
// each points at its own child. A missing part is passed on as null.
std::string PathOf(const host::Component& owner, const host::Component* part) {
  return PathFrom(owner, part ? part->gameObject() : nullptr);
}

// Each row gives a component's name, the children it needs, a function that prints its state and
// one that sets it. The values set differ from the defaults, so a field that the clone drops shows
// up in the printed text.
const host::testing::PropertyCase kCases[] = {
    {"ItemIconView", "{}", "{}",
     R"([{"name": "Image_Bg", "components": [{"type": "Image"}]},
         {"name": "Image_Icon", "components": [{"type": "Image"}]},
         {"name": "Button_Click", "components": [{"type": "Button"}]}])",
     [](const host::Component& c) {
       auto& v = As<ItemIconView>(c);
       // The paths are printed together with the values, so one comparison covers both the copied
       // state and the parts found.
       return std::string(Printout(v.Type, v.Layer, v.IsSetIcon, v.Data.Id, v.Data.X, v.Data.Y,
                                   v.Data.T, v.IsMoving, v.ShowMask, PathOf(v, v.Image_Bg),
                                   PathOf(v, v.Image_Icon), PathOf(v, v.Button_Click)));
     },
     [](host::Component& c) {
       auto& v = As<ItemIconView>(c);
       v.Type = 4;
       v.Layer = 2;
       v.IsSetIcon = true;
       v.Data = {7, 3, 5, 1};
       v.IsMoving = true;
       v.ShowMask = true;
     }},
    {"TaskIconModel", "{}", "{}",
     R"([{"name": "Text_Count", "components": [{"type": "Text"}]},
         {"name": "Image_Icon", "components": [{"type": "Image"}]},
         {"name": "Obj_Complate"}])",
     [](const host::Component& c) {
       auto& m = As<TaskIconModel>(c);
       return std::string(Printout(m.TargetNumber, m.CurrentCount, m.TileId, m.Index,
                                   PathOf(m, m.Text_Count), PathOf(m, m.Image_Icon),
                                   PathFrom(m, m.Obj_Complate)));
     },
     [](host::Component& c) {
       auto& m = As<TaskIconModel>(c);
       m.TargetNumber = 9;
       m.CurrentCount = 4;
       m.TileId = 12;
       m.Index = 2;
     }},
    {"RvBalloon", "{}", "{}", "[]",
     [](const host::Component& c) { return std::string(Printout(As<RvBalloon>(c).LifeTime)); },
     [](host::Component& c) { As<RvBalloon>(c).LifeTime = 8; }},
};

class PieceClones : public core_testing::CoreRun {
 protected:
  // Registration comes before the test body because the rows name their components by text.
  PieceClones() { RegisterPuzzleComponents(); }
};

TEST_F(PieceClones, KeepWhatCodeSetAndFindTheirOwnParts) {
  for (const auto& c : kCases) host::testing::ExpectPropertiesReadAndCloned(c);
}

}  // namespace
