#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "features/league/league_records.h"

namespace lark::features {

// Decides which competition runs. Its time runs out silently, and wins count until the menu flow finishes it as Won or
// Failed; the result screen then starts the next. Qualifying leads to the next type, failing runs the same one again,
// and the Trophy League repeats for good, moving the player between its tiers.
class TournamentHelper {
 public:
  static int OpenLevel();
  // The one record: change it, then UpdatePersistedData.
  static TournamentPersistedData& GetPersistedData();
  static void UpdatePersistedData();

  // ---- What runs ----

  // The highest type that has begun; before any has, the first that is enabled.
  static TournamentType GetActiveTournamentType();
  static TournamentType GetFirstEnabledTournamentType();
  static TournamentStatus GetActiveTournamentStatus();
  static std::optional<TournamentType> GetPreviousTournamentType();
  static int GetNormalizedLeagueIndex();
  static std::string GetTournamentName(TournamentType type);
  static bool IsTournamentEnabled(TournamentType type);
  static bool IsAllTournamentsEnabled();

  // Some type has begun.
  static bool IsTournamentActive();
  // Wins earn trophies: a competition runs or awaits its result, and the menu flow is not holding it back.
  static bool IsAnyTournamentActive();
  // It has not been finished, and is not held back.
  static bool IsCurrentTournamentActive();
  static bool IsCurrentTournamentEnded();
  static bool IsReadyToMultiply();
  static bool CanParticipate();

  // ---- Time ----

  static std::string GetActiveTournamentRemainingTimeString();
  static bool IsWeekFinished(int joinTimeSeconds);
  // The last weekday that counts for the bots.
  static int GetProgressCalculationStartDayIndex();
  static int GetActualStartTimeForTournament(TournamentType type);
  static int GetEndTimeFromStartTime(int start, TournamentType type);

  // ---- From one competition to the next ----

  // The running competition's end has passed, and nothing has finished it yet.
  static bool HasTimeRunOut();
  static void EndTournamentIfNeeded();
  static void FinishTournament(TournamentType type);
  static bool CanPromote();
  // A first tournament starts in Bronze and settles nothing. Otherwise the old one decides what follows, and the
  // answer is false when a break begins instead, the player being below the opening level.
  static bool TryStartNewTournament(bool isFirstTournament);
  static void ResetProgress();
  // Resets and saves; the name is from a time when the Trophy League was all there was.
  static void ForceToTournament3();

  static Event<>& OnTournamentStart();
  static Event<>& OnTournamentBreakStart();

 private:
  static bool TryUpdateActiveTournament(int userRank);
};

}  // namespace lark::features
