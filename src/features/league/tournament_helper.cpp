/*
 * Moves the player through the competitions on two records: its own, with a status for each type,
 * the previous type and the break flag, and the league record of TournamentDataHelper, with the
 * tier, id, bots and times. A type goes from Inactive to Active, and EndTournamentIfNeeded then
 * makes it Won or Failed by rank. TryStartNewTournament reads the old result, picks the next type,
 * and only then replaces the league record. The start events come last, when listeners can read
 * the new state.
 */
#include "features/league/tournament_helper.h"

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "features/league/league_analytics.h"
#include "features/league/league_helper.h"
#include "features/league/tournament_data_helper.h"
#include "framework/config/config_keys.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/persistence/stored_json.h"
#include "framework/time/date_time_utils.h"

namespace lark::features {
namespace {

using enum TournamentType;
using enum TournamentStatus;

const PersistedItem<std::string> kRecord{"tournament_data"};
// An hour, a day and a week in seconds, indexed by the type's value like the names below.
constexpr std::array<int, kTournamentCount> kDurations{3600, DateTimeUtils::kDaySeconds, DateTimeUtils::kWeekSeconds};
constexpr std::array<const char*, kTournamentCount> kNames{"Starter Tournament", "Rookie Tournament", "Trophy League"};
constexpr int kFirstParticipatingLevel = 5;
constexpr int kSunday = 6;

struct State {
  std::optional<TournamentPersistedData> record;
  Event<> onStart, onBreakStart;
};

TournamentStatus& StatusOf(TournamentType type) { return TournamentHelper::GetPersistedData().StatusOf(type); }

bool IsPastEnd() {
  // The one end time belongs to whichever competition runs. During the end second itself it is
  // still running.
  return TournamentDataHelper::GetPersistedData().endTimeSeconds < DateTimeUtils::GetSecondsSinceEpochUTC();
}

bool IsHeld() { return DynamicFlowSystem::GetStatus(DynamicFlowEvent::Tournament) == EventFlowHoldStatus::BeingHold; }

// Listeners hear of the break before it is saved; saving is left to the caller.
void BeginBreak() {
  TournamentHelper::GetPersistedData().isInBreak = true;
  TournamentHelper::OnTournamentBreakStart().Raise();
}

// Tournament3 leads to itself, which makes it repeat. As it is also always enabled, loops that
// step through this come to an end.
TournamentType After(TournamentType type) { return type == Tournament1 ? Tournament2 : Tournament3; }

// Needs the old competition's state, so call it before the statuses or the league record change.
// The clamp holds the ends: tier 0 with a change of -1 stays 0.
LeagueType TierAfterFinishingAt(int rankIndex) {
  if (TournamentHelper::GetActiveTournamentType() != Tournament3) return LeagueType::Bronze;
  const int change = TournamentDataHelper::GetEventData().EndRow(rankIndex).changeStatus;
  const int tier = static_cast<int>(LeagueHelper::GetLeagueType()) + change;
  return static_cast<LeagueType>(std::clamp(tier, 0, kLeagueTierCount - 1));
}

// Expects previousTournament to name the competition just finished. After Tournament1 with id 2,
// running it again gives id 3, while moving on to Tournament2 gives id 1. A first tournament gets
// id 1 too, its previous type being empty.
LeaguePersistedData NewRecord(TournamentType type, LeagueType tier) {
  const int botCount = static_cast<int>(TournamentDataHelper::GetEventData().botInfo.size());
  const LeaguePersistedData& old = TournamentDataHelper::GetPersistedData();
  const int start = TournamentHelper::GetActualStartTimeForTournament(type);
  return {.isActive = true,
          .leagueType = tier,
          .joinTimeSeconds = start,
          .endTimeSeconds = TournamentHelper::GetEndTimeFromStartTime(start, type),
          .leagueId = TournamentHelper::GetPreviousTournamentType() == type ? old.leagueId + 1 : 1,
          .prevLeagueType = old.leagueType,
          .botNames = LeagueHelper::GetFakeNames(old.leagueId + 1, tier, botCount),
          .botIcons = LeagueHelper::GetRandomBotAvatarItems(services::AvatarElementType::Icon, botCount),
          .botFrames = LeagueHelper::GetRandomBotAvatarItems(services::AvatarElementType::Frame, botCount),
          .tournamentType = type,
          .partialData = TournamentDataHelper::GetDefaultPartialData()};
}

}  // namespace

int TournamentHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKeys::TournamentOpenLevel); }

