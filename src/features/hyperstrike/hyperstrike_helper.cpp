/*
 * Sets up the shared power-up rules for the hyperstrike and passes the questions of the menu and
 * the flow on to them. The gun's tuning takes another path: it is read straight from stored items,
 * which the debug panel can edit, and the rules know nothing of it.
 */
#include "features/hyperstrike/hyperstrike_helper.h"

#include "framework/config/config_keys.h"
#include "framework/debug/debug_options.h"

namespace lark::features {
namespace {

using Helper = HyperstrikeHelper;

// The rules take this item as their winCount, so CurrentStreak and SetCurrentStreak work on it
// through them.
const PersistedItem<int> kCurrentStreak{"HyperstrikeCurrentStreak", 0};
// The gun's tuning, from here to the last item. The second value of each is what the getters
// return until something else has been stored.
const PersistedItem<int> kComboRequired{"HyperstrikeComboRequired", 6};
const PersistedItem<float> kComboDrainTime{"HyperstrikeComboDrainTime", 10};
const PersistedItem<float> kLuckyStrikeRatio{"HyperstrikeLuckyStrikeRatio", 0.1f};
const PersistedItem<int> kLuckyStrikeShootCount{"HyperstrikeLuckyStrikeShootCount", 3};
const PersistedItem<bool> kIsLuckyStrikeTriggeredAtStart{"IsLuckyStrikeTriggeredAtStart", false};

void AddDebugOptions() {
  DebugOptions::Category("Hyperstrike")
      .Persisted("HyperstrikeCurrentStreakSR", kCurrentStreak)
      .Persisted("HyperstrikeComboRequiredSR", kComboRequired)
      .Persisted("HyperstrikeComboDrainTime", kComboDrainTime)
      .Persisted("HyperstrikeLuckyStrikeRatioSR", kLuckyStrikeRatio)
      .Persisted("HyperstrikeLuckyStrikeShootCountSR", kLuckyStrikeShootCount)
      .Persisted("IsLuckyStrikeTriggeredAtStartSR", kIsLuckyStrikeTriggeredAtStart);
}

}  // namespace

// Made on the first call, after which all callers share one object with its count and events. The
// target is a function, so the number of wins is looked up in the configuration whenever the rules
// ask for it. With a target of 10, a count of 9 is still charging and 10 switches the power-up on,
// provided that it is open.
PowerUpRules& Helper::Rules() {
  static PowerUpRules rules({.winCount = kCurrentStreak,
                             .isEnabled = ConfigKeys::HyperstrikeEnabled,
                             .openLevel = ConfigKeys::HyperstrikeOpenLevel,
                             .target = [] { return ConfigSystem::GetInt(ConfigKeys::HyperstrikeTargetStreak); },
                             .warningType = "Hyperstrike",
                             .warningName = "Hyper Strike",
                             .failWarningPriority = 50,
                             .quitWarningPriority = 50});
  return rules;
}

void Helper::Initialize() {
  Rules().Initialize();
  AddDebugOptions();
}

bool Helper::IsEnabled() { return Rules().IsEnabled(); }
int Helper::OpenLevel() { return Rules().OpenLevel(); }
int Helper::TargetStreak() { return Rules().Target(); }
bool Helper::IsOpen() { return Rules().IsOpen(); }

int Helper::CurrentStreak() { return Rules().Count(); }
void Helper::SetCurrentStreak(int count) { Rules().SetCount(count); }
bool Helper::IsHyperstrikeActive() { return Rules().IsActive(); }

// This getter and the four after it read the stored value on each call and keep no copy, so a
// change in the debug panel counts from the next read.
int Helper::ComboRequired() { return PersistenceManager::Get(kComboRequired); }
float Helper::ComboDrainTime() { return PersistenceManager::Get(kComboDrainTime); }
float Helper::LuckyStrikeRatio() { return PersistenceManager::Get(kLuckyStrikeRatio); }
int Helper::LuckyStrikeShootCount() { return PersistenceManager::Get(kLuckyStrikeShootCount); }
bool Helper::IsLuckyStrikeTriggeredAtStart() { return PersistenceManager::Get(kIsLuckyStrikeTriggeredAtStart); }

bool Helper::ShouldShowScreenFlow() { return Rules().ShouldShowScreenFlow(); }
bool Helper::ShouldPlayProgressAnimation() { return Rules().ShouldPlayProgressAnimation(); }
bool Helper::ShouldShowActivationScreenFlow() { return Rules().ShouldShowActivationScreenFlow(); }

PowerUpEvents& Helper::Events() { return Rules().Events(); }

// The step gets the function Rules, not its result, so creating a step does not itself build the
// rules.
HyperstrikeFlowItem::HyperstrikeFlowItem(bool isAfterWin)
    : PowerUpFlowItem(isAfterWin, {.rules = &Helper::Rules,
                                   .infoScreen = ScreenType::HyperstrikeScreen,
                                   .activationScreen = ScreenType::HyperstrikeActivationScreen}) {}

}  // namespace lark::features
