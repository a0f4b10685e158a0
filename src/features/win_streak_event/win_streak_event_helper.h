// The win-streak balloons: a daily run of wins in a row against a crowd of simulated rivals. Every won level lets only
// a random share of the remaining rivals through; winning the stage's number of levels in a row completes it. Refusing
// the end-game offer, quitting or restarting a level, a kill during a level or 24 hours since the start end the run.
// Prizes are coins at listed steps, split among those still in the run. Once the Day stage is completed, the Night
// stage (when switched on) can be joined.
//
// One record holds the run. The intro screen starts it with StartEvent; the hub's level events count wins and fail
// runs; the global tick ends what has expired; a scene unload refreshes the switches. The clock is the game's UTC
// clock.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/event.h"
#include "features/win_streak_event/win_streak_event_data.h"
#include "framework/analytics/parameters.h"
#include "framework/levels/level_outcome.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_type.h"

namespace lark::features {

namespace WinStreakEventPersistedTypes {
inline const PersistedItem<std::string> kPersistedDataString{"WinStreakEventPersistedDataString", ""};
// Runs started earlier on the same UTC day.
inline const PersistedItem<int> kDailyJoinCount{"WinStreakEventDailyJoinCount", 0};
inline const PersistedItem<bool> kFirstIntroPopupShowed{"WinStreakEventFirstIntroPopupShowed", false};
}  // namespace WinStreakEventPersistedTypes

// What the prize screen shows: the whole prize before it is split, and the rivals it is split with.
struct WinStreakRewardData {
  WinStreakEventRewardType rewardType = WinStreakEventRewardType::Big;
  int rewardAmount = 0;
  std::vector<BotInfo> participantBots;
};

struct BotDrop {
  float passRate = 1;
  bool isEgoUsed = false;
  float adjustedPassRate = 1;
};

class WinStreakEventHelper {
 public:
  static constexpr int kRunSeconds = 86400;
  static constexpr float kEgoPassRatePenalty = 0.13f;
  static constexpr int kEgoWindowWins = 5;
  static constexpr int kMinLevelIndex = 4;  // the event opens only above it
  static constexpr int kBannerPriority = 0;
  static constexpr const char* kBannerEvent = "win_streak_event";
  static constexpr const char* kDayBannerTemplate = "WinStreakEventCompleteBanner";
  static constexpr const char* kNightBannerTemplate = "WinStreakEventCompleteBannerNight";
  static constexpr const char* kFailedParameter = "win_streak_event_failed";
  static constexpr const char* kAnalyticsEvent = "win_streak_event";
  static constexpr const char* kWarningType = "WinStreakEvent";
  static constexpr const char* kWarningName = "Win Streak Balloons";
  static constexpr int kWarningPriority = 100000;
  // Event levels of the intro: every 12 levels, counted from 16.
  static constexpr int kFirstLoopLevel = 16;
  static constexpr int kLoopLevels = 12;

  // Start-up hook.
  static void Init();

  static const WinStreakEventData& GetEventData(EventStage stage);
  // Replaces the packed data of a stage for the rest of the app run.
  static void SetEventData(EventStage stage, WinStreakEventData data);
  // The Night data while a Night stage is switched on and reached, else the Day data.
  static const WinStreakEventData& GetEventData();

  static const WinStreakPersistedData& GetPersistedData();
  static void SetPersistedData(WinStreakPersistedData data);
  static EventStage GetEventStage();

  static bool IsEnable();
  static int OpenLevel();
  static bool IsStage2Enabled();
  static bool IsOpen();
  static bool ShouldShowTime() { return IsOpen(); }

  // In a run of either stage; never in the survivor game type, where `stage` is Day.
  static bool IsParticipated(EventStage* stage = nullptr);
  static bool CanParticipate(EventStage stage);
  static bool CanParticipate() { return CanParticipate(EventStage::Day) || CanParticipate(EventStage::Night); }
  static bool IsEventCompleted(EventStage stage);
  static bool IsNotificationAvailable() { return CanParticipate() && IsOpen(); }

  // The intro screen's start, with the source of the pop-up that offered it.
  static void StartEvent(const std::string& source);
  // A side skip's prize is not held back for a level-won screen, which it does not open.
  static void ProcessWin(LevelType levelType, bool isSideSkip = false);
  static void ProcessFail(LevelType levelType);
  static BotDrop CalculateBotsDrop(LevelType levelType);
  // How many of `count` rivals a pass rate drops: the ceiling of the failed share, at most all of them.
  static int BotsToDrop(float adjustedPassRate, int count);
  static void ProcessEventWinState();
  static void ProcessEventFailState();

  static bool IsStepHasReward(int step);
  // Whether the step is the last one, and its prize; none for a step without one.
  static std::pair<bool, std::optional<RewardInfo>> GetStepRewardData(int step);
  static WinStreakRewardData GetWinStreakEventReward();
  static bool IsStepWinAnimationShow(int step);
  // After a won level: the event screen plays its win or closing sequence.
  static bool ShouldShowWinAnimation();
  static bool ShouldShowStageBanner() { return !ShouldShowWinAnimation(); }

  // The bots that the latest drop removed, for the screens to burst.
  static const std::vector<BotInfo>& LastDroppedBots();

  // Listeners of the seconds left; a new one hears the value at once.
  static void RegisterTimeTracker(Owner owner, std::function<void(int)> listener);
  static void TriggerTimeLeft();
  static int GetTimeLeft();

  static bool IsWarningExist() { return IsParticipated(); }

  // The intro pop-up's decision. With `forShow` false only the daily reminder goes unrecorded.
  static bool ShouldShowIntroPopup(bool forShow, std::string& source, EventStage& stage);
  static bool IsInFTUELevel(int level);

  // Flags of one app run, read and cleared by the menu flow and the screens.
  static bool& IsFailedForFlow();
  static bool& ShouldShowInGameAnimationAfterDataSetConsumable();
  static bool& ShouldShowNightPopUp();

  static void MigrateStage2();
  static void OnSecondPass();
  static void OnSceneUnload(SceneType sceneType);

  static ScreenType EventScreenType(EventStage stage);
  static ScreenType IntroScreenType(EventStage stage);

 private:
  static void OnLevelSuccessGather(const LevelOutcome& won, Parameters& parameters);
  static void OnLevelSuccessDistribute(const LevelOutcome& won, Parameters& parameters);
  static void OnFailGather(Parameters& parameters);
  static void OnQuitDistribute(Parameters& parameters);
  static void OnRetryDistribute(Parameters& parameters);
  static void OnEndGameOfferRejectedDistribute(Parameters& parameters);
  static void OnEgoUsed(Parameters& parameters);
};

}  // namespace lark::features
