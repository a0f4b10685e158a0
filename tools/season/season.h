// A season of the game as one kind of player lives it: the whole app on the stepped clock with the shipped
// configuration, a few sessions a day for some days, each level played from its solution with some wrong taps in
// between. What the player met on the way is logged level by level, and `Judge` reads the balance targets off it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace lark::tools::season {

struct PlayerKind {
  std::string name;
  int sessionsPerDay = 1;
  int levelsPerSession = 1;
  double wrongTapShare = 0;  // of the taps on the board
  bool watchesAds = false;   // takes what an ad would give, where an ad is offered
  bool pays = false;         // never, for now: every offer with a price is refused
};

// Casual, typical and keen, and one who loses a level in five; none of them pays.
const std::vector<PlayerKind>& Kinds();
const PlayerKind& KindNamed(std::string_view name);

// Between two levels, and the level after it.
struct LevelRecord {
  int level = 0;  // the main index
  int day = 0;
  int coinsAfter = 0;
  int fails = 0;          // times its moves ran out
  int coinContinues = 0;  // of those, the ones bought with coins
  int coinsForContinues = 0;
  std::vector<std::string> openedBefore;  // every screen that opened by itself before the level, in order
  std::vector<std::string> joined;        // the events whose invitations the player took, by screen
  int closedAfterClaim = 0;               // screens closed between the level-won claim and the next Play
  int sales = 0;                          // of openedBefore, those that sell something for money
  int rateUs = 0;
  int interstitials = 0;  // from the last level's win to this one's
  int trophies = 0;       // of its win
};

struct TournamentRecord {
  std::string type;  // "Starter", "Rookie", "League"
  int tier = 0;      // of a league week, from 0 (Bronze)
  int day = 0;       // of its end
  int rank = 0;      // from 1
  int trophies = 0;
  int bestBot = 0;
  int wins = 0;
  bool movedUp = false;
};

struct SeasonLog {
  PlayerKind kind;
  int days = 0;
  std::int64_t startUtc = 0;
  std::vector<LevelRecord> levels;
  std::vector<TournamentRecord> tournaments;
  int refillWaits = 0;
  int plannedLevels = 0;  // of all its sessions
  int lastLevel = 0;      // when the levels with a solution ran out before the season did
  // The configuration's pacing of interstitials, and when each was shown (game clock, seconds).
  int firstInterstitialLevel = 0;
  int interstitialSeconds = 0;
  std::vector<std::int64_t> interstitialTimes;
  std::vector<std::string> problems;  // what stopped the season early, or held it up on the way

  Json ToJson() const;
  static SeasonLog FromJson(const Json& json);
};

// A Monday, so that the first Trophy League week is a whole one, and a week after the shipped limited-time offer has
// ended: a new player of that season meets none. A season that is meant to meet the offer starts inside its dates.
inline constexpr std::int64_t kSeasonStartUtc = 1802044800;  // 2027-02-08 00:00 UTC

struct SeasonOptions {
  int days = 14;
  std::int64_t startUtc = kSeasonStartUtc;  // the first day's midnight
  std::uint64_t seed = 1;
  // Ends the season after this many levels; 0 for no limit.
  int levelLimit = 0;
  // A player who has come this far already; 0 for a new one.
  int firstLevel = 0;
  std::function<void(const std::string&)> progress = [](const std::string&) {};
};

SeasonLog PlaySeason(const PlayerKind& kind, const SeasonOptions& options);

// The balance targets, as measured for one player.
struct Figure {
  std::string name;
  std::string value;
  bool holds = true;
  bool applies = true;  // false where the season gave nothing to judge
};
std::vector<Figure> Judge(const SeasonLog& log);
// Seasons of one kind of player with different seeds: the first season's levels, and the competitions of all, so that
// shares of entries can be judged on more than one or two.
SeasonLog Pool(const std::vector<SeasonLog>& logs);

}  // namespace lark::tools::season
