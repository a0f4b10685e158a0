// The survivor event's screens: the two invitations that start a run, the map of the event's road with its two gift
// boxes, the screen of a completed event, and the menu's button.
#pragma once

#include <vector>

#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "features/survivor/survivor_event_helper.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

// Offered by the play button's check: start a run, or play the level as usual.
class SurvivorEventPlayButtonIntroScreen final : public BaseScreen {
  void Build(Node& root) override;
  void OnStartClick();
  void OnSkipClick();
};

// Opened by the menu's button. Where no run may be played, it says where runs are played and starts none.
class SurvivorEventIntroScreen final : public OnCompleteScreen {
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnClick();
  void OnBackClick();

  Node* _startButton = nullptr;
  Node* _elsewhere = nullptr;
};

class SurvivorEventCompletedScreen final : public BaseScreen {
  void Build(Node& root) override;
};

// Bursts of confetti, with a bang, from the moment it is enabled: the first after kStartDelay, then one every
// kStartDelay + kInterval. `index` picks the bang.
class SurvivorFireworks final : public Component {
 public:
  static constexpr float kStartDelay = 0.3f;
  static constexpr float kInterval = 1.3f;

  SurvivorFireworks(ParticleSystem& burst, int index) : _burst(&burst), _index(index) {}

 private:
  void OnEnable() override;
  void OnDisable() override { _sequence.Kill(); }
  void Fire();

  ParticleSystem* _burst;
  int _index;
  Tween _sequence;
};

// A road of ten stations with a gift box halfway and one at the end.
class SurvivorEventProgressScreen final : public BaseScreen {
 public:
  static constexpr int kStations = 10;

  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnContinueClick();
  // Sets the run going: the survivor level behind the clouds.
  static void StartEvent();

 private:
  struct Station {
    Image* dot = nullptr;
    Text* label = nullptr;
  };

  void PrepareSlider(int currentStep);
  void Slide(int newStep, Action onComplete);
  void SetRoad(float steps);
  void SetStation(int index, bool isReached, bool isAnimated);
  void OpenBox(Node& box, Action onComplete);
  void Complete();

  SurvivorEventProgressScreenOpenType _screenOpenType = SurvivorEventProgressScreenOpenType::Start;
  Action _onComplete;
  int _currentStep = 0;
  kit::BarView* _road = nullptr;
  RectTransform* _truck = nullptr;
  std::vector<Station> _stations;
  Node* _giftBox1 = nullptr;
  Node* _giftBox2 = nullptr;
  kit::ButtonView* _continueButton = nullptr;
  Tween _fill;
};

// The menu's side button "SurvivorEvent", which leaves the menu while the event is off.
void AddSurvivorEventSagaButton(UiParent parent);

}  // namespace lark::features
