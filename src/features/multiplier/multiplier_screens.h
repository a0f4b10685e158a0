// Where the player meets the x2 item: its introduction, and the pop-up in which its time is claimed.
#pragma once

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::services {
enum class AdShowResult;
}

namespace lark::features {

class X2MultiplierVisualUpdater;

enum class MultiplierPopUpOpenType { Flow = 0, Button = 1 };

struct MultiplierPopUpParameters : OnCompleteScreenParameters {
  explicit MultiplierPopUpParameters(MultiplierPopUpOpenType openType, Action onComplete = {})
      : OnCompleteScreenParameters(std::move(onComplete)), openType(openType) {}

  MultiplierPopUpOpenType openType;
};

// Completes when it is closed, or when the claimed time has landed.
class MultiplierPopUp final : public BaseScreen {
 public:
  // A claim has landed, and no x2 ran before it.
  static Event<>& OnSequenceCompletedNoX2();

 private:
  void Build(Node& root) override;
  void AddExample(Node& body);
  void Prepare(const BaseScreenParameters& parameters) override;
  void Cancel();
  void ClaimFree();
  void WatchAd();
  void OnAdAnswer(services::AdShowResult result);
  void PlayCollect(bool hasX2);

  kit::ButtonView *_cancelButton = nullptr, *_freeButton = nullptr, *_nonFreeButton = nullptr;
  Node *_tutorialHand = nullptr, *_example = nullptr;
  Image* _icon = nullptr;
  std::vector<Image*> _trophies;
  Text *_introText = nullptr, *_lengthText = nullptr;
  X2MultiplierVisualUpdater* _ribbon = nullptr;
  Action _onComplete;
};

// Flies the item to its button and hands over to the pop-up, which completes it.
class MultiplierIntroScreen final : public OnCompleteScreen {
  void Build(Node& root) override;
  void OnContinueClick();
  void OnCollect();

  Image* _icon = nullptr;
};

}  // namespace lark::features
