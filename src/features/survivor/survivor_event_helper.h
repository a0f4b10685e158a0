// The survivor event: a timed run of its own game type over two boards, offered from the menu. This file holds its
// record and lifecycle: when the play button offers it, how runs are counted per day and in all, the status that the
// menu and the screens read, and the rewards. The run itself is played in the game scene (gameplay/survivor).
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/flow/flow_item.h"
#include "framework/inventory/reward_data.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/screens/base_screen.h"
#include "framework/time/generic_timer.h"

namespace lark::features {

// Stored as numbers: never renumber.
enum class SurvivorEventStatus { NotStarted = 0, InProgress = 1, Ended = 2 };
// The modes of the progress map.
enum class SurvivorEventProgressScreenOpenType { Start = 0, Lose = 1, Win5 = 2, Win10 = 3 };

struct SurvivorEventData {
  int startTime = -1;  // UTC seconds of the latest run's start
  int endTime = 0;
  int eventDay = 0;  // UTC day number of that start
  int step = 0;      // reward step reached: 0 none, 1 the first, 2 the final
  int index = 0;     // runs started in all; also the run's name in analytics
  int dailyIndex = 0;
  SurvivorEventStatus status = SurvivorEventStatus::NotStarted;

  // As {"StartTime", "EndTime", "EventDay", "Step", "Index", "DailyIndex", "SurvivorEventStatus"}, the status as its
  // number.
  std::string Serialize() const;
  // Throws on text that is not a JSON object; absent members keep their values of a new record.
  static SurvivorEventData Parse(const std::string& text);
};

struct SurvivorEventProgressScreenParameters : BaseScreenParameters {
  SurvivorEventProgressScreenParameters(SurvivorEventProgressScreenOpenType type, Action onComplete = {})
      : ScreenOpenType(type), OnComplete(std::move(onComplete)) {}

  SurvivorEventProgressScreenOpenType ScreenOpenType;
  Action OnComplete;
};

class SurvivorEventHelper {
 public:
  static inline const PersistedItem<std::string> kDataKey{"survivorEventData", ""};
  // The main level index at which the intro was last offered.
  static inline const PersistedItem<int> kLastIntroShownLevel{"survivorLastIntroShownLevel", 0};
  static constexpr int kAutoPopUpLevels = 12;

  // Start-up hook: the play check, the menu's survivor play button and the day check.
  static void Init();

  // Read once per app run; a new record is not stored until it first changes.
  static SurvivorEventData& Data();
  static bool IsEnabledByConfig();
  static int OpenLevel();
  // Switched on and open at the current level.
  static bool IsEventEnabled();

  // The one rule for every way into a run: whether the current level may be played as a run of the event now. The
  // event is switched on and open there, the level is a survivor level whose two boards are there, and today's run
  // has not been won yet. Where it says no, a survivor level too is played as an ordinary level.
  static bool CanPlayRun();
  // Whether the current level is played as the run that has been started today, and may be: what takes the play
  // button into the run and what the run's prize asks.
  static bool IsRunOn();
  // Asked once, as the run numbered `index` is won, which was on as it started: whether it pays the prize. It does
  // while it is still the latest run, not yet paid, and runs may still be played here. A new UTC day that starts the
  // event over during the run does not take the prize of a run that the event started the day before.
  static bool CanPayRun(int index);

  static void OnPlayButtonClick();
  // True lets the level start; false offers a run where one may be played, at the open level and again every 12
  // levels after it.
  static bool PlayButtonCheck();
  static void PlayButtonFail();
  static void OnIntroShow();

  static SurvivorEventStatus GetEventStatus() { return Data().status; }
  // Raises the status event even when the value stays, and saves.
  static void UpdateEventStatus(SurvivorEventStatus status);
  static void UpdateEventStep(int step);
  static void Save();
  static bool IsFirstRewardTaken() { return Data().step > 0; }
  static bool IsWarningExist() { return GetEventStatus() == SurvivorEventStatus::InProgress; }
  static bool IsEventCompleted() { return GetEventStatus() == SurvivorEventStatus::Ended; }
  static void ForceFailEvent() { UpdateEventStatus(SurvivorEventStatus::NotStarted); }
  // A survivor level is retried: a new run.
  static void OnRetry();
  static std::string GetRemainingTimeString();
  static GenericTimer::Decision TimeDecider();
  static int GetIndex() { return Data().index; }
  static int GetDailyIndex() { return Data().dailyIndex; }

  // Set when a run has been won, consumed by the menu step that shows the prize.
  static bool& ShouldGiveLastRewards();
  // Old and new status.
  static Event<SurvivorEventStatus, SurvivorEventStatus>& OnEventStatusChange();
};

class SurvivorEventLifeTimeManager {
 public:
  static int SurvivorEventDuration();
  // Starts a run: a new record index, counted for the day.
  static void StartEvent();
  // Every frame: on a new UTC day the event starts over.
  static void DoTimeCheck();
  static Due NextTimeCheck();
  // The first step's table for 1, the final table for any other value.
  static std::vector<RewardData> GetEventRewardData(int step);
  // Grants the step's rewards and stores the step; the final step also ends the event.
  static void CompleteEvent(int step);
};

// The menu step: the prize of a won run, or the end of a run that was left unfinished.
class SurvivorEventFlowItem final : public IFlowItem {
 public:
  void Process(Action onComplete) override;
};

}  // namespace lark::features
