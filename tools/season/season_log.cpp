/*
 * Turns a season's log into a list of judged figures, and moves logs to and from JSON. `Judge`
 * runs three passes over the same log, for competitions, coins and interruptions; they append to
 * one vector, so the order of the calls is the order of the report. A figure carries its value as
 * text, whether its target holds, and whether there was enough to judge; the last two are set
 * separately, so a reader needs both. `Pool` goes before `Judge` when seasons with several seeds
 * should count together.
 */
#include <algorithm>
#include <numeric>

#include "tools/season/season.h"

namespace lark::tools::season {

// nlohmann::json finds the functions these macros make by the namespace of the type, so they stay
// outside the unnamed namespace below. A field that is not listed is neither written nor read, and
// a key absent from the JSON leaves its field at the default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayerKind, name, sessionsPerDay, levelsPerSession, wrongTapShare,
                                                watchesAds, pays)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelRecord, level, day, coinsAfter, fails, coinContinues,
                                                coinsForContinues, openedBefore, joined, closedAfterClaim, sales,
                                                rateUs, interstitials, trophies)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TournamentRecord, type, tier, day, rank, trophies, bestBot, wins,
                                                movedUp)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SeasonLog, kind, days, startUtc, levels, tournaments, refillWaits,
                                                plannedLevels, lastLevel, firstInterstitialLevel, interstitialSeconds,
                                                interstitialTimes, problems)

// The macros above write for nlohmann::json, whose order of keys differs from Json's.
Json SeasonLog::ToJson() const { return Json::parse(nlohmann::json(*this).dump()); }
// A value of the wrong type throws here, while an absent key does not.
SeasonLog SeasonLog::FromJson(const Json& json) { return nlohmann::json::parse(json.dump()).get<SeasonLog>(); }

