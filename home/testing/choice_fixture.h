#pragma once
// The fixture of the choice screens' tests (header only): the real home
// scene entered with the first-visit guides done, so that no guide mask
// lies over the panels.
#include "core/save/enum_guide_point.h"
#include "core/services/game_manager.h"
#include "home/testing/home_fixture.h"

namespace home_testing {

class ChoiceHomeRun : public HomeRun {
 protected:
  bool EnterHomeWithGuidesDone() {
    for (auto point : {EnumGuidePoint::Guide_MainTask, EnumGuidePoint::Guide_PlayGame,
                       EnumGuidePoint::Guide_SecondTask})
      GameManager::Instance().SaveGuide(point);
    return EnterHome();
  }
};

}  // namespace home_testing
