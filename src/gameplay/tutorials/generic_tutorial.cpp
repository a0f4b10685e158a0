/*
 * Shows and hides two aids by switching nodes on and off: a hand on a canvas built once at
 * creation, and an overlay whose button, touch and direct closes all end in DisableTutorial.
 */
#include "gameplay/tutorials/generic_tutorial.h"

#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "kit/kivo_button.h"
#include "kit/theme.h"

namespace lark::gameplay {

void GenericTutorialManager::OnCreate() {
  SceneSingleton::OnCreate();
  Canvas& canvas = AddCanvas(GetNode(), "GenericTutorial", SortingLayer::Normal);
  canvas.receivesTouches = false;
  AddImage(canvas, "shapes/vignette", Stretch(), kit::kDim);
  _canvas = &canvas.GetNode();
  _hand = &TutorialHand::Add(canvas);
  // Starts hidden; this must follow the _canvas assignment, which DisableHand dereferences.
  DisableHand();
}

void GenericTutorialManager::EnableHand(Vec3 position, GridTutorialActionType action) {
  _canvas->SetActive(true);
  UpdateHand(position, action);
}

void UITutorial::EnableTutorial(Action onClosed, kit::KivoButton* targetButton) {
  // Without this, a previous target's click would close the newly opened tutorial. The previous
  // onClosed is replaced uncalled.
  if (_targetButton) _targetButton->RemoveListener(this);
  _isTutorialActive = true;
  _onTutorialClosed = std::move(onClosed);
  _targetButton = targetButton;
  if (targetButton) targetButton->AddListener(this, [this] { DisableTutorial(); });
  GetNode().SetActive(true);
}

void UITutorial::DisableTutorial() {
  if (const Ref<kit::KivoButton> target = std::exchange(_targetButton, nullptr)) target->RemoveListener(this);
  _isTutorialActive = false;
  GetNode().SetActive(false);
  // Taken out and run last, so the callback may call EnableTutorial again without its new state
  // being wiped.
  Call(std::exchange(_onTutorialClosed, {}));
}

void UITutorial::Update() {
  if (_isTutorialActive && !_targetButton && Input::TouchBegan()) DisableTutorial();
}

}  // namespace lark::gameplay