namespace {

// Rounds down, so 2 of 3 reads 66%. It is for display only: the targets are judged on the counts.
std::string Percent(int part, int whole) { return whole == 0 ? "-" : fmt::format("{}%", 100 * part / whole); }

struct Entries {
  int count = 0;
  int won = 0;
  int podium = 0;
  int inRange = 0;  // ends with the player's trophies between half and twice the best bot's
};

Entries Count(const SeasonLog& log, std::string_view type) {
  Entries entries;
  for (const TournamentRecord& t : log.tournaments) {
    if (t.type != type) continue;
    ++entries.count;
    entries.won += t.rank == 1;
    entries.podium += t.rank <= 3;
    // Compared in whole numbers: with a best bot of 40, from 20 to 80 trophies count, both ends
    // included.
    entries.inRange += 2 * t.trophies >= t.bestBot && t.trophies <= 2 * t.bestBot;
  }
  return entries;
}

void AddTournaments(const SeasonLog& log, std::vector<Figure>& figures) {
  const std::string& kind = log.kind.name;
  const Entries starter = Count(log, "Starter");
  const Entries rookie = Count(log, "Rookie");
  const Entries league = Count(log, "League");
  const Entries all{starter.count + rookie.count + league.count, starter.won + rookie.won + league.won,
                    starter.podium + rookie.podium + league.podium, starter.inRange + rookie.inRange + league.inRange};
  // A share of fewer entries says little; pool seeds to have more.
  constexpr int kFewest = 3;
  // Multiplies out instead of dividing, so nothing is rounded away: 1 of 3 against 30 to 70
  // compares 100 with 90 and 210, and holds. With no entries it does not hold.
  const auto share = [](const Entries& e, int part, int low, int high) {
    return e.count > 0 && part * 100 >= low * e.count && part * 100 <= high * e.count;
  };
  const auto add = [&](std::string name, std::string value, bool holds, bool applies) {
    figures.push_back({std::move(name), std::move(value), holds, applies});
  };
  // A target is meant for one kind of player; for the others its figure is still listed, but
  // marked as not applying.
  add("Starter won", fmt::format("{} of {} ({})", starter.won, starter.count, Percent(starter.won, starter.count)),
      share(starter, starter.won, 30, 70), kind == "typical" && starter.count >= kFewest);
  add("Rookie won", fmt::format("{} of {} ({})", rookie.won, rookie.count, Percent(rookie.won, rookie.count)),
      share(rookie, rookie.won, 20, 50), kind == "typical" && rookie.count >= kFewest);
  add("Top 3 of all entries", fmt::format("{} of {}", all.podium, all.count), share(all, all.podium, 0, 25),
      kind == "casual" && all.count >= kFewest);
  add("Won of all entries", fmt::format("{} of {}", all.won, all.count), share(all, all.won, 50, 100),
      kind == "keen" && all.count >= kFewest);
  // One entry outside the range fails this, so it is judged from the first entry on and does not
  // wait for `kFewest`.
  add("Ends within half to twice the best bot", fmt::format("{} of {}", all.inRange, all.count),
      all.inRange == all.count, kind == "typical" && all.count > 0);
  const int promoted = static_cast<int>(std::ranges::count_if(
      log.tournaments, [](const TournamentRecord& t) { return t.type == "League" && t.movedUp; }));
  // Over two weeks or more, some must move up and some must not: 1 of 3 holds, 0 of 3 and 3 of 3
  // do not. A single week holds either way.
  add("League weeks promoted", fmt::format("{} of {}", promoted, league.count),
      league.count < 2 || (promoted > 0 && promoted < league.count), kind == "typical" && league.count > 0);
}

void AddCoins(const SeasonLog& log, std::vector<Figure>& figures) {
  int failed = 0;
  int continues = 0;
  int low = INT_MAX;
  int high = 0;
  for (const LevelRecord& level : log.levels) {
    // Counts levels, not failures: a level failed three times adds one here, while every continue
    // bought in it adds to `continues`.
    failed += level.fails > 0;
    continues += level.coinContinues;
    // Limits the coin range alone; the two counts above take in the whole log.
    if (level.level < 20 || level.level > 200) continue;
    low = std::min(low, level.coinsAfter);
    high = std::max(high, level.coinsAfter);
  }
  const int levels = static_cast<int>(log.levels.size());
  // The band runs from 1 in 8 to 1 in 3: of 40 levels, 5 to 13 failed. Outside it the two coin
  // figures below do not apply.
  const bool failsOneInFive = levels > 0 && failed * 8 >= levels && failed * 3 <= levels;  // a share near 1 in 5
  figures.push_back({"Levels failed", fmt::format("{} of {} ({})", failed, levels, Percent(failed, levels))});
  // For 60 levels, 3 to 6 continues hold; 4 of them read as 15.0.
  figures.push_back({"Levels per coin continue",
                     continues == 0 ? "none bought" : fmt::format("{:.1f}", 1.0 * levels / continues),
                     continues > 0 && levels >= 10 * continues && levels <= 20 * continues, failsOneInFive});
  // With no level in the range `low` is still INT_MAX and `high` 0, so `high` tells whether there
  // is anything to show or judge.
  figures.push_back({"Coins from level 20 to 200", high == 0 ? "-" : fmt::format("{} to {}", low, high),
                     low >= 500 && high <= 20000, high > 0 && failsOneInFive});
}

void AddInterruptions(const SeasonLog& log, std::vector<Figure>& figures) {
  const std::vector<LevelRecord>& levels = log.levels;
  int mostInTen = 0;
  int inARow = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The window is cut short at the end of the log, so a season of fewer than ten levels is
    // measured too. Sales in the 5th and 14th records share a window, those in the 5th and 15th do
    // not.
    int inTen = 0;
    for (std::size_t j = i; j < std::min(levels.size(), i + 10); ++j) inTen += levels[j].sales;
    mostInTen = std::max(mostInTen, inTen);
    // A visit counts when it has two sales screens itself, or when it and the one before have at
    // least one each: 1, 1, 0, 2 gives 2.
    inARow += levels[i].sales > 1 || (i > 0 && levels[i].sales > 0 && levels[i - 1].sales > 0);
  }
  figures.push_back({"Most sales screens in 10 levels", std::to_string(mostInTen), mostInTen <= 1});
  figures.push_back({"Sales screens in visits in a row", std::to_string(inARow), inARow == 0});

