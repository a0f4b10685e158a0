/*
 * Closes a finished competition and words its outcome for the player. Settle notes the old
 * standing, pays the rewards, asks for the next competition and notes the new standing; the texts
 * then follow from comparing the two.
 */
#include "features/league/league_result.h"

#include "engine/core/enum_names.h"
#include "features/league/league_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/inventory/inventory_helper.h"

namespace lark::features {
namespace {

// For paper.
constexpr const char* kKeptRankColor = "2B8FF0";
constexpr const char* kChangedRankColor = "E8680F";
constexpr const char* kLeagueColor = "8F55F0";

}  // namespace

// The order matters: rank, tier and rewards are read from the live record, which belongs to the
// next competition once that has started. Even the booster's kind depends on the old league id.
LeagueResult LeagueResult::Settle() {
  LeagueResult result{.rank = LeagueHelper::GetUserRank(),
                      .oldType = TournamentHelper::GetActiveTournamentType(),
                      .oldTier = LeagueHelper::GetLeagueType()};
  result.rewards = LeagueHelper::GetWeekReward(result.rank);
  for (const RewardData& reward : result.rewards) InventoryHelper::AddInventoryItem(reward, "trophy_league", "", true);
  result.hasStartedNext = TournamentHelper::TryStartNewTournament(false);
  result.newType = TournamentHelper::GetActiveTournamentType();
  result.newTier = LeagueHelper::GetLeagueType();
  return result;
}

std::string LeagueResult::GetStringOfRank(int rank) {
  constexpr std::array<const char*, 4> kSuffixes{"th", "st", "nd", "rd"};
  // Numbers ending in 10 to 19 take "th": 112 gives 12 / 10 = 1 and so 112th, while 22 gives 2 and
  // becomes 22nd.
  const bool isTeen = rank % 100 / 10 == 1;
  return std::to_string(rank) + kSuffixes.at(isTeen || rank % 10 > 3 ? 0 : rank % 10);
}

// Positive is up, negative down. From Tournament3 the tiers are compared, from the earlier two the
// types, so Tournament1 to Tournament2 is 1.
int LeagueResult::Change() const {
  if (oldType == TournamentType::Tournament3) return static_cast<int>(newTier) - static_cast<int>(oldTier);
  return static_cast<int>(newType) - static_cast<int>(oldType);
}

std::string LeagueResult::Finished() const {
  const char* color = Change() == 0 ? kKeptRankColor : kChangedRankColor;
  // The color tag is left open, and the caller decides where it closes.
  return fmt::format("You finished <color=#{}>{}!", color, GetStringOfRank(rank));
}

std::string LeagueResult::Title() const {
  if (DeservesConfetti()) return "Congratulations!";
  return Finished() + (Change() == 0 ? "</color>" : "");
}

std::string LeagueResult::Content() const {
  const bool isBetweenWeeks = oldType == TournamentType::Tournament3 && newType == oldType;
  if (isBetweenWeeks && KeptLegend()) return "You've successfully secured your position in the Legend League!";

  // Within the Trophy League the tier names the destination, otherwise the tournament does.
  const std::string name =
      isBetweenWeeks ? EnumName(newTier) + " League" : TournamentHelper::GetTournamentName(newType);
  const std::string next = fmt::format("<color=#{}>{}", kLeagueColor, name);
  if (MovedUp()) return fmt::format("{}</color> You ranked up to the {}", Finished(), next);
  const char* gap = isBetweenWeeks ? "" : " ";
  if (Change() == 0) return fmt::format("You stayed in the {}</color>{}\n Better luck next time!", next, gap);
  return fmt::format("You ranked down to the {}</color>{}\n Try harder next time!", next, gap);
}

}  // namespace lark::features
