// The star collection: three short events a week (Tuesday and Wednesday, Thursday and Friday, Saturday to Monday, in
// UTC on the game clock), in which every won level earns ten stars for each unit of its reward multiplier. The stars
// climb a ladder of steps read from assets/data/StarCollection; completing a step grants its rewards at once.
//
// The level controller and the menu reach it through StarCollectionAdapter, which Init fills. An event starts when the
// player meets its intro screen; until then the record holds the last one. The stars of the latest win are kept apart
// (GetLastAddedProgress) until the menu's bar has shown them arriving.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "features/star_collection/star_collection_data.h"

namespace lark::features {

class StarCollectionHelper {
 public:
  static constexpr int kIncreaseProgressCount = 10;  // Stars for a multiplier of 1.
  static constexpr int kDayOffset = 1;               // The event week starts on Tuesday.

  // Start-up hook.
  static void Init();

  // Switched on, past level 4 and from the configured level.
  static bool IsOpen();

  // The calendar of now.
  static int GetId();
  static EventLengthType GetEventLengthType();
  static int GetEventLength();  // Days.
  static int GetEventTargetDay();
  static int GetRemainingSeconds();
  // "ENDED" once the stored event is over.
  static std::string GetRemainingTimeString();

  static bool IsEventFinished();
  static bool IsEventCompleted(bool isBeforeAdd);
  static bool IsBarActive();
  static bool IsEventInProgress();

  static const StarCollectionPersistedData& GetPersistedData();
  static void SetPersistedData(const StarCollectionPersistedData& record);
  static void StartEvent();

  // Answers the stars earned, before the event's end clips them.
  static int OnLevelSuccess(float multiplier);
  static int AddProgress(float multiplierAmount, int progress, bool isDebug);

  // The ladder of the stored event's length, at the configured difficulty.
  static const EventData& GetEventData();
  static const StepData& GetStepData(int index);
  static int GetStepTarget(int index);
  static int GetCollectionLength();
  static int GetMaximumTarget();
  // The step that holds this many stars: the step count once the ladder is full.
  static int GetStepForProgress(int progress);
  static int GetStepDataIndex(bool isBeforeAdd);
  static const StepData& GetCurrentStepData(bool isBeforeAdd);
  // Not clamped: negative for a later step, above the target for an earlier one.
  static int GetProgressInStep(int index, bool isBeforeAdd);
  static int GetProgressInStepForAnalytics(int index, bool isBeforeAdd);
  // What the latest add completed, in step order.
  static std::vector<RewardData> GetEarnedRewardData();
  static std::vector<std::pair<RewardData, int>> GetEarnedRewardDataWithIndex();
  static std::string GetEventInfoParameterForAnalytic();

  static int GetLastAddedProgress();
  static void ResetLastAddedProgress();
  static bool CollectibleExists() { return GetLastAddedProgress() != 0; }
};

}  // namespace lark::features
