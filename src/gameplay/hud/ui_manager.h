// The heads-up display of the game scene: the level and its move counter, the settings and side-skip buttons, and the
// effects that show what cost a move. It holds no rules: it listens to the GameManager. The booster bar and the
// tutorials stand on its canvas.
#pragma once

#include "engine/core/math.h"
#include "framework/scenes/singleton.h"
#include "kit/views.h"

namespace lark::gameplay {

class MoveCounter;

class UIManager : public SceneSingleton<UIManager> {
 public:
  // Adds the HUD's canvas to the game scene, after the GameManager.
  static Node& Build(Node& scene);

  // Once the level has started: picks the layout with or without a move counter.
  void SetReferences();

 private:
  void OnCreate() override;
  void BuildTop();
  void ListenToRules();

  void UpdateMovesLeftText();
  void ShowBlast(int moves, bool forRocket);
  void PlayCarJumperMovesAnimation(Vec3 startPosition);
  Task StartSideSkip();
  void OnSkipClickedInHUD();

  MoveCounter* _hudWithMoveLimit = nullptr;
  Node* _hudNoMoveLimit = nullptr;
  Node* _hudSkipButton = nullptr;
  Node* _tutorialText = nullptr;
};

}  // namespace lark::gameplay
