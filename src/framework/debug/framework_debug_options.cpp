/*
 * Registers the debug options for start-up, levels, challenge mode, inventory and time, nearly all
 * of them thin wrappers that forward to the helper classes. Entries made with AddVariable hold a
 * reference taken at registration, so the variable behind each must keep its address for the whole
 * run. The others go through a function each time the panel reads, writes or presses them.
 */
#include "framework/debug/framework_debug_options.h"

#include "engine/core/app_run.h"
#include "framework/config/config_value_manager.h"
#include "framework/config/sdk_key_manager.h"
#include "framework/debug/debug_options.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/challenge_mode_adapter.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/startup/initializer.h"
#include "framework/time/date_time_utils.h"

namespace lark::inline framework {
namespace {

// Kept in the run's state because the index is entered in one row of the panel and used later by
// the action in another.
struct State {
  int challengeLevelIndex = 1;
};

// For a variable that lasts as long as the app run.
template <class T>
void AddVariable(DebugCategory& category, std::string name, T& variable) {
  // The getter returns a copy, and the type of that copy decides how the panel edits the variable.
  // The setter writes straight through the reference, so nothing else is told of the change.
  category.Value(std::move(name), [&variable] { return variable; }, [&variable](T value) { variable = value; });
}

void AddStartUpOptions() {
  DebugOptions::Category("Initializer")
      .Value("MainLevels", [] { return LevelHelper::Debug().mainLevels; })
      .Action("DebugInitializerStatuses", Initializer::DebugInitializerStatuses)
      .Action("DebugConfigs", ConfigValueManager::DebugConfigs)
      .Action("DebugSDKKeys", SDKKeyManager::DebugSDKKeys);
  DebugOptions::Category("---Data Console---").Action("Reset All Data", PersistenceManager::ResetAllData);
}

void AddLevelOptions() {
  DebugCategory& levels = DebugOptions::Category("Level System");
  // These three have no setter and are therefore read-only. When no level index is forced, the
  // last one shows -1.
  levels.Value("LevelNameSr", [] { return LevelHelper::Debug().levelName; })
      .Value("LoopCountSr", [] { return LevelHelper::Debug().loopCount; })
      .Value("ForcedRealLevelIndexSr", [] { return LevelHelper::TryGetForcedRealLevelIndex().value_or(-1); });
  AddVariable(levels, "ForcedLevelSuccessCountSr", LevelHelper::Debug().forcedLevelSuccessCount);
  levels.Action("AddForcedLevelSuccess", LevelHelper::AddForcedLevelSuccess);
  AddVariable(levels, "LevelFolderDeciderEnabled", LevelFolderDesicederGame::LevelFolderDeciderEnabled());

  DebugCategory& challenge = DebugOptions::Category("Challenge Mode");
  AddVariable(challenge, "ChallengeLevelIndex", RunState<State>().challengeLevelIndex);
  // The index is looked up when the button is pressed, not now, so after 5 is entered in the row
  // above, StartChallenge gets 5.
  challenge
      .Action("StartChallenge", [] { ChallengeModeAdapter::StartChallenge(RunState<State>().challengeLevelIndex); })
      .Action("ResetAttemptData", ChallengeModeAdapter::ResetAttemptData);
}

// Energy has its option with the energy module, which must hear of the change.
void AddInventoryOptions() {
  using enum InventoryItemType;
  // Each pair becomes one editable count, and the order here is the order of the rows. To offer
  // another item, add its pair.
  constexpr std::pair<const char*, InventoryItemType> kCounts[] = {
      {"CoinsSr", Currency1},
      {"Booster1Sr", Booster1},
      {"Booster2Sr", Booster2},
      {"Booster3Sr", Booster3},
      {"Booster4Sr", Booster4},
      {"PreBooster1Sr", PreBooster1},
      {"PreBooster2Sr", PreBooster2},
      {"PreBooster3Sr", PreBooster3},
      {"Booster1TimedSr", Booster1Timed},
      {"Booster2TimedSr", Booster2Timed},
      {"WheelOfTicketSr", WheelSpinTicket},
  };
  // Both lambdas copy the type, since they run long after the loop has ended.
  for (const auto& [name, type] : kCounts) {
    DebugOptions::Category("Inventory")
        .Value(
            name, [type] { return InventoryHelper::GetInventoryItem(type); },
            [type](int count) { InventoryHelper::DebugSetInventoryItem(type, count); });
  }
}

void AddTimeOptions() {
  // Serves as the getter of the three offsets, which have only a setter to offer. Its int makes
  // their rows number fields, and they go back to showing 0 at the next refresh once the field
  // loses focus.
  const auto zero = [] { return 0; };
  DebugOptions::Category("---Time Console---")
      .Value("DAY OFFSET", zero, DateTimeUtils::SetTimeDayOffset)
      .Value("HOUR OFFSET", zero, DateTimeUtils::SetTimeHourOffset)
      .Value("MINUTE OFFSET", zero, DateTimeUtils::SetTimeMinutesOffset)
      .Action("Add Time Offset", DateTimeUtils::AddTimeSpan);
  DebugOptions::Category("---TimeSpan DEV TEST ---")
      .Value("UTC_TIME_OFFSET", DateTimeUtils::GetUtcTimeOffsetText)
      .Value("UTC_TIME", DateTimeUtils::GetUtcTimeText);
}

}  // namespace

// The four groups fill different categories, so their order among themselves does not change what
// the panel lists.
void AddFrameworkDebugOptions() {
  AddStartUpOptions();
  AddLevelOptions();
  AddInventoryOptions();
  AddTimeOptions();
}

}  // namespace lark::inline framework