TournamentPersistedData& TournamentHelper::GetPersistedData() {
  std::optional<TournamentPersistedData>& record = RunState<State>().record;
  if (record) return *record;
  if (auto stored =
          ReadStoredRecord(kRecord, &TournamentPersistedData::Parse, {DamageLog::Error, "tournament record"})) {
    return record.emplace(std::move(*stored));
  }
  // A default record stays in memory only, until the next UpdatePersistedData.
  return record.emplace();
}

void TournamentHelper::UpdatePersistedData() { PersistenceManager::Set(kRecord, GetPersistedData().Serialize()); }

TournamentType TournamentHelper::GetActiveTournamentType() {
  // Completed counts as begun, so the order matters: with Tournament1 Completed and Tournament2
  // Active, the answer is Tournament2.
  for (const TournamentType type : {Tournament3, Tournament2, Tournament1}) {
    if (StatusOf(type) != Inactive) return type;
  }
  return GetFirstEnabledTournamentType();
}

TournamentType TournamentHelper::GetFirstEnabledTournamentType() {
  TournamentType type = Tournament1;
  while (!IsTournamentEnabled(type)) type = After(type);
  return type;
}

TournamentStatus TournamentHelper::GetActiveTournamentStatus() { return StatusOf(GetActiveTournamentType()); }

std::optional<TournamentType> TournamentHelper::GetPreviousTournamentType() {
  return GetPersistedData().previousTournament;
}

int TournamentHelper::GetNormalizedLeagueIndex() {
  return NormalizedLeagueIndex(GetActiveTournamentType(), LeagueHelper::GetLeagueType());
}

std::string TournamentHelper::GetTournamentName(TournamentType type) {
  return IsEnumMember(type) ? kNames[static_cast<int>(type)] : "Tournament";
}

bool TournamentHelper::IsTournamentEnabled(TournamentType type) {
  if (type == Tournament1) return ConfigSystem::GetBool(ConfigKeys::Tournament1Enabled);
  if (type == Tournament2) return ConfigSystem::GetBool(ConfigKeys::Tournament2Enabled);
  return type == Tournament3;
}

bool TournamentHelper::IsAllTournamentsEnabled() {
  return std::ranges::all_of(EnumValues<TournamentType>(), IsTournamentEnabled);
}

bool TournamentHelper::IsTournamentActive() {
  return std::ranges::any_of(GetPersistedData().statuses, [](TournamentStatus status) { return status != Inactive; });
}

bool TournamentHelper::IsAnyTournamentActive() {
  // Completed is left out: that type's result has been settled, and wins no longer count for it.
  const auto counts = [](TournamentStatus status) { return status == Active || status == Failed || status == Won; };
  return !IsHeld() && std::ranges::any_of(GetPersistedData().statuses, counts);
}

bool TournamentHelper::IsCurrentTournamentActive() { return !IsHeld() && GetActiveTournamentStatus() == Active; }

// Ignores the hold, unlike IsCurrentTournamentActive, so the menu flow can find an ended
// competition while the event is held.
bool TournamentHelper::IsCurrentTournamentEnded() {
  const TournamentStatus status = GetActiveTournamentStatus();
  return status == Won || status == Failed;
}

bool TournamentHelper::IsReadyToMultiply() { return LevelHelper::GetLevelIndex() >= OpenLevel() && !IsHeld(); }

// This level is fixed in code, whereas OpenLevel comes from the configuration; the two may differ.
bool TournamentHelper::CanParticipate() { return LevelHelper::GetLevelIndex() >= kFirstParticipatingLevel; }

std::string TournamentHelper::GetActiveTournamentRemainingTimeString() {
  const int end = TournamentDataHelper::GetPersistedData().endTimeSeconds;
  return DateTimeUtils::GetSecondsString(DateTimeUtils::GetRemainingTimeTo(end));
}

bool TournamentHelper::IsWeekFinished(int joinTimeSeconds) {
  return DateTimeUtils::GetWeekSinceEpoch(joinTimeSeconds) < DateTimeUtils::GetWeekSinceEpochUTC();
}

int TournamentHelper::GetProgressCalculationStartDayIndex() {
  const LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
  // Days count from Monday as 0. For a player who joined on a Wednesday and returns the Tuesday
  // after, the week is over and the answer is 6, its Sunday, instead of 1.
  const bool isOver = record.tournamentType == Tournament3 && IsWeekFinished(record.joinTimeSeconds);
  return isOver ? kSunday : DateTimeUtils::GetDayOfWeekUTC();
}

