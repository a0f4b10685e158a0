// The main road into a level. A press spends the level's energy, runs the play checks and loads the game. The button
// wears the number and the type of the level, and glows while the player holds x2 time.
#pragma once

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::menu {

class MenuPlayButton : public Component {
 public:
  // The button "Play"; the place says where its middle goes.
  static MenuPlayButton& Create(UiParent parent, Place place);

  // What squashes and pulses with the button.
  Node& Face() const;

  void OnButtonClicked();
  void ProcessButtonClickedDelayedCall();
  void ProcessButtonClicked();

  // For the steps of the menu flow.
  void OnFlowStarted();
  void OnFlowInputEnable();
  // Presents a level that is not a normal one.
  void PlayProgressAnimation();
  void PlayNormalAnim();
  void PlayPressAnim();

  void EnableX2VFX(bool isAfterAnim, bool isGoingToPlayButton);
  bool IsX2Enabled() const;

 private:
  void OnCreate() override;
  void OnEnable() override;

  void Build(kit::ButtonView& button);
  void AddClips();
  void UpdateVisuals();
  bool TryLoadLevel();

  kit::ButtonView* _button = nullptr;
  Animator* _animator = nullptr;
  Node* _pulse = nullptr;
  Text* _typeName = nullptr;
  Node* _multiplier = nullptr;
  Text* _multiplierText = nullptr;
  Node* _coinPrize = nullptr;
  Text* _coinPrizeText = nullptr;
  Node* _x2Glow = nullptr;
  bool _sceneLoadInProgress = false;
};

}  // namespace lark::menu
