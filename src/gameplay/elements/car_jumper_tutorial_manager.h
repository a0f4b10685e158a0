// After the car jumper's introduction: points at its button, and lets nothing else be tapped until that has been.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "framework/scenes/singleton.h"

namespace lark::gameplay {

class CarJumperTutorialManager : public SceneSingleton<CarJumperTutorialManager> {
 public:
  enum class Stage { Inactive = 0, ShowPopUp = 1, ForceClickToElement = 2, Ended = 3 };

  // When the introduction closes. Does nothing on a board without a jumper.
  void Show();
  Stage GetCurrentStage() const { return _currentStage; }

  // For the jumper.
  static bool IsWaitingForTap();
  static void OnClickedToElement(Vec3 point);

  // The tutorial's tap is paid for late: the HUD flies the move from this world point to its counter, and then calls
  // GameManager::OnChainElementTutorialAnimationEnded.
  Event<Vec3> onMoveOwed;

 private:
  Stage _currentStage = Stage::Inactive;
  Ref<Node> _tutorialScreen;
};

}  // namespace lark::gameplay
