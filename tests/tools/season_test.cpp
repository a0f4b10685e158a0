// The season tool's short form: a few days of each kind of player through the shipped game, judged by the balance
// targets that such a season can show.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/bitmap.h"
#include "tools/season/report.h"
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

// One test for each kind, so that they run side by side.
class SeasonOfAKindTest : public testing::TestWithParam<std::string> {};

TEST_P(SeasonOfAKindTest, AShortSeasonHoldsTheTargets) {
  const std::string& kind = GetParam();
  if (!std::ranges::count(kShortForm, kind)) GTEST_SKIP() << "too slow in this build";
  // The typical player's shares of tournaments won are judged on several players of the kind pooled: these four
  // enter eight short tournaments in three days.
  std::vector<SeasonLog> seasons;
  for (const std::uint64_t seed :
       kind == "typical" && kDays >= 3 ? std::vector<std::uint64_t>{5, 6, 7, 8} : std::vector<std::uint64_t>{1}) {
    // The keen player plays five times the levels of the typical one a day; two days show what it meets.
    seasons.push_back(PlaySeason(KindNamed(kind), {.days = kind == "keen" ? std::min(kDays, 2) : kDays, .seed = seed}));
    EXPECT_TRUE(seasons.back().problems.empty()) << seasons.back().problems.front();
    EXPECT_EQ(std::ssize(seasons.back().levels), seasons.back().plannedLevels);
  }
  const SeasonLog log = Pool(seasons);
  for (const Figure& figure : Judge(log)) {
    if (kReportedOnly.contains(figure.name)) continue;
    EXPECT_TRUE(!figure.applies || figure.holds) << figure.name << ": " << figure.value;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeasonOfAKindTest, testing::Values("casual", "typical", "keen"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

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

// A player well into the game, who meets the events and the interstitials of the shipped configuration: each
// interstitial is counted at the level where it came, the free invitations to events are taken, and the season's
// dates lie clear of the limited-time offer, which opens at a lower level.
TEST(SeasonTest, APlayerPastTheOpenLevelsJoinsEventsAndSeesEachInterstitial) {
  const SeasonLog log = PlaySeason(KindNamed("keen"), {.days = 1, .levelLimit = 14, .firstLevel = 40});
  EXPECT_TRUE(log.problems.empty()) << log.problems.front();
  ASSERT_EQ(log.levels.size(), 14U);
  int interstitials = 0;
  std::set<std::string> joined;
  for (const LevelRecord& level : log.levels) {
    interstitials += level.interstitials;
    joined.insert(level.joined.begin(), level.joined.end());
    EXPECT_EQ(std::ranges::count(level.openedBefore, "LimitedTimeOfferScreen"), 0) << level.level;
  }
  EXPECT_GT(interstitials, 0);
  EXPECT_EQ(interstitials, std::ssize(log.interstitialTimes));
  EXPECT_TRUE(joined.contains("LevelRaceIntroScreen"));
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
      {"Levels per interstitial",
       [](SeasonLog& log) {
         for (int level = 16; level < 100; level += 3) log.levels[level].interstitials = 1;
       }},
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

// The picture reads without the page beside it: a title over all, and each band headed with its player's name.
TEST(SeasonTest, ThePictureNamesItsPlayersAndItsCharts) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "season-picture";
  std::filesystem::create_directories(folder);
  const auto draw = [&](std::string_view kind) {
    SeasonLog log{.kind = KindNamed(kind), .days = 2, .startUtc = kSeasonStartUtc};
    for (int level = 1; level <= 30; ++level) {
      log.levels.push_back(
          {.level = level, .day = level / 15, .coinsAfter = 100 * level, .interstitials = level % 5 == 0});
    }
    log.tournaments.push_back({.type = "Starter", .day = 0, .rank = 2, .trophies = 40, .bestBot = 55});
    DrawReport({log}, folder / fmt::format("{}.png", kind));
    return Bitmap::LoadPng(folder / fmt::format("{}.png", kind));
  };
  const Bitmap casual = draw("casual");
  const Bitmap keen = draw("keen");
  ASSERT_EQ(casual.width, keen.width);
  ASSERT_EQ(casual.height, keen.height);
  // Only the names differ.
  std::set<int> rows;
  for (int y = 0; y < casual.height; ++y) {
    for (int x = 0; x < casual.width; ++x) {
      if (casual.At(x, y) != keen.At(x, y)) rows.insert(y);
    }
  }
  ASSERT_FALSE(rows.empty()) << "the band does not name its player";
  // Ink in the title's row, above the first band.
  const Bitmap::Pixel paper = casual.At(casual.width - 1, 0);
  int inked = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 600; ++x) inked += casual.At(x, y) != paper;
  }
  EXPECT_GT(inked, 200) << "no title";
}

}  // namespace
}  // namespace lark::tools::season
