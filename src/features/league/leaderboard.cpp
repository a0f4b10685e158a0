/*
 * Turns a best-first ranking into list rows and remembers where each rank landed among them. The
 * constructor finds the player's one or two rows, then lays out the whole list in one pass;
 * SettledCell later rebuilds a single row without the shifts of a climb.
 */
#include "features/league/leaderboard.h"

namespace lark::features {

Leaderboard::Leaderboard(std::vector<LeagueViewData> ranked, const TournamentEventData& tables)
    : rankings(std::move(ranked)), _tables{.endInfo = tables.endInfo} {
  const int count = static_cast<int>(rankings.size());
  // The forward scan keeps the last player row and the backward scan the first, so a single player
  // row gives equal indexes.
  for (int i = 0; i < count; ++i) {
    if (rankings[i].isUser) prevUserIndex = i;
    if (rankings[count - 1 - i].isUser) newUserIndex = count - 1 - i;
  }
  const bool isClimb = newUserIndex != prevUserIndex;

  rows.push_back({LeaderboardRowType::Top});
  for (int i = 0; i < count; ++i) {
    const CellData cell = MakeCell(i, i - (isClimb && i >= newUserIndex), i - (isClimb && i >= prevUserIndex));
    // The last row is the rank above, since a line is followed at once by its rank. A step from 1
    // to 0 adds RankUp, and a step down to -1 adds RankDown.
    if (i > 0 && cell.changeStatus != rows.back().cell.changeStatus && cell.changeStatus <= 0) {
      rows.push_back({cell.changeStatus == 0 ? LeaderboardRowType::RankUp : LeaderboardRowType::RankDown});
    }
    _listIndexes.push_back(static_cast<int>(rows.size()));
    rows.push_back({LeaderboardRowType::Ranking, cell});
  }
}

CellData Leaderboard::SettledCell(int index) const { return MakeCell(index, index, index); }

CellData Leaderboard::MakeCell(int index, int rankIndex, int zoneIndex) const {
  const EndInfo end = _tables.EndRow(rankIndex);
  return {.changeStatus = _tables.EndRow(zoneIndex).changeStatus,
          .order = rankIndex + 1,
          .data = rankings.at(index),
          .coinRewardAmount = end.coinRewardAmount,
          .boosterRewardAmount = end.boosterRewardAmount};
}

}  // namespace lark::features
