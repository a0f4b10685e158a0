// How an attempt at a level ended, as one value. The rules raise it once per ending, through LevelEnd, and whatever
// follows a level (the won screen, the offer, ads, the next scene, analytics, the features) listens to it there.
//
// The outcome rides on the hub's LevelSuccess or LevelFail, so the gatherers, the distributors and the analytics event
// keep their order and their one set of parameters. Those parameters still carry the level's keys for analytics; no
// listener reads the level's identity or ending back out of them.
//
//   LevelEnd::OnWon(Owner::App(), {.distribute = [](const LevelOutcome& won, Parameters&) { Count(won.level); }});
#pragma once

#include <functional>
#include <optional>

#include "engine/core/event.h"
#include "framework/events/game_event_hub.h"
#include "framework/events/typed_game_event.h"
#include "framework/levels/level_type.h"

namespace lark::inline framework {

// Why a level was lost; the end-game offer answers with it too.
enum class LevelFailReason { Move = 0, Time = 1, Pedestrian = 2, Stuck = 3 };

// How the player paid for a continue.
enum class EGOAcceptType { None = 0, Coin = 1, AdWatch = 2, AdSkip = 3 };

enum class LevelEnding { Won, Skipped, SideSkipped, Failed };

struct LevelOutcome {
  int level = 0;  // the main level index as the attempt started
  LevelType type = LevelType::Normal;
  LevelCategory category = LevelCategory::Main;
  LevelEnding ending = LevelEnding::Won;
  int coins = 0;                              // what the win paid; nothing for a skip
  float multiplier = 1;                       // the total multiplier the level was played with
  int platformMultiplier = 1;                 // the multiplier platform's, x2 included, as the level started
  std::optional<LevelFailReason> failReason;  // only for a loss
  bool isSurvivorRun = false;

  bool IsWin() const { return ending != LevelEnding::Failed; }
  // A win that the player played out, and did not skip.
  bool IsPlayedWin() const { return ending == LevelEnding::Won; }
  // The end type that the level's events report ("success", "side_skip", "pedestrian_crash", ...).
  const char* EndType() const;
  // The total multiplier as the level's events report it, to one decimal. What a win pays by its multiplier (trophies,
  // stars) is counted from this figure, so that the event and the reward agree.
  float ReportedMultiplier() const;
};

class LevelEnd {
 public:
  using Listener = TypedGameEvent<LevelOutcome>::Listener;

  // Wins, skips included (the hub's LevelSuccess), and losses (LevelFail). A registration ends with its owner.
  static void OnWon(Owner owner, Listener listener);
  static void OnFailed(Owner owner, Listener listener);
  // After the whole hub event, analytics included: for what leaves the level (screens, ads, the next scene).
  static Event<const LevelOutcome&>& OnEnded();

  // For the rules, and for tests that stand in for them. The arguments after the outcome are the hub's.
  static void Raise(const LevelOutcome& outcome, Parameters parameters = {},
                    const std::optional<AnalyticsKeyList>& analyticsKeys = std::nullopt,
                    Parameters customParameters = {}, bool sendAnalytics = true);
  // The outcome of the attempt that ended last in this app run.
  static std::optional<LevelOutcome> Last();
};

}  // namespace lark::inline framework
