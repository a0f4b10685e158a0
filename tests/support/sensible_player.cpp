/*
 * Chooses the next step from what is on show and carries it out through the driver. Act looks
 * first for a screen that says lives or energy have run out, then for the best button onwards,
 * then for a move on the board, and otherwise waits. ActCarelessly turns to the board first.
 * Vehicles are read straight from the game's own objects, so the driven game has to run in this
 * process.
 */
#include "support/sensible_player.h"

#include "engine/input/viewport.h"
#include "engine/render/camera.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/car_jumper.h"
#include "gameplay/elements/press.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::test {
namespace {

using namespace gameplay;

constexpr float kMomentSeconds = 0.3f;
constexpr int kRefillSeconds = 31 * 60;  // A life takes longest.

// The ends of button names, best first.
constexpr std::string_view kWaysOn[] = {"TestStore/Cancel",
                                        "ConsentScreen/Accept",
                                        "ConsentCCPAScreen/Accept",
                                        "ConsentBanner/Accept",
                                        "/Claim",
                                        "/Continue",
                                        "/Retry",
                                        "/Close",
                                        "/Back",
                                        "Menu/Play"};
// Full names, looked for before kWaysOn. Its "/Close" would match these too, but would only shut
// the screen and not wait for the refill.
constexpr std::string_view kEmptyHanded[] = {"LifeScreen/Close", "OutOfEnergyScreen/Close",
                                             "OutOfEnergyPayerScreen/Close"};

// The screen points where a tap would be a move; with `onlySafe`, those of vehicles with a free way.
std::vector<Vec2> Moves(bool onlySafe) {
  const InputController& input = InputController::Get();
  std::vector<Vec2> points;
  const auto addCell = [&](Coord cell) { points.push_back(tools::ScreenPointOfCell({cell.x, cell.y})); };
  for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
    if (!input.AcceptsInput() || !vehicle->CanMove() || !vehicle->CanAnyVehicleMove()) continue;
    // The filter is optional; when it is not set, it holds no vehicle back.
    if (input.canMoveVehicle && !input.canMoveVehicle(*vehicle)) continue;
    // A predicted crash is no danger if the first thing in the way is a Stop tile.
    const bool isSafe = !vehicle->IsCrashPredicted() || Oracle::GetFirstInThePath(*vehicle).type == TileType::Stop;
    if (isSafe || !onlySafe) addCell(vehicle->GetCoord());
  }
  // Presses and jumpers have no way to be judged free, so they are offered only when safety is not
  // asked for.
  if (onlySafe) return points;
  for (const Ref<Press>& press : GameManager::Get().GetActiveLevelHandler().Data().presses) {
    if (press->IsBlock() && !press->forceInterruptClickable) addCell(press->GetCoord());
  }
  for (const Ref<CarJumper>& jumper : Oracle::CarJumpers()) {
    points.push_back(Camera::Main()->WorldToScreenPoint(jumper->center));
  }
  return points;
}

// Changes with every move, be it a free one.
std::string BoardState() { return tools::GameView{.level = tools::ViewLevel()}.ToJson().dump(); }

}  // namespace

bool SensiblePlayer::IsBoardOpen() {
  // Outside a level there is no GameManager, and the input is then not asked. The switch is
  // ignored here but not in Moves, so an open board may still offer no move, and Move then waits.
  return GameManager::Instance() && InputController::Get().AcceptsInput(/*ignoreSwitch=*/true);
}

void SensiblePlayer::NoteTheTime() {
  // Never goes down: with 5000 noted, a clock set back to 3000 leaves it at 5000.
  _latestUtc = std::max(_latestUtc, _game.Service("clock").at("utc").get<std::int64_t>());
}

std::string SensiblePlayer::Act() {
  const std::vector<tools::ButtonView> buttons = tools::ViewButtons();
  for (const tools::ButtonView& button : buttons) {
    if (std::ranges::count(kEmptyHanded, button.name)) return WaitForRefill(button.name);
  }
  // The list is the outer loop, so its order decides and not that of the buttons: with a Claim and
  // a Close both on show, Claim is tapped.
  for (const std::string_view wayOn : kWaysOn) {
    for (const tools::ButtonView& button : buttons) {
      if (!button.name.ends_with(wayOn)) continue;
      _game.Tap(button.name);
      _game.Wait(kMomentSeconds);
      return "tap " + button.name;
    }
  }
  return IsBoardOpen() ? Move(true) : Idle();
}

std::string SensiblePlayer::ActCarelessly() {
  // A Continue button over the board goes to Act, which finds it by its ending.
  return IsBoardOpen() && !_game.CanTap("Hud/Continue") ? Move(false) : Act();
}

std::string SensiblePlayer::Move(bool isCareful) {
  std::vector<Vec2> moves = Moves(isCareful);
  // While something is busy a way may yet come free, so a careful player waits. Once all is still,
  // waiting would change nothing, and any move will do.
  if (moves.empty() && !tools::WhatIsBusy()) moves = Moves(false);
  if (moves.empty()) return Idle();
  // TapAt takes shares of the screen, so a point at 540 of 1080 becomes 0.5. One outside the view
  // is moved to its edge.
  const Vec2 point = glm::clamp(_rng.Pick(moves) / Viewport::Size(), 0.0f, 1.0f);
  const std::string before = BoardState();
  _game.TapAt(point);
  // Compared before the wait, so that only what the tap changed at once counts as a move.
  if (BoardState() != before) ++movesMade;
  _game.Wait(kMomentSeconds);
  return fmt::format("move at {:.3f},{:.3f}", point.x, point.y);
}

std::string SensiblePlayer::WaitForRefill(const std::string& closeButton) {
  ++refillWaits;
  _game.Tap(closeButton);
  _game.Pause();
  NoteTheTime();
  // Counts from the latest time seen, not from the present clock: with 5000 noted and the clock
  // back at 3000, it is set to 5000 + 1860 = 6860. The change happens while the app is paused, so
  // the player comes back to it.
  _game.Service("clock", {{"utc", _latestUtc + kRefillSeconds}});
  _game.Resume();
  _game.Wait(1);
  return "tap " + closeButton + " and come back after a refill";
}

std::string SensiblePlayer::Idle() {
  _game.Wait(kMomentSeconds);
  return "wait a moment";
}

}  // namespace lark::test
