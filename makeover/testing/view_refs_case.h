#pragma once
// The property case of a view's template references (mount_points::ViewRefs:
// "ShowObjList", "Trans_EffectBack", "Trans_EffectFront"), for any view that
// resolves them into its public fields when it wakes.
#include <string>

#include "host/testing/property_cases.h"
#include "host/transform.h"

namespace makeover_testing {

template <class View>
host::testing::PropertyCase ViewRefsCase() {
  return {View::ComponentName(),
          R"({"ShowObjList": ["Shown1", "Shown2"], "Trans_EffectBack": "Back",
              "Trans_EffectFront": "Front"})",
          "{}", R"([{"name": "Shown1"}, {"name": "Shown2"}, {"name": "Back"}, {"name": "Front"}])",
          [](const host::Component& c) {
            using host::testing::PathFrom;
            auto& view = dynamic_cast<const View&>(c);
            std::string shown;
            for (auto* o : view.ShowObjList) shown += PathFrom(view, o) + ",";
            auto path = [&](host::Transform* t) {
              return PathFrom(view, t ? t->gameObject() : nullptr);
            };
            return std::string(host::testing::Printout(shown, path(view.Trans_EffectBack),
                                                       path(view.Trans_EffectFront)));
          }};
}

}  // namespace makeover_testing
