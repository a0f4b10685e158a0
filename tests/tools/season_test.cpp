// The season tool's short form: a few days of each kind of player through the shipped game, judged by the balance
// targets that such a season can show.
#include <gtest/gtest.h>

#include <set>

#include "tools/season/season.h"

namespace lark::tools::season {
namespace {

#if defined(NDEBUG) && !__has_feature(address_sanitizer)
constexpr int kDays = 3;
const std::vector<std::string> kShortForm = {"casual", "typical", "keen"};
#else
constexpr int kDays = 1;
const std::vector<std::string> kShortForm = {"typical"};
#endif

// The membership and the limited-time offer come up every six levels by the game's own rules, which are not the
// balance's to tune, so these are reported and not held.
const std::set<std::string, std::less<>> kReportedOnly = {"Most sales screens in 10 levels",
                                                          "Sales screens in visits in a row"};

std::optional<Figure> Find(const std::vector<Figure>& figures, std::string_view name) {
  const auto figure = std::ranges::find(figures, name, &Figure::name);
  return figure == figures.end() ? std::nullopt : std::optional(*figure);
}

TEST(SeasonTest, AShortSeasonOfEachKindHoldsTheTargets) {
  for (const std::string& kind : kShortForm) {
    SCOPED_TRACE(kind);
    // The typical player's shares of tournaments won are judged on several players of the kind pooled: these four
    // enter eight short tournaments in three days.
    std::vector<SeasonLog> seasons;
    for (const std::uint64_t seed :
         kind == "typical" && kDays >= 3 ? std::vector<std::uint64_t>{5, 6, 7, 8} : std::vector<std::uint64_t>{1}) {
      // The keen player plays five times the levels of the typical one a day; two days show what it meets.
      seasons.push_back(
          PlaySeason(KindNamed(kind), {.days = kind == "keen" ? std::min(kDays, 2) : kDays, .seed = seed}));
      EXPECT_TRUE(seasons.back().problems.empty()) << seasons.back().problems.front();
      EXPECT_EQ(std::ssize(seasons.back().levels), seasons.back().plannedLevels);
    }
    const SeasonLog log = Pool(seasons);
    for (const Figure& figure : Judge(log)) {
      if (kReportedOnly.contains(figure.name)) continue;
      EXPECT_TRUE(!figure.applies || figure.holds) << figure.name << ": " << figure.value;
    }
  }
}

// Seeds are players of their own within a kind, so that pooled seasons differ; the loop levels after the base ones
// are played from the files they repeat.
TEST(SeasonTest, EachSeedIsAPlayerOfItsOwnWhoPlaysOnIntoTheLoop) {
  const PlayerKind& typical = KindNamed("typical");
  std::set<int> planned;
  for (const std::uint64_t seed : {1, 2, 3}) {
    planned.insert(PlaySeason(typical, {.seed = seed, .levelLimit = 1}).plannedLevels);
  }
  EXPECT_GT(planned.size(), 1U);

  const SeasonLog loop = PlaySeason(KindNamed("keen"), {.days = 1, .levelLimit = 3, .firstLevel = 505});
  EXPECT_TRUE(loop.problems.empty()) << loop.problems.front();
  EXPECT_EQ(loop.lastLevel, 0);
  ASSERT_EQ(loop.levels.size(), 3U);
  EXPECT_EQ(loop.levels[2].level, 507);
}

// Hand-made seasons, each with one fault for the judge to find.
TEST(SeasonTest, TheJudgeFindsEachKindOfInterruption) {
  struct Case {
    std::string figure;
    std::function<void(SeasonLog&)> spoil;
  };
  const std::vector<Case> cases = {
      {"Sales screens in visits in a row", [](SeasonLog& log) { log.levels[4].sales = log.levels[5].sales = 1; }},
      {"Most sales screens in 10 levels", [](SeasonLog& log) { log.levels[1].sales = log.levels[9].sales = 1; }},
      {"Rate-us shown", [](SeasonLog& log) { log.levels[7].rateUs = log.levels[20].rateUs = 1; }},
      {"Rate-us shown", [](SeasonLog& log) { log.levels[37].rateUs = log.levels[50].rateUs = 1; }},
      {"Interstitials", [](SeasonLog& log) { log.levels[3].interstitials = 1; }},
      {"Interstitials", [](SeasonLog& log) { log.interstitialTimes = {1000, 1100}; }},
      {"Screens closed between claim and Play, levels 10 to 60",
       [](SeasonLog& log) { log.levels[30].closedAfterClaim = 200; }},
      {"Coins from level 20 to 200", [](SeasonLog& log) { log.levels[40].coinsAfter = 300; }},
  };
  SeasonLog calm{.kind = KindNamed("typical"), .firstInterstitialLevel = 15, .interstitialSeconds = 180};
  for (int level = 1; level <= 100; ++level) calm.levels.push_back({.level = level, .coinsAfter = 2000});
  for (const Figure& figure : Judge(calm)) EXPECT_TRUE(!figure.applies || figure.holds) << figure.name;

  for (const Case& test : cases) {
    SCOPED_TRACE(test.figure);
    SeasonLog log = calm;
    test.spoil(log);
    const std::optional<Figure> figure = Find(Judge(log), test.figure);
    ASSERT_TRUE(figure);
    EXPECT_FALSE(figure->holds) << figure->value;
  }
}

}  // namespace
}  // namespace lark::tools::season
