/*
 * Plays a board through the driver by waiting for a condition and then tapping a cell.
 * SolutionPlayer holds a list of steps and removes each as it is taken. CarelessPlayer picks its
 * taps from a Puzzle that it advances alongside the game, and borrows `SolutionPlayer::Take` for
 * the waiting and tapping. Both ask `IsOpen` about the live board before a tap, so the level must
 * be in play by then.
 */
#include "tools/season/solution_player.h"

#include "engine/input/viewport.h"
#include "framework/levels/level_helper.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/elements/traffic_light.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "tools/levels/campaign.h"
#include "tools/levels/level_folder.h"

namespace lark::tools {
namespace {

using namespace gameplay;
using namespace tools::levels;

// A quick player does not wait for one vehicle to be gone before tapping the next.
constexpr float kSecondsBetweenTaps = 0.25f;

// Looked up again on each call, so a condition polled during a wait reads the board as it is at
// that moment.
const LevelGenerationData& Board() { return GameManager::Get().GetActiveLevelHandler().Data(); }

// Whether a tap there would be taken now, and, unless a crash is fine, get the vehicle somewhere.
bool IsOpen(Coord coord, bool mayCrash = false) {
  const Cell& cell = Board().grid.At(coord);
  // With no vehicle on the cell there is none to ask, so the whole game has to be idle instead.
  if (!cell.hasVehicle) return !tools::WhatIsBusy();
  const InputController& input = InputController::Get();
  Vehicle& vehicle = *cell.vehicle;
  // `canMoveVehicle` is an optional hook, and an empty one forbids nothing. A predicted crash is
  // still accepted when the first thing in the path is a stop.
  return input.AcceptsInput() && vehicle.CanMove() && vehicle.CanAnyVehicleMove() &&
         (!input.canMoveVehicle || input.canMoveVehicle(vehicle)) &&
         (mayCrash || !vehicle.IsCrashPredicted() || Oracle::GetFirstInThePath(vehicle).type == TileType::Stop);
}

bool IsCrossing(int walker) { return Board().pedestrians.at(walker)->IsCrossing(); }

// A car jumper's button is in the middle of its cells.
Vec2 Aim(Coord coord) {
  std::vector<Coord> cells = {coord};
  for (const CarJumperElementData& jumper : Board().grid.carJumpers) {
    if (std::ranges::count(jumper.cells, coord)) cells = jumper.cells;
  }
  // The mean of the cells' screen points, so whichever cell of a jumper a step names, the tap
  // lands on the same spot.
  Vec2 sum(0);
  for (const Coord cell : cells) sum += tools::ScreenPointOfCell({cell.x, cell.y});
  return sum / static_cast<float>(cells.size());
}

}  // namespace

const Solutions& SolutionPlayer::Shipped() {
  static const Solutions kSolutions =
      ReadSolutions(std::filesystem::path(GRIDLARK_SOURCE_DIR) / "tests/levels/solutions.txt");
  return kSolutions;
}

// Ice falls at random, so there the player takes the first step that is open.
SolutionPlayer::SolutionPlayer(tools::Driver& game, int level, Walkers walkers)
    : _game(game), _level(level), _walkers(walkers), _takesAnyOpenStep(RecipeOf(level).Has(Element::IceTruck)) {
  // A copy, because `TakeStep` erases from it. A level without a line throws here; ask `IsSolved`
  // first.
  _steps.assign(Shipped().at(level).begin(), Shipped().at(level).end());
}

std::vector<SolutionStep> SolutionPlayer::Solve(const std::string& address) {
  const std::optional<Solution> found =
      levels::Solve(ReadLevel(std::filesystem::path(GRIDLARK_SOURCE_DIR) / "assets/levels" / address));
  Require(found.has_value(), "No way to win {}", address);
  return found->steps;
}

SolutionPlayer::SolutionPlayer(tools::Driver& game, std::span<const Step> steps)
    : _game(game),
      _takesAnyOpenStep(std::ranges::any_of(
          Oracle::Vehicles(), [](const Ref<Vehicle>& vehicle) { return vehicle->Type() == VehicleType::IceTruck; })),
      _steps(steps.begin(), steps.end()) {
  // The solver knows no barrier: a post truck's opens when the rest of the board is clear, so the truck goes last.
  const auto isPostTruck = [](const Step& step) {
    // Read in the constructor, so it must run before the first tap, while the vehicles still stand
    // on the cells the steps name.
    const Cell& cell = Board().grid.At(step.cell);
    return cell.hasVehicle && cell.vehicle->Type() == VehicleType::PostTruck;
  };
  std::vector<Step> last;
  // Both parts keep their own order: with P and Q as post trucks, A P B Q becomes A B P Q.
  std::ranges::copy_if(_steps, std::back_inserter(last), isPostTruck);
  std::erase_if(_steps, isPostTruck);
  _steps.insert(_steps.end(), last.begin(), last.end());
}

// Needs a step left in the list. Of steps A, B and C with only B open, a board with ice takes B
// and leaves A and C; any other board looks at A alone and waits for it.
void SolutionPlayer::TakeStep() {
  const auto end = _takesAnyOpenStep ? _steps.end() : std::next(_steps.begin());
  auto step = end;
  const auto isAnyOpen = [&] {
    // Sets `step` outside the lambda, so that once the wait is over it points at the step that was
    // found open.
    step = std::find_if(_steps.begin(), end, [](const Step& each) { return IsOpen(each.cell); });
    return step != end;
  };
  _game.WaitUntil(isAnyOpen, _steps.front().cell.ToString(), 20);
  Take(*step);
  // Erased only after `Take`, which reads the step through a reference into this list.
  _steps.erase(step);
}

void SolutionPlayer::PlayToWin() {
  while (!_steps.empty()) TakeStep();
  // Relies on `_level`, which only the constructor for shipped levels sets.
  _game.WaitUntil([this] { return LevelHelper::GetLevelIndex() == _level + 1; }, "the win", 20);
}

void SolutionPlayer::Take(const Step& step) {
  if (step.waitsForGreen) WaitForEndOf([] { return Board().trafficLights.at(0)->IsRed(); });
  if (step.walker && _walkers == Walkers::AfterACrossing) WaitForEndOf([&] { return IsCrossing(*step.walker); });
  if (step.walker && _walkers == Walkers::WhileClear) {
    _game.WaitUntil([&] { return !IsCrossing(*step.walker); }, "a clear crossing");
  }
  // A cell without a vehicle is tapped only once the board has settled.
  if (!Board().grid.At(step.cell).hasVehicle) _game.Settle();
  // The driver is given a share of the viewport, not pixels: x 250 in a width of 1000 becomes
  // 0.25.
  _game.TapAt(Aim(step.cell) / Viewport::Size());
  _game.Wait(kSecondsBetweenTaps);
}

// Waiting for the danger to begin and then to end leaves the whole gap until the next one for the
// drive. If it is already there, the first wait passes at once.
void SolutionPlayer::WaitForEndOf(const std::function<bool()>& danger) {
  _game.WaitUntil(danger, "the danger");
  _game.WaitUntil([&] { return !danger(); }, "the danger to pass");
}

bool CarelessPlayer::HasEnded() const {
  if (LevelHelper::GetLevelIndex() != _level) return true;
  const GameManager& rules = GameManager::Get();
  // A pending fail counts as an end, so no more taps go to a level that is already lost.
  return rules.IsLevelWon() || rules.IsLevelFailed() || rules.IsFailPending();
}

CarelessPlayer::End CarelessPlayer::Play() {
  Puzzle puzzle(ReadLevel(std::filesystem::path(GRIDLARK_SOURCE_DIR) / "assets/levels/MainLevels99", _level));
  // Used for `Take` alone; its own steps stay untouched, yet building it needs a solution line for
  // the level.
  SolutionPlayer safely(_game, _level);
  Rng rng(_seed);
  while (!HasEnded()) {
    const std::optional<Coord> cell = CarelessTap(puzzle, rng);
    if (!cell) break;
    _game.WaitUntil([&] { return HasEnded() || IsOpen(*cell, true); }, cell->ToString(), 20);
    // The wait also ends when the level does, so this keeps a tap from landing after that.
    if (HasEnded()) break;
    safely.Take(SafeStep(puzzle, *cell));
    // The puzzle follows the tap just made, since the next careless tap is chosen from its state.
    puzzle.Tap(*cell);
  }
  _game.WaitUntil([this] { return HasEnded(); }, "the end", 20);
  if (LevelHelper::GetLevelIndex() != _level || GameManager::Get().IsLevelWon()) return End::Won;
  // A vehicle held in a stop for good stops the walkers too.
  if (puzzle.IsStuck()) return End::Lost;
  // A walker whose collider is switched off is taken to have been hit.
  const auto hasStopped = [](const Ref<Pedestrian>& walker) { return !walker->GetNode().Get<Collider>().IsEnabled(); };
  return std::ranges::any_of(Board().pedestrians, hasStopped) ? End::HitAWalker : End::Lost;
}

}  // namespace lark::tools
