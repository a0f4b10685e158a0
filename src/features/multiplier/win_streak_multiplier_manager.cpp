/*
 * Keeps the persisted count of wins in a row and turns it into a reward factor. Init connects it
 * to the game: wins raise the count, while giving up, or the app being killed in a normal level,
 * resets it. Other code asks IsOpen first, as the count alone doesn't tell whether the multiplier
 * applies.
 */
#include "features/multiplier/win_streak_multiplier_manager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/level_outcome.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "framework/scenes/scene_handler.h"
#include "framework/telemetry/segmentation_helper.h"
#include "framework/time/date_time_utils.h"

namespace lark::features {
namespace {

using Streak = WinStreakMultiplierManager;

// Indexed by the streak, so entry 0 is the factor without one. The steps are 0.1 up to a streak of
// 5 (1.5); 6 gives 2 and 7 gives 3.
constexpr std::array<float, Streak::kMaxWinStreak + 1> kFactors = {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 2, 3};

const PersistedItem<int> kStreakCount{"WinStreakMultiplierStreakCount", 0};

void RecordSegment() {
  SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::WinStreak, PlayerSegment::WinStreak,
                                             LevelHelper::GetLevelIndex(), DateTimeUtils::GetSecondsSinceEpochUTC());
}

void OnLevelWon(const LevelOutcome& won, Parameters&) {
  if (won.ending == LevelEnding::Skipped) return;
  // With an open level of 20, winning level 19 opens the multiplier and records the segment but
  // doesn't count. Winning level 20 is the first to raise the streak. A skipped level does
  // neither.
  if (Streak::OpenLevel() == won.level + 1) RecordSegment();
  if (won.level >= Streak::OpenLevel()) Streak::IncreaseStreak();
}

void OnGivingUp(const Parameters&) {
  if (Streak::IsMultiplierActive()) Streak::ResetStreak();
}

void OnOpenAfterKill(GameType killedLevel) {
  if (killedLevel == GameType::Normal) Streak::ResetStreak();
}

void OnSceneUnload(SceneType) {
  // A count can outlast the feature when the configuration switches it off or moves its open level
  // up; it is cleared here so that it doesn't come back later.
  if (Streak::GetWinStreak() > 0 && !Streak::IsOpen()) Streak::ResetStreak();
}

}  // namespace

void WinStreakMultiplierManager::Init() {
  using enum GameEventType;
  LevelEnd::OnWon(Owner::App(), {.distribute = OnLevelWon});
  GameEventHubHelper::Register(Owner::App(), {Quit, LevelRetry, EndGameOfferRejected}, {.distribute = OnGivingUp});
  InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(&OnOpenAfterKill);
  SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload);
}

bool WinStreakMultiplierManager::IsEnable() { return ConfigSystem::GetBool(ConfigKeys::WinStreakMultiplierEnabled); }

int WinStreakMultiplierManager::OpenLevel() {
  return IsEnable() ? ConfigSystem::GetInt(ConfigKeys::WinStreakMultiplierOpenLevel) : std::numeric_limits<int>::max();
}

bool WinStreakMultiplierManager::IsOpen() { return LevelHelper::GetLevelIndex() >= OpenLevel(); }

int WinStreakMultiplierManager::GetWinStreak() { return PersistenceManager::Get(kStreakCount); }

float WinStreakMultiplierManager::GetMultiplierAmount(int streak) {
  // Streaks beyond the last entry keep the top factor: 9 is read as 7 and gives 3. A negative
  // value gives 1.
  return kFactors[std::clamp(streak, 0, kMaxWinStreak)];
}

void WinStreakMultiplierManager::SetWinStreakSR(int value) { PersistenceManager::Set(kStreakCount, value); }

void WinStreakMultiplierManager::MigrateSegment() {
  if (IsOpen()) RecordSegment();
}

}  // namespace lark::features
