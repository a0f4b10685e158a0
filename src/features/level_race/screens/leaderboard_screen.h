#pragma once

#include <array>

#include "engine/core/task.h"
#include "features/level_race/level_race_data.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

class LevelRaceLeaderboardItem;

using LevelRaceItems = std::array<LevelRaceLeaderboardItem*, LevelRaceEventData::kBots + 1>;

// Adds the five standings plates to a pop-up's paper.
LevelRaceItems AddLevelRaceItems(Node& body);

// The standings of the running race, with the time left. The rows are as they stood when it opened.
class LevelRaceLeaderboardScreen final : public OnCompleteScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  Task TimerRoutine();
  void OnCloseClicked();

  LevelRaceItems _items{};
  Text *_timeLeftText = nullptr, *_descriptionText = nullptr;
  kit::ButtonView *_backButton = nullptr, *_continueButton = nullptr;
  Routine _timerRoutine;
};

}  // namespace lark::features
