/*
 * Keeps the player's stage on the ladder and answers what that stage is worth. The count and the
 * animation flags are persisted, so a climb or fall can be played by the wheel later, while the
 * input block and the debug count live only in the run's state. Wins and losses come in through
 * AddStreak and ResetStreak, which update the flags together with the count; level start reads the
 * multiplier back out through the gather hook.
 */
#include "features/multiplier_platform/multiplier_platform_helper.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "features/hub/kivo_feature_hub.h"
#include "features/multiplier/multiplier_manager.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::features {
namespace {

using Helper = MultiplierPlatformHelper;
using Store = PersistenceManager;

// Stages count from 1, so stage n sits at index n - 1 of the reward list. It is also the default
// for both saved counts.
constexpr int kFirstStage = 1;

const PersistedItem<int> kStreakCount{"MultiplierPlatformStreakCount", kFirstStage};
const PersistedItem<int> kBeforeFailStreakCount{"MultiplierPlatformBeforeFailStreakCount", kFirstStage};
const PersistedItem<bool> kIntroScreenShown{"MultiplierPlatformIntroScreenShown"};
const PersistedItem<bool> kAppearAnimationShown{"MultiplierPlatformAppearAnimationShown"};
const PersistedItem<bool> kIncreasePending{"MultiplierPlatformIsIncreaseAnimationPlay"};
const PersistedItem<bool> kResetPending{"MultiplierPlatformIsResetAnimationPlay"};
const PersistedItem<bool> kStage1IntroShown{"MultiplierPlatformIsStage1IntroAnimationShown"};
const PersistedItem<bool> kStage3IntroShown{"MultiplierPlatformIsStage3IntroAnimationShown"};
const PersistedItem<bool> kHasWonALevel{"MultiplierPlatformIs1LevelCompleted"};

struct State {
  bool blockInput = false;
  int debugStreakCount = 0;
};

int LastStage() { return static_cast<int>(Helper::TryGetAllStreakRewards().size()); }

void OnLevelStartGather(Parameters& parameters) {
  // With no multiplier the key is left out altogether, so whoever reads the parameters has to cope
  // with its absence.
  if (const auto multiplier = Helper::TryGetCurrentStageStreakMultiplier()) {
    parameters[Helper::kStreakMultiplierParameter] = *multiplier;
  }
}

void OnLevelSuccessDistribute(Parameters&) { Helper::SetMultiplierPlatformIs1LevelCompleted(true); }

void AddDebugOptions() {
  DebugOptions::Category("Multiplier Platform")
      .Value(
          "AddStreakCount", [] { return RunState<State>().debugStreakCount; },
          [](int count) { RunState<State>().debugStreakCount = count; })
      .Action("AddStreak", [] { Helper::AddStreak(RunState<State>().debugStreakCount); })
      .Action("ResetStreak", Helper::ResetStreak);
}

}  // namespace

void Helper::Init() {
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStart, {.gather = OnLevelStartGather});
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelSuccess, {.distribute = OnLevelSuccessDistribute});
  AddDebugOptions();
}

bool Helper::IsActive() {
  return KivoFeatureHubHelper::GetFeatureManager(KivoFeature::MultiplierPlatform).IsFeatureEnabled();
}

int Helper::GetCurrentStreakCount() { return Store::Get(kStreakCount); }

bool Helper::IsMaxStreak() { return GetCurrentStreakCount() == LastStage(); }

// With five stages, 7 is stored as 5 and -2 as 0. An empty ladder makes both bounds 0, which
// std::clamp still accepts.
void Helper::SetStreakCount(int value) { Store::Set(kStreakCount, std::clamp(value, 0, LastStage())); }

void Helper::AddStreak(int value) {
  // At the top stage this leaves before the flag is set, so the wheel is not told to play a climb
  // that did not happen.
  if (!IsActive() || IsMaxStreak() || !GetAppearAnimationShown()) return;
  SetIsIncreaseAnimationPlay(true);
  SetStreakCount(GetCurrentStreakCount() + value);
}

void Helper::ResetStreak() {
  if (!IsActive()) return;
  // Must come before the count is overwritten below, or the stage the player fell from would be
  // lost.
  SetBeforeFailStreakCount(GetCurrentStreakCount());
  SetIsResetAnimationPlay(true);
  SetStage3IntroAnimationShown(false);
  SetStage1IntroAnimationShown(false);
  SetStreakCount(kFirstStage);
}

const std::vector<MultiplierPlatformRewardData>& Helper::TryGetAllStreakRewards() {
  return MultiplierPlatformConfigHelper::RewardData();
}

