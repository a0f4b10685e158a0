// The level race: beat a number of levels before four named bots do, within a set time. The bots do not play; a bot's
// progress follows from the seconds since the start and its pace in the event data, so nothing runs while the app is
// closed. The first three places win the rewards of their place.
//
// One record holds the race. The intro screen joins with Participate; LevelSuccess counts each won level; the end
// screen hands out the prize and resets the record with EndRace. Race times are local epoch seconds: the device's wall
// clock in its own zone, counted as if it were UTC.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "features/level_race/level_race_data.h"
#include "framework/analytics/parameters.h"
#include "framework/levels/level_outcome.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/screens/screen_type.h"

namespace lark::features {

class LevelRaceFeatureData {
 public:
  // From this level index on, a new race is run at the harder difficulty.
  static constexpr int kDifficultyLimitLevel = 11;

  // The packed event data named by the configuration.
  static std::string DataPath();
  // Whether the menu flow invites the player at this level; replaceable.
  static std::function<bool(int level)>& ShouldShowIntroAtFlow();
};

class LevelRacePersistedTypes {
 public:
  static inline const PersistedItem<std::string> kPersistedDataString{"LevelRacePersistedData", ""};
  // Races joined; the first is free, later ones cost an ad.
  static inline const PersistedItem<int> kEnterCount{"LevelRaceEnterCount", 0};
};

class LevelRaceHelper {
 public:
  static constexpr int kBotSegment = LevelRaceEventData::kSegmentLevels;
  static constexpr int kBannerPriority = 1;
  static constexpr const char* kBannerEvent = "level_race";
  static constexpr const char* kCompleteBannerTemplate = "LevelRaceCompleteBanner";
  static constexpr const char* kUserName = "<size=45><color=#00FF00><b>YOU</b></color></size>";
  static constexpr const char* kFirstText = "You won the Level Race!";
  static constexpr const char* kSecondText = "You finished 2nd and won a prize!";
  static constexpr const char* kThirdText = "You finished 3rd and won a prize!";
  static constexpr const char* kLoseText = "You haven't won any prizes. Try your luck in the next race!";
  static constexpr const char* kAnalyticsEvent = "level_race";

  // Start-up hook: counts won levels, offers the banner, ends a race that is no longer open, and adds the debug option.
  static void Init();

  // Switched on and its event data readable.
  static bool IsEnable();
  static int OpenLevel();
  static bool IsOpen();
  static bool IsEntryLevelPassed();

  static const LevelRaceEventData& GetEventData();
  static int GetLevelGoal() { return GetEventData().levelGoal; }
  static int GetRaceDuration() { return GetEventData().raceDuration; }
  static const std::vector<RewardData>& GetRewardsForRank(int rank);
  static const LevelRaceBotDifficultyData& GetCurrentDifficultyData();

  static const LevelRacePersistedData& GetPersistedData();
  static void SetPersistedData(LevelRacePersistedData data);
  static void ResetRace();
  static LevelRaceState GetState() { return GetPersistedData().state; }
  static int GetLevelsPassed() { return GetPersistedData().levelsPassed; }

  static void Participate();
  // Counts a won level; answers whether it counted.
  static bool TryAddProgress();
  // Only during a race.
  static void ForceSetProgress(int value);

  static int GetPassedSeconds();
  static int GetRemainingSeconds();
  // Levels the bot has beaten after that many seconds; -1 stands for the seconds passed so far.
  static int GetProgressForBot(int botIndex, int passedSecondsOverride = -1);
  static int GetFinishDurationForBot(int botIndex);
  static int GetFinishSecondsForBot(int botIndex);

  // Five rows, best first.
  static std::vector<LevelRaceRankingRow> GetRankings();
  // Time up, three at the goal, or the player at the goal. True for a reset record, so ask the state first.
  static bool IsEnded();
  static int GetUserRank();  // from 0
  static std::string GetLevelCountsString();
  static void EndRace(int userOrder);
  // The text of a final place from 0.
  static const char* GetPlaceText(int order);

  static ScreenType GetScreenTypeToOpen();
  static bool IsNotificationAvailable();
  static bool ShouldShowCompleteBanner();
  static bool ShouldShowIntroAtFlow(int level);

  // For the event "level_race": at the join, and at the end.
  static Parameters GetEvtParameters(bool isEnd);

  // Raised when the player joins a race.
  static Event<>& OnRaceStart();

  // The two halves of LevelSuccess.
  static void OnLevelSuccessGather(const LevelOutcome& won, Parameters& parameters);
  static void OnLevelSuccessDistribute(const LevelOutcome& won, Parameters& parameters);

  // Four distinct bot names; the faster bots look like players who never chose a name, the more so early on.
  static std::vector<std::string> GetFakeNames();
};

}  // namespace lark::features
