// Plays every shipped level through the real game, by touch, along its line of solutions.txt. Each case is one launch
// and a run of levels. With GRIDLARK_SHOTS set, every level is also drawn and held to the drawing budget.
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/core/enum_names.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/rules/game_manager.h"
#include "support/journey_test.h"
#include "support/source_tree.h"
#include "tools/levels/campaign.h"
#include "tools/levels/level_folder.h"
#include "tools/season/solution_player.h"

namespace lark::tools::levels {
namespace {

constexpr int kLevelsPerCase = 20;
#if defined(NDEBUG) && !__has_feature(address_sanitizer)
constexpr int kStride = 1;
#else
constexpr int kStride = 19;  // Two of each case, at places in the beat that differ from case to case.
#endif

constexpr int kIceSeeds = 3;

constexpr int kMostTriangles = 25000;
constexpr int kMostDrawCalls = 100;

class LevelJourneyTest : public test::JourneyTest {
 protected:
  void Load(int number) {
    LevelHelper::SetLevelIndex(number);
    SceneHandler::LoadScene(SceneType::Game, "Test");
    Settle();
    if (RecipeOf(number).introduces && CanTap("Hud/Continue")) Tap("Hud/Continue");
    Settle();
  }

  void Start() {
    SetConfig("SagaStartLevel", "1000");
    SkipConsent();
    Launch();
    Settle();
  }
};

class AllLevelsTest : public LevelJourneyTest, public ::testing::WithParamInterface<int> {
 protected:
  void CheckDrawing(int number) {
    const char* folder = std::getenv("GRIDLARK_SHOTS");
    if (!folder) return;
    const RenderStats stats = Shot(fmt::format("{}/level{}.png", folder, number));
    EXPECT_LE(stats.triangles, kMostTriangles);
    EXPECT_LE(stats.drawCalls, kMostDrawCalls);
  }

  void PlayToWin(int number) {
    const int budget = LevelHelper::GetLevelMoves();
    SolutionPlayer(*this, number).PlayToWin();
    if (budget == 0) return;
    // The game spends exactly what the tool counts for the solution, so the level's spare moves are left.
    static const Solutions kSolutions = ReadSolutions(test::SourcePath("tests/levels/solutions.txt"));
    Puzzle puzzle(ReadLevel(test::SourcePath("assets/levels/MainLevels99"), number));
    for (const SolutionStep& step : kSolutions.at(number)) puzzle.Tap(step.cell);
    EXPECT_EQ(gameplay::GameManager::Get().MovesLeft(), budget - puzzle.Cost()) << "of " << budget;
  }
};

TEST_P(AllLevelsTest, AreWonByTouchWithinTheirBudgets) {
  Start();
  for (int number = GetParam(); number < GetParam() + kLevelsPerCase; number += kStride) {
    SCOPED_TRACE(fmt::format("Level {}", number));
    const Recipe recipe = RecipeOf(number);
    for (int seed = 0; seed < (recipe.Has(Element::IceTruck) ? kIceSeeds : 1); ++seed) {
      Load(number);
      CheckDrawing(number);
      EXPECT_NO_THROW(PlayToWin(number));
    }
    EXPECT_EQ(TakeErrors(), std::vector<std::string>());
  }
}

// A careless player waits for a walker only where a solution would, and for each vehicle to stand still. Walkers are
// fair to such a player when they end at most one level in ten of those that have them.
TEST_F(LevelJourneyTest, CarelessPlayersSeldomLoseToAWalker) {
  Start();
  int levels = 0, hits = 0, wins = 0;
  for (int number = kFirstDemandingLevel; number <= kLevels; number += kStride) {
    const Recipe recipe = RecipeOf(number);
    if (!recipe.Has(Element::Pedestrian) || recipe.Has(Element::IceTruck)) continue;
    SCOPED_TRACE(fmt::format("Level {}", number));
    Load(number);
    const CarelessPlayer::End end = CarelessPlayer(*this, number, number).Play();
    ++levels;
    hits += end == CarelessPlayer::End::HitAWalker;
    wins += end == CarelessPlayer::End::Won;
  }
  RecordProperty("levels", levels);
  RecordProperty("walker_hits", hits);
  RecordProperty("wins", wins);
  EXPECT_LE(hits * 10, levels) << hits << " walker hits, " << wins << " wins on " << levels << " levels";
  TakeErrors();
}

// A player who taps as soon as the crossing is clear, however close the walker is to stepping out, is never hit.
TEST_F(LevelJourneyTest, APlayerWhoTapsWhileTheCrossingIsClearNeverMeetsAWalker) {
  Start();
  std::vector<int> hits;
  for (int number = kFirstDemandingLevel; number <= kLevels; number += kStride) {
    const Recipe recipe = RecipeOf(number);
    if (!recipe.Has(Element::Pedestrian) || recipe.Has(Element::IceTruck)) continue;
    Load(number);
    try {
      SolutionPlayer(*this, number, SolutionPlayer::Walkers::WhileClear).PlayToWin();
    } catch (const std::exception&) {
      hits.push_back(number);
    }
  }
  EXPECT_THAT(hits, ::testing::IsEmpty());
  TakeErrors();
}

// The tool sets budgets from careless players on its own model of a board. Played through the game, they must win as
// often, type by type, within the margin that so many plays leave to chance.
TEST_F(LevelJourneyTest, CarelessPlayersWinInTheGameAsOftenAsTheToolForesees) {
  constexpr int kCarelessStride = 5;  // Meets every place in the beat.
  constexpr int kPlays = 3;
  constexpr float kMargin = 0.1f;
  Start();
  std::map<LevelType, float> foreseen;
  std::map<LevelType, int> plays, wins;
  for (int number = kFirstDemandingLevel; number <= kLevels; number += kCarelessStride) {
    const Recipe recipe = RecipeOf(number);
    if (recipe.introduces || recipe.type == LevelType::SurvivorMode || recipe.Has(Element::IceTruck)) continue;
    SCOPED_TRACE(fmt::format("Level {}", number));
    const LevelFile level = ReadLevel(test::SourcePath("assets/levels/MainLevels99"), number);
    const float rate = Measure(level, Solve(level).value()).carelessWinRate;
    for (int seed = 0; seed < kPlays; ++seed) {
      Load(number);
      foreseen[recipe.type] += rate;
      ++plays[recipe.type];
      wins[recipe.type] += CarelessPlayer(*this, number, number * kPlays + seed).Play() == CarelessPlayer::End::Won;
    }
  }
  for (const auto& [type, count] : plays) {
    const float inGame = static_cast<float>(wins[type]) / static_cast<float>(count);
    const float byTool = foreseen[type] / static_cast<float>(count);
    RecordProperty(fmt::format("{}_game", EnumName(type)), fmt::format("{:.2f}", inGame));
    RecordProperty(fmt::format("{}_tool", EnumName(type)), fmt::format("{:.2f}", byTool));
    EXPECT_NEAR(inGame, byTool, kMargin) << EnumName(type) << " on " << count << " plays";
  }
  TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(From, AllLevelsTest, ::testing::Range(1, kLevels, kLevelsPerCase),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace lark::tools::levels