  // The game asks every thirty levels until the player has rated it, so no two askings lie closer.
  int rateUs = 0;
  int rateUsBefore30 = 0;
  int firstRateUs = 0;
  int closest = INT_MAX;
  // `last` is 0 until the first asking, which is therefore measured against nothing. Askings at
  // levels 20, 50 and 95 give gaps of 30 and 45, so `closest` ends at 30.
  for (int last = 0; const LevelRecord& level : levels) {
    if (level.rateUs == 0) continue;
    if (firstRateUs == 0) firstRateUs = level.level;
    if (level.rateUs > 1) closest = 0;
    if (last > 0) closest = std::min(closest, level.level - last);
    rateUs += level.rateUs;
    if (level.level < 30) rateUsBefore30 += level.rateUs;
    last = level.level;
  }
  figures.push_back({"Rate-us shown",
                     fmt::format("{} (first at level {}, {} before level 30{})", rateUs, firstRateUs, rateUsBefore30,
                                 rateUs > 1 ? fmt::format(", {} levels apart at the closest", closest) : ""),
                     rateUsBefore30 <= 1 && (rateUs <= 1 || closest >= 30)});

  int closed = 0;
  int visits = 0;
  for (const LevelRecord& level : levels) {
    // A record holds the visit before its level, so the visits after levels 10 to 60 are in the
    // records of levels 11 to 61.
    if (level.level <= 10 || level.level > 61) continue;
    closed += level.closedAfterClaim;
    ++visits;
  }
  figures.push_back({"Screens closed between claim and Play, levels 10 to 60",
                     visits == 0 ? "-" : fmt::format("{:.2f} on average", 1.0 * closed / visits), closed <= 2 * visits,
                     visits > 0});

  int tooEarly = 0;
  for (const LevelRecord& level : levels)
    tooEarly += level.level < log.firstInterstitialLevel ? level.interstitials : 0;
  // -1 marks that there is no pair to measure yet, since a gap of 0 s is a real value.
  std::int64_t shortest = -1;
  for (std::size_t i = 1; i < log.interstitialTimes.size(); ++i) {
    const std::int64_t gap = log.interstitialTimes[i] - log.interstitialTimes[i - 1];
    shortest = shortest < 0 ? gap : std::min(shortest, gap);
  }
  figures.push_back({"Interstitials",
                     fmt::format("{}, {} before level {}, shortest gap {}", log.interstitialTimes.size(), tooEarly,
                                 log.firstInterstitialLevel, shortest < 0 ? "-" : fmt::format("{} s", shortest)),
                     tooEarly == 0 && (shortest < 0 || shortest >= log.interstitialSeconds)});

  // Past the level where they start, a player who never pays sees at most one in four levels.
  int shown = 0;
  int open = 0;
  for (const LevelRecord& level : levels) {
    // The record of the first interstitial level itself counts neither here nor as too early
    // above.
    if (level.level <= log.firstInterstitialLevel) continue;
    shown += level.interstitials;
    ++open;
  }
  // Five shown in 20 levels is just within the limit, six is not.
  figures.push_back({"Levels per interstitial",
                     shown == 0 ? fmt::format("none in {} levels", open)
                                : fmt::format("{:.1f} ({} in {} levels)", 1.0 * open / shown, shown, open),
                     shown * 4 <= open, !log.kind.pays && open >= 20});
}

}  // namespace

// Needs at least one log, or `at` throws. The interstitial times stay those of the first season:
// joined with another season's, they would give a gap across two separate clocks.
SeasonLog Pool(const std::vector<SeasonLog>& logs) {
  SeasonLog pooled = logs.at(0);
  for (std::size_t i = 1; i < logs.size(); ++i) {
    pooled.tournaments.insert(pooled.tournaments.end(), logs[i].tournaments.begin(), logs[i].tournaments.end());
    pooled.problems.insert(pooled.problems.end(), logs[i].problems.begin(), logs[i].problems.end());
  }
  return pooled;
}

std::vector<Figure> Judge(const SeasonLog& log) {
  std::vector<Figure> figures;
  AddTournaments(log, figures);
  AddCoins(log, figures);
  AddInterruptions(log, figures);
  // A problem that merely held the season up is counted in the text. One that starts with
  // "stopped" fails the figure, so whoever writes the log must keep that prefix.
  figures.push_back(
      {"Played",
       fmt::format("{} levels, {} waits for a refill{}{}", log.levels.size(), log.refillWaits,
                   log.lastLevel > 0 ? fmt::format(", out of solved levels after {}", log.lastLevel) : "",
                   log.problems.empty() ? "" : fmt::format(", {} held up", log.problems.size())),
       std::ranges::none_of(log.problems, [](const std::string& p) { return p.starts_with("stopped"); })});
  return figures;
}

}  // namespace lark::tools::season
