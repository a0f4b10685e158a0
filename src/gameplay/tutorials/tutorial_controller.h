// The tutorial of levels 1 and 2: a hand stands on one vehicle after the other until each has been tapped. It blocks
// nothing. The order is in assets/data/Tutorial Data, by vehicle id.
#pragma once

#include <deque>

#include "engine/scene/component.h"

namespace lark::gameplay {

class TutorialHand;
class Vehicle;

class TutorialController : public Component {
 public:
  // On the HUD, once the level has started. Does nothing on other levels.
  void Init();

 private:
  void AdvanceTutorial();
  void OnStepPassed();

  std::deque<Ref<Vehicle>> _steps;
  TutorialHand* _hand = nullptr;
};

}  // namespace lark::gameplay
