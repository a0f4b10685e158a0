// Plays every shipped level through the real game, by touch, along its line of solutions.txt. Each case is one launch
// and a run of levels. With GRIDLARK_SHOTS set, every level is also drawn and held to the drawing budget.
#include <cstdlib>
#include <list>

#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/elements/traffic_light.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/journey_test.h"
#include "support/source_tree.h"
#include "tools/levels/campaign.h"
#include "tools/levels/level_folder.h"

namespace lark::tools::levels {
namespace {

constexpr int kLevelsPerCase = 20;
#if defined(NDEBUG) && !__has_feature(address_sanitizer)
constexpr int kStride = 1;
#else
constexpr int kStride = 19;  // Two of each case, at places in the beat that differ from case to case.
#endif

constexpr int kIceSeeds = 3;
// A quick player does not wait for one vehicle to be gone before tapping the next.
constexpr float kSecondsBetweenTaps = 0.25f;
// From either end of a walk to where a pedestrian is within reach of the vehicles.
constexpr float kPavementDepth = 2.4f;

constexpr int kMostTriangles = 25000;
constexpr int kMostDrawCalls = 100;

class AllLevelsTest : public test::JourneyTest, public ::testing::WithParamInterface<int> {
 protected:
  void Load(int number) {
    LevelHelper::SetLevelIndex(number);
    SceneHandler::LoadScene(SceneType::Game, "Test");
    Settle();
    if (RecipeOf(number).introduces && CanTap("Hud/Continue")) Tap("Hud/Continue");
    Settle();
  }

  void CheckDrawing(int number) {
    const char* folder = std::getenv("GRIDLARK_SHOTS");
    if (!folder) return;
    const RenderStats stats = Shot(fmt::format("{}/level{}.png", folder, number));
    EXPECT_LE(stats.triangles, kMostTriangles);
    EXPECT_LE(stats.drawCalls, kMostDrawCalls);
  }

  void PlayToWin(int number, const std::vector<SolutionStep>& solution) {
    const int budget = LevelHelper::GetLevelMoves();
    const bool hasIce = RecipeOf(number).Has(Element::IceTruck);
    for (std::list steps(solution.begin(), solution.end()); !steps.empty();) {
      // Ice falls at random, so there the player takes the first step that is open.
      const auto end = hasIce ? steps.end() : std::next(steps.begin());
      auto step = end;
      const auto isAnyOpen = [&] {
        step = std::find_if(steps.begin(), end, [](const SolutionStep& each) { return IsOpen(each.cell); });
        return step != end;
      };
      WaitUntil(isAnyOpen, steps.front().cell.ToString(), 20);
      Take(*step);
      steps.erase(step);
    }
    WaitUntil([&] { return LevelHelper::GetLevelIndex() == number + 1; }, "the win", 20);
    if (budget == 0) return;
    EXPECT_EQ(GameManager::Get().MovesLeft(), RecipeOf(number).slack) << "of " << budget;
  }

 private:
  static const LevelGenerationData& Board() { return GameManager::Get().GetActiveLevelHandler().Data(); }

  static bool IsOpen(Coord coord) {
    const Cell& cell = Board().grid.At(coord);
    if (!cell.hasVehicle) return !WhatIsBusy();
    const InputController& input = InputController::Get();
    Vehicle& vehicle = *cell.vehicle;
    return input.AcceptsInput() && vehicle.CanMove() && vehicle.CanAnyVehicleMove() &&
           (!input.canMoveVehicle || input.canMoveVehicle(vehicle)) &&
           (!vehicle.IsCrashPredicted() || Oracle::GetFirstInThePath(vehicle).type == TileType::Stop);
  }

  void Take(const SolutionStep& step) {
    if (step.waitsForGreen) WaitForEndOf([] { return Board().trafficLights.at(0)->IsRed(); });
    if (step.walker) WaitForEndOf([&] { return IsCrossing(*step.walker); });
    if (!Board().grid.At(step.cell).hasVehicle) Settle();
    TapAt(Aim(step.cell) / DriverOptions().size);
    Wait(kSecondsBetweenTaps);
  }

  void WaitForEndOf(const std::function<bool()>& danger) {
    WaitUntil(danger, "the danger");
    WaitUntil([&] { return !danger(); }, "the danger to pass");
  }

  static bool IsCrossing(int walker) {
    const PedestrianData& walk = Board().grid.pedestrians.at(walker);
    const Vec3 at = Board().pedestrians.at(walker)->GetNode().Position();
    return std::ranges::all_of(std::array{walk.start, walk.end},
                               [&](Coord end) { return glm::distance(at, Board().GetSpawnPos(end)) > kPavementDepth; });
  }

  // A car jumper's button is in the middle of its cells.
  Vec2 Aim(Coord coord) const {
    std::vector<Coord> cells = {coord};
    for (const CarJumperElementData& jumper : Board().grid.carJumpers) {
      if (std::ranges::count(jumper.cells, coord)) cells = jumper.cells;
    }
    Vec2 sum(0);
    for (const Coord cell : cells) sum += LocateCell({cell.x, cell.y});
    return sum / static_cast<float>(cells.size());
  }
};

TEST_P(AllLevelsTest, AreWonByTouchWithinTheirBudgets) {
  const Solutions solutions = ReadSolutions(test::SourcePath("tests/levels/solutions.txt"));
  SetConfig("SagaStartLevel", "1000");
  SkipConsent();
  Launch();
  Settle();
  for (int number = GetParam(); number < GetParam() + kLevelsPerCase; number += kStride) {
    SCOPED_TRACE(fmt::format("Level {}", number));
    const Recipe recipe = RecipeOf(number);
    for (int seed = 0; seed < (recipe.Has(Element::IceTruck) ? kIceSeeds : 1); ++seed) {
      Load(number);
      CheckDrawing(number);
      EXPECT_NO_THROW(PlayToWin(number, solutions.at(number)));
    }
    EXPECT_EQ(TakeErrors(), std::vector<std::string>());
  }
}

INSTANTIATE_TEST_SUITE_P(From, AllLevelsTest, ::testing::Range(1, kLevels, kLevelsPerCase),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace lark::tools::levels