std::optional<MultiplierPlatformRewardData> Helper::TryGetCurrentStageStreakRewardData() {
  const auto& stages = TryGetAllStreakRewards();
  // Searches by the stage field rather than by position, so a count of 0 or a gap in the
  // configuration gives nullopt. The result is a copy.
  const auto found = std::ranges::find(stages, GetCurrentStreakCount(), &MultiplierPlatformRewardData::stage);
  return found == stages.end() ? std::nullopt : std::optional(*found);
}

std::optional<int> Helper::TryGetCurrentStageStreakMultiplier() {
  // The stage is looked up only while the platform is active; the moves below have no such
  // condition.
  const auto stage = IsActive() ? TryGetCurrentStageStreakRewardData() : std::nullopt;
  if (!stage) return std::nullopt;
  return stage->multiplier * (MultiplierManager::IsX2Active() ? MultiplierManager::kX2Factor : 1);
}

std::optional<int> Helper::TryGetCurrentStageStreakMove() {
  const auto stage = TryGetCurrentStageStreakRewardData();
  return stage ? std::optional(stage->move) : std::nullopt;
}

int Helper::GetCurrentActiveMove() {
  // Walks down from the current stage. With moves 0, 0, 2, 0 and the count at 4, index 3 gives
  // nothing and index 2 gives 2. The min keeps a saved count larger than the ladder within the
  // list, and a count of 0 skips the loop. Positions stand for stages here, so the list has to be
  // in stage order.
  for (int index = std::min(GetCurrentStreakCount(), LastStage()) - 1; index >= 0; --index) {
    if (const int move = TryGetAllStreakRewards().at(index).move; move > 0) return move;
  }
  return 0;
}

std::optional<int> Helper::TryGetStreakAdditionalMovePlayAnimation(const Action& onStarted, const Action& onCompleted) {
  const std::optional<int> move = TryGetCurrentStageStreakMove();
  // A missing stage or a negative move ends here without running either callback, so a caller must
  // not wait for them after nullopt.
  if (!move || *move < 0) return std::nullopt;
  // The moves simply join the count, so their showing is over as it starts.
  Call(onStarted);
  Call(onCompleted);
  // A stage with 0 moves of its own passes on those of the nearest lower stage that has some, or 0
  // if none does.
  return *move > 0 ? *move : GetCurrentActiveMove();
}

bool Helper::GetIntroScreenShown() { return Store::Get(kIntroScreenShown); }
void Helper::SetIntroScreenShown(bool value) { Store::Set(kIntroScreenShown, value); }

bool Helper::GetAppearAnimationShown() { return Store::Get(kAppearAnimationShown); }
void Helper::SetAppearAnimationShown(bool value) { Store::Set(kAppearAnimationShown, value); }

int Helper::GetBeforeFailStreakCount() { return Store::Get(kBeforeFailStreakCount); }
void Helper::SetBeforeFailStreakCount(int value) { Store::Set(kBeforeFailStreakCount, value); }

bool Helper::GetIsIncreaseAnimationPlay() { return Store::Get(kIncreasePending); }
void Helper::SetIsIncreaseAnimationPlay(bool value) {
  Store::Set(kIncreasePending, value);
  // Only true clears the other flag, so a loss after an unplayed win leaves just the fall to show.
  // Passing false once an animation is done leaves the other flag alone.
  if (value) Store::Set(kResetPending, false);
}

bool Helper::GetIsResetAnimationPlay() { return Store::Get(kResetPending); }
void Helper::SetIsResetAnimationPlay(bool value) {
  Store::Set(kResetPending, value);
  if (value) Store::Set(kIncreasePending, false);
}

bool Helper::GetStage1IntroAnimationShown() { return Store::Get(kStage1IntroShown); }
void Helper::SetStage1IntroAnimationShown(bool value) { Store::Set(kStage1IntroShown, value); }

bool Helper::GetStage3IntroAnimationShown() { return Store::Get(kStage3IntroShown); }
void Helper::SetStage3IntroAnimationShown(bool value) { Store::Set(kStage3IntroShown, value); }

bool Helper::GetMultiplierPlatformIs1LevelCompleted() { return Store::Get(kHasWonALevel); }
void Helper::SetMultiplierPlatformIs1LevelCompleted(bool value) { Store::Set(kHasWonALevel, value); }

// Hands out a reference, so callers set the block by assigning to the result.
bool& Helper::BlockInput() { return RunState<State>().blockInput; }

}  // namespace lark::features
