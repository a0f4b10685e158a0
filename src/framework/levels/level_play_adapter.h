// What the level rules ask of the features around a level. Each feature replaces its own entries from its start-up
// hook; without it the level plays as if the feature were off.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/app_run.h"
#include "engine/core/event.h"
#include "framework/screens/screen_type.h"

namespace lark::inline framework {

struct LevelPlayAdapter {
  static LevelPlayAdapter& Get() { return RunState<LevelPlayAdapter>(); }

  // Reward multipliers.
  std::function<float()> currentTotalMultiplier = [] { return 1.f; };
  std::function<bool()> isX2Active = [] { return false; };

  // The multiplier platform. Its multiplier is already doubled while x2 is active. When it grants extra moves it plays
  // an animation, and calls back at the start and the end of that.
  std::function<std::optional<int>()> stageStreakMultiplier = [] { return std::nullopt; };
  std::function<int()> currentStreakCount = [] { return 0; };
  std::function<int(Action, Action)> grantStreakMoves = [](const Action&, const Action&) { return 0; };

  // Energy, as "held/capacity".
  std::function<std::string()> currentEnergyStatus = [] { return "0/0"; };

  // Tournaments.
  std::function<bool()> isAnyTournamentActive = [] { return false; };
  std::function<ScreenType()> completeScreen = [] { return ScreenType::LeagueLeaderboardCompleteScreen_Empty; };

  // The level's file cannot be played, so LevelStart never comes. Whoever charged for entering gives it back.
  Event<> onLevelRejected;
};

}  // namespace lark::inline framework
