/*
 * Reports the league to analytics: the start and end of a competition, the trophies of a won
 * level, and a high finish in Tournament2. Names follow the active type, and scores and ranks are
 * read from the live record at the moment of sending. An end report therefore has to go out before
 * the record is replaced by the next competition.
 */
#include "features/league/league_analytics.h"

#include "engine/core/formats.h"
#include "features/league/league_helper.h"
#include "features/league/tournament_data_helper.h"
#include "features/league/tournament_helper.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/time/date_time_utils.h"
#include "platform/attribution.h"

namespace lark::features {
namespace {

// Indexed by the integer value of TournamentType, so the order must follow the enum.
constexpr std::array<const char*, kTournamentCount> kEventNames{"tournament_1", "tournament_2", "trophy_league"};
constexpr const char* kRookieTopEvent = "tournament_2_rank_top_20";
constexpr int kRookieTopRanks = 20;

std::string EventName() { return kEventNames.at(static_cast<int>(TournamentHelper::GetActiveTournamentType())); }

// Callers differ in the end they pass: start and end reports give the record's own end time,
// GetLeagueInfoForAnalytics the end of the current week.
std::string LeagueInfo(int endSeconds) {
  const LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
  return fmt::format("{},{},{},{},{}", record.leagueId, static_cast<int>(record.leagueType),
                     TournamentDataHelper::GetEventData().endInfo.size(), record.joinTimeSeconds, endSeconds);
}

}  // namespace

void LeagueAnalytics::SendTrophyLeague(bool isStart) {
  const LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
  // Whatever its name suggests, the reports read "is_tournament_success" as "this type ran before".
  const bool repeats = TournamentHelper::GetPreviousTournamentType() == TournamentHelper::GetActiveTournamentType();
  AnalyticsManager::SendEvent(EventName(), {{"type", isStart ? "start" : "end"},
                                            {"league_info", LeagueInfo(record.endTimeSeconds)},
                                            {"league_score", std::to_string(record.totalProgress)},
                                            {"league_rank", std::to_string(LeagueHelper::GetUserRank())},
                                            {"is_tournament_success", repeats ? 1 : 0}});
}

// Expects the win to be booked already. AddProgress calls this after raising and saving the total,
// so the score and rank sent here include these trophies.
void LeagueAnalytics::SendProgressAnalytics(int trophies, float multiplierAmount, int streakMultiplier) {
  const bool isX2Active = MultiplierManager::IsX2Active();
  // The streak multiplier arrives with the x2 in it, which is divided out for the platform's own
  // share: 6 with x2 active is sent as 3 there and as 6 in total_multiplier.
  AnalyticsManager::SendEvent(
      EventName() + "_progress",
      {{"level_type", LevelHelper::GetPlayedLevel().type},
       {"league_info", GetLeagueInfoForAnalytics()},
       {"league_score", std::to_string(LeagueHelper::GetLeagueTotalProgress())},
       {"league_rank", std::to_string(LeagueHelper::GetUserRank())},
       {"multiplier", FormatFixed(multiplierAmount, 1)},
       {"trophies_earned", trophies},
       {"x2_active", isX2Active},
       {"multiplier_platform_multiplier", std::to_string(streakMultiplier / (isX2Active ? 2 : 1))},
       {"multiplier_platform_streak", MultiplierPlatformHelper::GetCurrentStreakCount()},
       {"total_multiplier", streakMultiplier}});
}

void LeagueAnalytics::SendMovedOn(TournamentType type, int userRank) {
  // The rank counts from 0, so 0 to 19 pass, which are places 1 to 20 on the board.
  if (type != TournamentType::Tournament2 || userRank >= kRookieTopRanks) return;
  AnalyticsManager::SendEvent(kRookieTopEvent);
  platform::Attribution().SendEvent(kRookieTopEvent);
}

std::string LeagueAnalytics::GetLeagueInfoForAnalytics() { return LeagueInfo(DateTimeUtils::GetEndOfWeekTimestamp()); }

}  // namespace lark::features
