// What a player gives up by leaving a survivor run: the event's road, rolling back from the station the run has reached
// to the first, the stations passed on the way turning red.
#pragma once

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace lark::gameplay {

class FailWarningSurvivorEvent final : public UiComponent {
 public:
  static constexpr int kStations = 10;
  static constexpr float kSpacing = 110;              // between stations on the road
  static constexpr float kAnimationDuration = 0.35f;  // a station
  static constexpr float kAnimationAwait = 1;
  static constexpr float kAnimationAwaitAfterEnd = 1;
  static constexpr float kVisuals2TimeScale = 2;

  enum class StationState { Enabled, Closed, Closing };

  struct Parts {
    RectTransform* visuals = nullptr;   // the road's stations, which roll
    RectTransform* visuals2 = nullptr;  // the scenery behind, which rolls faster
    std::vector<Image*> stations;
  };

  // `stage` is the run's stage counter; the quit warning says so with a sound as well.
  FailWarningSurvivorEvent(Parts parts, int stage, bool isQuitWarning);

  StationState StateOf(int station) const { return _states.at(station); }
  float RoadX() const;

  // The warning's registration and looks. Start-up hook.
  static void Init();
  // The stage counter of the run being played, 1 outside one.
  static int CurrentStage();

 private:
  void OnEnable() override;
  void Update() override;
  void Reset();
  void SetState(int station, StationState state);
  float MoveSeconds() const { return kAnimationDuration * static_cast<float>(_stage - 1); }

  Parts _parts;
  int _stage;
  bool _isQuitWarning;
  std::vector<StationState> _states;
  int _currentStation = 0;
  float _time = 0;
  float _startX = 0;
};

// Draws the widget into `square`.
FailWarningSurvivorEvent& AddSurvivorFailWarning(RectTransform& square, int stage, bool isQuitWarning);

}  // namespace lark::gameplay
