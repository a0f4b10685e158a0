/*
 * Checks the shipped level folder against the tool's own rules and figures, and tries the checker
 * and the careless player on small boards drawn as text. The folder tests take the expected recipe
 * from the level number alone, so the recipes and the files on disk have to change together. The
 * picture tests turn text into a LevelFile and look at the messages or win rates that come back.
 * No test here opens a scene; the one that needs a view builds the camera from the level's data.
 */
#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "gameplay/board/camera_position_handler.h"
#include "gameplay/models/special_vehicles.h"
#include "support/source_tree.h"
#include "tools/levels/board_picture.h"
#include "tools/levels/generator.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_folder.h"
#include "tools/levels/stats.h"

namespace lark::tools::levels {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::filesystem::path Folder() { return test::SourcePath("assets/levels/MainLevels99"); }

TEST(LevelToolTest, ShippedLevelsKeepTheRulesAreDemandingAndAllDiffer) {
  const LevelOrder order = LevelOrder::FromJson(Json::parse(ReadFile(Folder() / "level_data.json").value()));
  ASSERT_EQ(order.TotalLevelCount(), kLevels);
  std::set<std::string> seen;
  for (int number = 1; number <= kLevels; ++number) {
    SCOPED_TRACE(number);
    const LevelFile level = ReadLevel(Folder(), number);
    const Recipe recipe = RecipeOf(number);
    // ASSERT ends the whole test at the first level with a finding, before Solve(level).value() is
    // asked for a result on a board that broke a rule.
    ASSERT_THAT(CheckLevel(level), IsEmpty());
    EXPECT_EQ(order.At(number).levelType, recipe.type);
    EXPECT_TRUE(IsDemandingEnough(recipe, Measure(level, Solve(level).value())));
    // insert reports false for a fingerprint already in the set, so a repeated board fails at the
    // later of its two numbers.
    EXPECT_TRUE(seen.insert(Fingerprint(level)).second);
  }
}

TEST(LevelToolTest, ShippedLevelsHaveARhythmAndTownsThatDiffer) {
  const LevelFigures figures = DescribeLevels(Folder()).figures;
  const auto& wins = figures.carelessWins;
  EXPECT_GE(wins.at(LevelType::Normal), 0.7f);
  // Only the two ends are tied to fixed rates, Normal to at least 0.7 and SuperHard to at most
  // 0.5. Medium and Hard may move freely between them as long as the order stays strict.
  EXPECT_GT(wins.at(LevelType::Normal), wins.at(LevelType::Medium));
  EXPECT_GT(wins.at(LevelType::Medium), wins.at(LevelType::Hard));
  EXPECT_GT(wins.at(LevelType::Hard), wins.at(LevelType::SuperHard));
  EXPECT_LE(wins.at(LevelType::SuperHard), 0.5f);
  EXPECT_LE(figures.commonestSpareShare, 0.5f);
  EXPECT_LE(figures.longestSpareRun, kLongestSpareRun);
  EXPECT_EQ(figures.neighboursAlike, 0);
  EXPECT_EQ(figures.fewestPlans, kTownPlans);
  EXPECT_EQ(figures.fewestDistricts, kDistricts);
  EXPECT_LE(figures.commonestBuildingShare, 1 / 3.0f);
  EXPECT_EQ(figures.boardsShort, 0);
}

// Of a car that is free and one behind it, a careless player taps the free one four times in five; the other tap
// crashes and costs a move.
TEST(LevelToolTest, ACarelessPlayerSometimesTapsAVehicleThatCannotGo) {
  // Two cars need two good taps, so one move can never win. With two moves the first tap must be
  // right, 0.8. A third move forgives one crash: 0.8 + 0.2 * 0.8 = 0.96. With ten, losing takes
  // nine crashes in a row, about one play in two million, hence the exact 1.
  const CarelessPlay play = PlayCarelessly(LevelFile::Parse(LevelFromPicture("# VS> # VS> #")));
  EXPECT_EQ(play.WinRate(1), 0);
  EXPECT_NEAR(play.WinRate(2), 0.8f, 0.08f);
  EXPECT_NEAR(play.WinRate(3), 0.96f, 0.04f);
  EXPECT_EQ(play.WinRate(10), 1);
}

// A track starts under its tram's tail and runs on past the border where it leaves, so both ends lie off the screen's
// sides: at 540x1170 the start piece reaches beyond the screen's edge.
TEST(LevelToolTest, TramLinesComeInAndGoOutAtTheSides) {
  for (int number = 1; number <= kLevels; ++number) {
    const LevelFile level = ReadLevel(Folder(), number);
    const Grid grid(level);
    const auto isAtSide = [&](Coord coord) { return coord.x == 0 || coord.x == grid.Width() - 1; };
    const auto data = std::make_unique<gameplay::LevelGenerationData>(level, Vec3(0), 0);
    gameplay::LevelCameraPositionHandler camera(*data);
    // The result is dropped: the call is made for its effect on the camera, since FittedPoint
    // below is given no aspect of its own.
    camera.FittedShare(kScreenAspect);
    for (const Tile& tile : level.tiles) {
      if (tile.code != "TRS") continue;
      SCOPED_TRACE(fmt::format("Level {}, tram at {}", number, tile.coord.ToString()));
      const Cell& tram = grid.At(tile.coord);
      const Coord tail = BodyOf(tram).back(), heading = StepOf(tram.vehicleAlignment);
      const float reach = gameplay::models::kTrackCellsBeforeStart + 0.5f;  // To the far end of its last piece.
      // The track reaches backwards from the tail, against the heading. For a tram heading along
      // +x with its tail in column 0, the end lies at x = -reach.
      const Vec2 trackEnd = Vec2(tail.x, tail.y) - Vec2(heading.x, heading.y) * reach;
      const Vec2 onScreen = camera.FittedPoint(trackEnd);
      // On screen both coordinates run from 0 to 1, and being outside on one axis is enough.
      EXPECT_TRUE(onScreen.x < 0 || onScreen.x > 1 || onScreen.y < 0 || onScreen.y > 1)
          << onScreen.x << "," << onScreen.y;
      // Levels that introduce something are held only to the screen check above, not to the rule
      // about side columns below.
      if (RecipeOf(number).introduces) continue;
      EXPECT_TRUE(isAtSide(BodyOf(tram).back()));
      const Tile* last = nullptr;
      for (const Tile& corner : level.tiles) {
        // The track's last corner is the one with the highest order in the tram's group, wherever
        // it stands in the file: orders 2, 3, 1 give 3.
        if (corner.code == "RAL" && corner.group == tile.group && (!last || corner.order > last->order)) last = &corner;
      }
      ASSERT_NE(last, nullptr);
      EXPECT_TRUE(isAtSide(last->coord));
    }
  }
}

TEST(LevelToolTest, ALevelComesOutAsItWasShipped) {
  // The comparison is of the full text, so the generator must be repeatable: a change to what it
  // draws for these numbers shows up here even if the new level is just as good.
  for (const int number : {26, 58}) {
    EXPECT_EQ(MakeLevel(RecipeOf(number)).file.ToText(), ReadLevel(Folder(), number).ToText());
  }
}

// The menu's survivor button may start a run from any level once the first survivor level is reached.
TEST(LevelToolTest, EveryLevelFromTheFirstSurvivorLevelHasItsTwoStages) {
  // The search has no upper bound and relies on some recipe being of the survivor type.
  int first = 1;
  while (RecipeOf(first).type != LevelType::SurvivorMode) ++first;
  for (int number = first; number <= kLevels; ++number) {
    for (const int stage : {1, 2}) {
      EXPECT_TRUE(std::filesystem::exists(Folder() / fmt::format("level{}-{}.txt", number, stage))) << number;
    }
  }
}

TEST(LevelToolTest, CheckNamesTheTileAndTheRule) {
  const struct {
    const char* picture;
    const char* code;
    const char* rule;
  } kCases[] = {
      {". VS> # #", "VS", "the tail must be on road"},
      {"# VS> VS> #", "VS", "two bodies overlap"},
      {"# VS> # .", "VS", "must leave the board by road"},
      {"# VS>+# # #", "R", "must come before its vehicle"},
      {"# VS> # VS< #", "VS", "must be able to leave"},
      {"# BS> O O #", "BS", "one pile of stones"},
      {"# CS> C2 #", "CS", "three chargers"},
      {"# VS> HPS{group=0} #", "HPS", "a group needs one"},
      {"# VS> # # ST^ #", "ST", "along a straight road"},
      {"# # TS1>{group=0} #", "TS1", "needs three cars"},
  };
  for (const auto& [picture, code, rule] : kCases) {
    // Both substrings must be in the same message, so the rule has to be reported against the
    // right tile. Other findings may stand beside it.
    EXPECT_THAT(CheckLevel(LevelFile::Parse(LevelFromPicture(picture))),
                Contains(AllOf(HasSubstr(fmt::format("Tile \"{}\" at", code)), HasSubstr(rule))))
        << picture;
  }
}

TEST(LevelToolTest, ABlastThatCannotBeAvoidedCountsAgainstTheBudget) {
  LevelFile level = LevelFile::Parse(LevelFromPicture("# BS1>{move_count=1} # VS> #"));
  // The needed number of moves itself is accepted: 3 is one short of the 4 required, and 4 leaves
  // no finding.
  level.moves = 3;
  EXPECT_THAT(CheckLevel(level), Contains(HasSubstr("it takes 4")));
  level.moves = 4;
  EXPECT_THAT(CheckLevel(level), IsEmpty());
}

}  // namespace
}  // namespace lark::tools::levels