int TournamentHelper::GetActualStartTimeForTournament(TournamentType type) {
  if (type != Tournament3) return DateTimeUtils::GetSecondsSinceEpochUTC();
  // A newcomer's bots start today, so that they have no more than a few hours' lead.
  return GetPreviousTournamentType() == Tournament3 ? DateTimeUtils::GetStartSecondOfWeekUTC()
                                                    : DateTimeUtils::GetDayStartEpochUTC();
}

int TournamentHelper::GetEndTimeFromStartTime(int start, TournamentType type) {
  const int end = start + kDurations.at(static_cast<int>(type));
  // A newcomer who starts on a Thursday would otherwise run until the next Thursday; the cap ends
  // the run with the current week.
  return type == Tournament3 ? std::min(end, DateTimeUtils::GetEndOfWeekTimestamp()) : end;
}

bool TournamentHelper::HasTimeRunOut() { return GetActiveTournamentStatus() == Active && IsPastEnd(); }

void TournamentHelper::EndTournamentIfNeeded() {
  for (const TournamentType type : EnumValues<TournamentType>()) {
    if (StatusOf(type) == Active && IsPastEnd()) return FinishTournament(type);
  }
  UpdatePersistedData();
}

void TournamentHelper::FinishTournament(TournamentType type) { StatusOf(type) = CanPromote() ? Won : Failed; }

bool TournamentHelper::CanPromote() {
  const int rankIndex = LeagueHelper::GetUserRank() - 1;
  // A change of zero or less does not qualify: a Trophy League player who keeps the tier ends as
  // Failed, and the league runs again.
  return TournamentDataHelper::GetEventData().EndRow(rankIndex).changeStatus > 0;
}

bool TournamentHelper::TryStartNewTournament(bool isFirstTournament) {
  LeagueType tier = LeagueType::Bronze;
  if (!isFirstTournament) {
    // Sent while the league record is still the old one; the call with true below follows the new
    // record.
    LeagueAnalytics::SendTrophyLeague(false);
    const int rankIndex = LeagueHelper::GetUserRank() - 1;
    tier = TierAfterFinishingAt(rankIndex);
    if (!TryUpdateActiveTournament(rankIndex)) return false;
  }
  const TournamentType type = GetActiveTournamentType();
  StatusOf(type) = Active;
  GetPersistedData().isInBreak = false;
  // Comes after the status, since NewRecord looks up the tables and the difficulty of the active
  // type.
  TournamentDataHelper::SetPersistedData(NewRecord(type, tier));
  UpdatePersistedData();

  LeagueAnalytics::SendTrophyLeague(true);
  LeagueHelper::OnNewLeagueStart().Raise();
  OnTournamentStart().Raise();
  return true;
}

// The rank counts from 0 here: first place arrives as 0.
bool TournamentHelper::TryUpdateActiveTournament(int userRank) {
  const TournamentType active = GetActiveTournamentType();
  // Set before any reset, which leaves this field alone: it tells a player in a break from one who
  // has never started.
  GetPersistedData().previousTournament = active;
  if (LevelHelper::GetLevelIndex() < OpenLevel()) {
    ResetProgress();
    BeginBreak();
    UpdatePersistedData();
    return false;
  }

  TournamentType next = active;
  // A type switched off in the configuration is left even after failing.
  if (CanPromote() || !IsTournamentEnabled(active)) {
    // With Tournament1 won and Tournament2 disabled, one break begins and next becomes
    // Tournament3. TryStartNewTournament clears the break flag again.
    for (next = After(active); !IsTournamentEnabled(next); next = After(next)) BeginBreak();
    LeagueAnalytics::SendMovedOn(active, userRank);
    StatusOf(active) = Completed;
  }
  // Must follow the line that sets Completed: Tournament3 comes after itself and has to end up
  // Active.
  StatusOf(next) = Active;
  UpdatePersistedData();
  return true;
}

// Saves only the league record; the caller has to save the statuses. From id 0, the next
// competition gets id 1.
void TournamentHelper::ResetProgress() {
  GetPersistedData().statuses.fill(Inactive);
  LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
  record.leagueType = LeagueType::Bronze;
  record.leagueId = 0;
  record.isActive = false;
  TournamentDataHelper::Save();
}

void TournamentHelper::ForceToTournament3() {
  ResetProgress();
  UpdatePersistedData();
}

Event<>& TournamentHelper::OnTournamentStart() { return RunState<State>().onStart; }

Event<>& TournamentHelper::OnTournamentBreakStart() { return RunState<State>().onBreakStart; }

}  // namespace lark::features
