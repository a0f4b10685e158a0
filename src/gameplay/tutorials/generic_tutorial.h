// Two tutorial aids for any screen of the game scene. No level opens them by itself.
#pragma once

#include "engine/core/math.h"
#include "framework/scenes/singleton.h"
#include "gameplay/stage/tutorial_hand.h"

namespace lark::inline framework {
class KivoButton;
}

namespace lark::gameplay {

// A hand that taps or swipes at a point of the 3D world, with the edges of the screen dimmed. It takes no touches.
class GenericTutorialManager : public SceneSingleton<GenericTutorialManager> {
 public:
  void EnableHand(Vec3 position, GridTutorialActionType action);
  void UpdateHand(Vec3 position, GridTutorialActionType action) { _hand->PointAt(position, action); }
  void PlayAnimation(GridTutorialActionType action) { _hand->PlayAnimation(action); }
  void DisableHand() { _canvas->SetActive(false); }

 private:
  void OnCreate() override;

  Node* _canvas = nullptr;
  TutorialHand* _hand = nullptr;
};

// On an overlay's node: shows it until any touch, or with a target until that button is clicked.
class UITutorial : public Component {
 public:
  void EnableTutorial(Action onClosed, KivoButton* targetButton = nullptr);
  void DisableTutorial();

 private:
  void Update() override;

  Action _onTutorialClosed;
  Ref<KivoButton> _targetButton;
  bool _isTutorialActive = false;
};

}  // namespace lark::gameplay
