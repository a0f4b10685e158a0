#pragma once

#include <vector>

#include "features/league/tournament_tables.h"

namespace lark::features {

// A ranking row as it is shown.
struct CellData {
  int changeStatus = 0;  // The zone it lies in: 1 promotion, 0 staying, -1 demotion.
  int order = 0;         // The rank on it, from 1.
  LeagueViewData data;
  int coinRewardAmount = 0;
  int boosterRewardAmount = 0;
};

enum class LeaderboardRowType { Top, Ranking, RankUp, RankDown };

struct LeaderboardRow {
  LeaderboardRowType type = LeaderboardRowType::Ranking;
  CellData cell;  // of a ranking row
};

// A ranking laid out as list rows: a heading, the ranks, and a line wherever a zone ends.
//
// A ranking with two player rows is a climb. The bots between the two still show the ranks they had before they were
// overtaken, while the zones and their lines already lie where they will be once the old row has gone.
struct Leaderboard {
  Leaderboard() = default;
  Leaderboard(std::vector<LeagueViewData> rankings, const TournamentEventData& tables);

  // The row at a ranking index with the rank and reward of that very index: as it stands after a climb.
  CellData SettledCell(int index) const;
  int GetListIndex(int index) const { return _listIndexes.at(index); }

  std::vector<LeagueViewData> rankings;
  std::vector<LeaderboardRow> rows;
  // Ranking indexes of the player's rows; the same unless it is a climb.
  int newUserIndex = 0;
  int prevUserIndex = 0;

 private:
  CellData MakeCell(int index, int rankIndex, int zoneIndex) const;

  TournamentEventData _tables;
  std::vector<int> _listIndexes;
};

}  // namespace lark::features
