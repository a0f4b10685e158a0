// The way into a win-streak balloons run: the intro offers the event and starts a run, for free or for a rewarded ad;
// the start screen gathers the crowd and then opens the tower for the first time.
#pragma once

#include <string>

#include "features/win_streak_event/win_streak_event_data.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::services {
class ProfilesBubble;
}

namespace lark::features {

class WinStreakEventIntroScreen final : public BaseScreen {
 public:
  explicit WinStreakEventIntroScreen(EventStage stage) : _eventStage(stage) {}

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void ExitButtonClick();
  void StartButtonClick();
  void Start();

  EventStage _eventStage;
  Node *_lockPanel = nullptr, *_startButton = nullptr, *_rewardedButton = nullptr;
  Text *_introText = nullptr, *_description = nullptr, *_halfPrize = nullptr, *_grandPrize = nullptr;
  std::vector<Node*> _balloons;
  std::string _source;
  Action _onComplete;
};

class WinStreakEventStartScreen final : public OnCompleteScreen {
 public:
  explicit WinStreakEventStartScreen(EventStage stage) : _eventStage(stage) {}

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void StartButtonClick();

  EventStage _eventStage;
  services::ProfilesBubble* _profilesBubble = nullptr;
  kit::ButtonView* _startButton = nullptr;
};

ScreenType StartScreenType(EventStage stage);

}  // namespace lark::features
