/*
 * Chooses shipped levels by how many vehicles they hold, and drives the game through them for the
 * benchmarks. The levels are read once, on the first choice, and both choosers share that list. A
 * run starts with LaunchIntoLevels; BuildLevel then replaces the scene, and EnterLevel goes on
 * from there until the board is open, which is when TapFreeVehicle has something to tap.
 */
#include "bench/game.h"

#include "engine/core/assets.h"
#include "engine/input/viewport.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/grid.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "platform/desktop/desktop_http.h"
#include "tools/levels/campaign.h"
#include "tools/levels/level_folder.h"

namespace lark::bench {
namespace {

using namespace gameplay;

constexpr int kMostActs = 20000;

// Those with the most tiles first.
std::vector<ShippedLevel> ReadShippedLevels() {
  // Equal tile counts keep their order of insertion, so the lower level number comes first.
  std::multimap<size_t, ShippedLevel, std::greater<>> byTiles;
  for (int number = 1; number <= tools::levels::kLevels; ++number) {
    const LevelFile file = tools::levels::ReadLevel(Assets::Path("levels/MainLevels99"), number);
    const Grid grid(file);
    const auto vehicles = std::ranges::count_if(grid.Cells(), [](const Cell& cell) { return cell.hasVehicle; });
    byTiles.emplace(file.tiles.size(), ShippedLevel{number, static_cast<int>(vehicles)});
  }
  std::vector<ShippedLevel> levels;
  for (const auto& [tiles, level] : byTiles) levels.push_back(level);
  return levels;
}

}  // namespace

// Aims at the square of the largest side, so that the nearest count is the highest.
ShippedLevel FullestLevel() { return LevelWithAbout(LevelFile::kMaxSide * LevelFile::kMaxSide); }

ShippedLevel LevelWithAbout(int vehicles) {
  static const std::vector<ShippedLevel> levels = ReadShippedLevels();
  // The first of equally near levels wins, and the list starts with the most tiles: for 10, counts
  // of 8 and 12 tie at a distance of 2.
  return std::ranges::min(levels, {}, [&](ShippedLevel level) { return std::abs(level.vehicles - vehicles); });
}

void Game::LaunchIntoLevels() {
  SetConfig("SagaStartLevel", "1000");
  SkipConsent();
  Launch();
  Settle();
}

void Game::BuildLevel(int number) {
  // On a player's machine the backend is far away: the build makes and queues its requests and goes on, and they
  // leave and are answered after it.
  bool& holding = Device().Get<platform::DesktopHttp>().holding;
  holding = true;
  LevelHelper::SetLevelIndex(number);
  SceneHandler::LoadScene(SceneType::Game, "Bench", /*showTransition=*/false);
  WaitUntil([] { return !SceneHandler::IsSceneLoadInProgress(); }, "the level");
  Step();
  holding = false;
}

void Game::EnterLevel(int number) {
  BuildLevel(number);
  Settle();
  if (CanTap("Hud/Continue")) Tap("Hud/Continue");
  WaitUntil(test::SensiblePlayer::IsBoardOpen, "the board");
}

bool Game::TapFreeVehicle() {
  if (!InputController::Get().AcceptsInput()) return false;
  for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
    if (!vehicle->CanMove() || !vehicle->CanAnyVehicleMove() || vehicle->IsCrashPredicted()) continue;
    const Coord cell = vehicle->GetCoord();
    // The tap is given as a fraction of the viewport, hence the division.
    TapAt(LocateCell({cell.x, cell.y}) / Viewport::Size());
    return true;
  }
  return false;
}

void Game::PlayUntil(const std::function<bool()>& condition) {
  // The condition is checked before each act, so one that already holds costs none.
  for (int acts = 0; !condition(); ++acts) {
    if (acts == kMostActs) Fail("The player is stuck in {}", State().ToJson().dump());
    _player.Act();
  }
}

}  // namespace lark::bench
