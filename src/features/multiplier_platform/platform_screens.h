// The platform's intro, shown once in the menu flow when it opens, whose closing brings the wheel in for the first
// time; and its info screen, which explains the ladder and opens from the intro and from the wheel.
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

class MultiplierPlatformIntroScreen final : public OnCompleteScreen {
 public:
  void HideScreen(std::string_view source = {}) override;

 private:
  void Build(Node& root) override;
  void PrepareOnce() override;
  void OnClickInfoButton();
  // The wheel has appeared: the menu flow may go on.
  void AppearAnimationCompleted();

  // The first for players who meet the platform as newcomers, the second for those who knew the win streak.
  std::vector<Node*> _newObjects, _reworkObjects;
};

class MultiplierPlatformInfoScreen final : public OnCompleteScreen {
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  Node* _ladder = nullptr;
};

// The ladder of stages in small: each stage's multiplier and the moves it brings, the current one lit.
void AddStageLadder(UiParent parent, int currentStage);

}  // namespace lark::features
