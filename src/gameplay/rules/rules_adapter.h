// What the rules of a level ask of the features above them: the multipliers a level is played with, the bonus moves of
// a streak and the state of the energy, for the level's reports. The level scene fills it in from a start-up hook; the
// defaults play a level as the level tool does, at x1 and with no bonus.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/app_run.h"
#include "engine/core/object.h"

namespace lark::gameplay {

struct RulesAdapter {
  static RulesAdapter& Get() { return RunState<RulesAdapter>(); }

  std::function<float()> totalMultiplier = [] { return 1.0f; };
  // The multiplier platform's stage, already doubled while x2 is on; empty without a stage.
  std::function<std::optional<int>()> platformMultiplier = [] { return std::nullopt; };
  std::function<bool()> isX2Active = [] { return false; };
  std::function<int()> platformStreak = [] { return 0; };
  // The moves that the platform's streak adds to the budget, with the start and the end of the show that brings them.
  std::function<std::optional<int>(const Action& onStarted, const Action& onCompleted)> bonusMoves =
      [](const Action&, const Action&) { return std::nullopt; };
  std::function<std::string()> energyStatus = [] { return std::string(); };
};

}  // namespace lark::gameplay
