/*
 * Narrows input to the first jumper's button until it is tapped. Show sets the stage that
 * CarJumper queries through IsWaitingForTap, and OnClickedToElement ends it, removes the screen
 * and raises onMoveOwed.
 */
#include "gameplay/elements/car_jumper_tutorial_manager.h"

#include "engine/ui/widgets.h"
#include "gameplay/elements/car_jumper.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/stage/tutorial_hand.h"
#include "kit/kit.h"

namespace lark::gameplay {

void CarJumperTutorialManager::Show() {
  if (Oracle::CarJumpers().empty()) return;
  _currentStage = Stage::ForceClickToElement;
  // The predicate reads the stage at each call, so reaching Ended frees the vehicles without
  // replacing it.
  InputController::Get().canMoveVehicle = [this](Vehicle&) { return _currentStage == Stage::Ended; };

  Canvas& canvas = AddCanvas(GetNode(), "TutorialScreen", SortingLayer::Normal);
  // The overlay must let touches through to the button beneath it.
  canvas.receivesTouches = false;
  _tutorialScreen = canvas.GetNode();
  TutorialHand::Add(canvas).PointAt(Oracle::CarJumpers().front()->center);
  const Place underTheHud{.anchor = Anchor::Top, .at = {0, -410}, .pivot = kCenterPivot};
  kit::PopIn(kit::Label(canvas, "Tap to swap the cars!", kit::kTitleSize, underTheHud));
}

bool CarJumperTutorialManager::IsWaitingForTap() {
  return Existing() && Existing()->_currentStage == Stage::ForceClickToElement;
}

void CarJumperTutorialManager::OnClickedToElement(Vec3 point) {
  // Ordinary taps on jumpers also arrive here, with no tutorial or after it has ended.
  if (!IsWaitingForTap()) return;
  CarJumperTutorialManager& tutorial = *Existing();
  tutorial._currentStage = Stage::Ended;
  tutorial._tutorialScreen->Destroy();
  tutorial.onMoveOwed.Raise(point);
}

}  // namespace lark::gameplay
