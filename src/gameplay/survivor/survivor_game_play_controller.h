// The referee of a survivor run, on the game scene's HUD: the run's clock, which starts at the first move and pauses
// while anything holds it; the stage counter; the warnings as time runs short; and its own top bar with the stage
// road, the moves and the time. A vehicle may move only while nothing holds the clock. Outside the survivor game
// type it hides and does nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/levels/level_type.h"
#include "framework/screens/screen_type.h"
#include "services/ads/ad_manager_adapter.h"

namespace lark::inline engine {
class RectTransform;
class Text;
class Image;
}  // namespace lark::inline engine

namespace lark::kit {
class BarView;
}

namespace lark::gameplay {

class SurvivorEventGamePlayController final : public Component {
 public:
  static constexpr float kTimePressureLimit = 10;
  static constexpr float kTimeEndBonus = 30;
  static constexpr int kEndlessPressure = 1000;

  // Adds the run's bar to the HUD.
  static void Build(Node& hud);
  static SurvivorEventGamePlayController* Instance();

  bool CanMove() const { return _timeBlockers.empty(); }
  void OnGamePause(const std::string& source) { _timeBlockers.push_back(source); }
  void OnGameResume(const std::string& source);
  void OnPostTruckClick();
  void CloseSettingsButton();
  void OrangePointAnimation(int index);
  void UpdateMoveText(const std::string& text);
  bool ShouldShowAd() const { return false; }
  void ShowAd(const services::AdManagerAdapter::OnComplete& onInterComplete);
  // Each time a board is shown: the introduction of an element that the stage brings.
  static void HandleTutorials();
  void StartEvent();
  // The run's end once both stages are done, then onComplete; before that, nothing.
  void ProcessProgressFlow(const Action& onComplete);
  int GetRemainingTime() const { return static_cast<int>(_timer); }
  void PlayTimerHitSFX();
  void PlayTimerSFX();
  void OnPressureEnd() { ++_pressureCount; }

  int activeStage = 1;
  const std::vector<std::string>& TimeBlockers() const { return _timeBlockers; }
  float TimeLeft() const { return _timer; }
  bool IsPressureShowing() const { return _timePressureActive; }

 private:
  struct Parts {
    Node* visuals = nullptr;
    Node* settingsButton = nullptr;
    Text* movesText = nullptr;
    Text* timerText = nullptr;
    kit::BarView* progressSlider = nullptr;
    std::vector<Image*> sliderOrangePoints;
    Node* pressure = nullptr;
    Node* timerPlate = nullptr;
  };

 public:
  explicit SurvivorEventGamePlayController(Parts parts) : _parts(parts) {}

 private:
  static void BuildLooks(RectTransform& visuals, Parts& parts);

 private:
  void OnCreate() override;
  void OnStart() override;

  void RegisterToHub();
  void OnFirstMove();
  Task RunClock();
  void UpdateTimer(float ratio);
  void UpdateStageVisuals();
  void CheckTimePressure();
  void StartPressure(int count);
  Task PressureRoutine(int count);
  void ShowPressure(bool isShown);
  void ResetTimePressureAnim();
  void OnTimeEnd();
  void OnAnyScreenOpen(ScreenType screen);
  void OnAnyScreenClose(ScreenType screen);

  Parts _parts;
  std::vector<std::string> _timeBlockers;
  float _timer = 0;
  float _levelDuration = 0;
  bool _gameEnded = false;
  bool _runCompleted = false;
  // The event's number of the run in play, when the event had it on as the run began: the run that may pay the prize.
  std::optional<int> _runIndex;
  bool _isClockRunning = false;
  int _pressureCount = 0;
  bool _timePressureActive = false;
  bool _sixtyPlayed = false;
  bool _thirtyPlayed = false;
  Routine _pressureRoutine;
  Tween _sliderTween;

  static const std::map<int, Element> kElementPopUps;
};

}  // namespace lark::gameplay
