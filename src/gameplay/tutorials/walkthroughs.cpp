/*
 * Runs the guided taps that follow some of the introductions. Each Prepare here calls the base
 * first, which makes the hand and the gate, and then decides from the board whether to lead the
 * player. The result is kept as a flag or as a list that is empty when there is nothing to lead,
 * and the gate and the booster check read it. Once the card is closed, spent moves drive the ice
 * and bomb trucks, and clicks drive the presses.
 */
#include "gameplay/tutorials/walkthroughs.h"

#include <algorithm>

#include "framework/persistence/persistence_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/car_jumper_tutorial_manager.h"
#include "gameplay/elements/ice_truck.h"
#include "gameplay/elements/press.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/stage/tutorial_hand.h"
#include "gameplay/vehicles/vehicle.h"
#include "kit/kit.h"

namespace lark::gameplay {
namespace {

// Vehicle ids. The last tap is only suggested.
constexpr std::array kIceTaps = {6, 7, 8, 0, 2};
constexpr std::array kIceTargets = {1, 4, 5};
constexpr int kTapsUntilIce = 3;
// The gate insists on 6, 7, 8 and 0, at stages 0 to 3. At stage 4 the hand points at 2, but any
// vehicle may go.
constexpr int kForcedIceTaps = 4;

const PersistedItem<bool> kIsPressTutorialShown{"IsPressTutorialShown", false};

Vehicle* FirstOfType(VehicleType type) {
  for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
    if (vehicle->Type() == type) return vehicle.Get();
  }
  return nullptr;
}

// Plays the first three taps through in order. Each vehicle must exist, must not be the truck, and
// may have ahead of it only vehicles tapped before it: 8 may wait behind 6 and 7, but 6 must have
// a free way.
bool FitsIceWalkthrough() {
  const Vehicle* truck = FirstOfType(VehicleType::IceTruck);
  std::vector<Ref<Vehicle>> gone;
  const auto isGone = [&](const Ref<Vehicle>& other) { return std::ranges::count(gone, other) > 0; };
  for (const int id : std::span(kIceTaps).first(kTapsUntilIce)) {
    Vehicle* vehicle = Oracle::FindVehicle(id);
    if (!vehicle || vehicle == truck) return false;
    const CrashMapEntry& ahead = Oracle::GetEntry(*vehicle);
    if (!ahead.obstacles.empty() || !ahead.presses.empty() || !std::ranges::all_of(ahead.vehicles, isGone))
      return false;
    gone.emplace_back(vehicle);
  }
  return truck != nullptr;
}

}  // namespace

// ---- The ice truck ----

void IceTruckIntroPopUp::Prepare() {
  NewElementIntroPopup::Prepare();
  _isTutorialInProgress = FitsIceWalkthrough();
  if (!_isTutorialInProgress) return;
  IceTruck::SetTutorial({.owner = this,
                         .targetIds = {kIceTargets.begin(), kIceTargets.end()},
                         .onIceFireStart = Bind([this] {
                           if (!_isIcesReceived) SetBanner("Here comes the ice!");
                         }),
                         .onIceReceive = Bind(&IceTruckIntroPopUp::OnIceReceive)});
}

void IceTruckIntroPopUp::OnClosed() {
  if (!_isTutorialInProgress) return;
  SetBanner("Moves light the snowmen. At three, ice flies!");
  // Not a real move: it takes _stage from -1 to 0, which puts the hand on the first vehicle.
  OnMoveSpent(nullptr);
}

void IceTruckIntroPopUp::OnIceReceive() {
  // Only the first report of ice counts. It ends the wait, so the hand can move on to the fourth
  // tap.
  if (std::exchange(_isIcesReceived, true)) return;
  SetBanner("Frozen cars can't go. Make other moves to thaw them!");
  UpdateCursor();
}

// True from the third spent move until ice lands. No vehicle passes the gate meanwhile, and the
// hand is hidden.
bool IceTruckIntroPopUp::IsWaitingForIce() const { return _stage >= kTapsUntilIce && !_isIcesReceived; }

bool IceTruckIntroPopUp::IsValidMove(Vehicle& vehicle) {
  if (IsScreenOpen()) return false;
  if (!_isTutorialInProgress) return true;
  if (_stage < kForcedIceTaps) return !IsWaitingForIce() && vehicle.Id() == kIceTaps.at(_stage);
  // From stage 4 on, asking about a move also takes the banner away, so this check is not free of
  // side effects.
  SetBanner("");
  return true;
}

void IceTruckIntroPopUp::OnMoveSpent(Vehicle*) {
  if (!_isTutorialInProgress) return;
  ++_stage;
  UpdateCursor();
}

void IceTruckIntroPopUp::UpdateCursor() {
  const bool hasTarget = _stage < std::ssize(kIceTaps) && !IsWaitingForIce();
  // Once the list is used up, or when the vehicle is no longer found, the target is null and the
  // hand hides.
  const Vehicle* target = hasTarget ? Oracle::FindVehicle(kIceTaps.at(_stage)) : nullptr;
  target ? handCursor->PointAt(*target) : handCursor->Hide();
}

// ---- The bomb truck ----

void BombElementIntroPopUp::Prepare() {
  NewElementIntroPopup::Prepare();
  Vehicle* truck = FirstOfType(VehicleType::BombCar);
  // A failed search can leave some blockers in the list. Emptying it turns this into a plain
  // pop-up.
  if (!truck || !AddWithBlockers(*truck, 0)) _vehicles.clear();
}

// Answers false when taps on vehicles alone cannot free it.
bool BombElementIntroPopUp::AddWithBlockers(Vehicle& vehicle, int depth) {
  // Blockers are listed before the vehicle they block, so the list is the order of taps, with the
  // truck last: if B blocks A and A blocks the truck, it reads B, A, truck. A blocker shared by
  // two vehicles is listed once.
  if (std::ranges::count(_vehicles, Ref(vehicle)) > 0) return true;
  const CrashMapEntry& ahead = Oracle::GetEntry(vehicle);
  // A chain of different vehicles cannot be longer than the crash map. With 5 entries, a depth of
  // 6 means that the chain has come back to a vehicle it already holds.
  const bool isInCycle = depth > std::ssize(Oracle::GetCrashMap());
  if (isInCycle || !vehicle.CanMove() || !ahead.obstacles.empty() || !ahead.presses.empty()) return false;
  for (const Ref<Vehicle>& blocker : ahead.vehicles) {
    if (!AddWithBlockers(*blocker, depth + 1)) return false;
  }
  _vehicles.emplace_back(vehicle);
  return true;
}

void BombElementIntroPopUp::OnClosed() {
  if (_vehicles.empty()) return;
  // Covers the whole screen, so it must let touches through to the vehicles.
  _tint = AddImage(*this, "shapes/vignette", Stretch(), kit::kDim).SetBlocksTouches(false).GetNode();
  _tint->SetAsFirstSibling();
  handCursor->PointAt(*_vehicles.front());
}

bool BombElementIntroPopUp::IsValidMove(Vehicle& vehicle) {
  return !IsScreenOpen() && (_vehicles.empty() || _vehicles.front() == &vehicle);
}

void BombElementIntroPopUp::OnMoveSpent(Vehicle* vehicle) {
  if (_vehicles.empty() || _vehicles.front() != vehicle) return;
  _vehicles.pop_front();
  if (_vehicles.empty()) {
    handCursor->Hide();
    _tint->Destroy();
    return SetBanner("");
  }
  handCursor->PointAt(*_vehicles.front());
  // The truck was listed last, so a single remaining entry is the truck itself.
  SetBanner(_vehicles.size() > 1 ? "Every move counts the bomb down. Clear its way!" : "The way is free. Get it out!");
}

// ---- The car jumper ----

void CarJumperIntroPopUp::OnClosed() { CarJumperTutorialManager::Instance()->Show(); }

// ---- The presses ----

bool PressTutorialManager::GetIsPressTutorialShown() { return PersistenceManager::Get(kIsPressTutorialShown); }

void PressTutorialManager::SetIsPressTutorialShown(bool isShown) {
  PersistenceManager::Set(kIsPressTutorialShown, isShown);
}

void PressTutorialManager::Prepare() {
  NewElementIntroPopup::Prepare();
  const LevelGenerationData& board = GameManager::Get().GetActiveLevelHandler().Data();
  // Each tap must lower a bollard. Partners never qualify, as the second would only raise the first again.
  if (GetIsPressTutorialShown() || board.presses.size() < 2 || !board.presses[0]->IsBlock() ||
      !board.presses[1]->IsBlock()) {
    return;
  }
  _presses = board.presses;
  // Locks every press. AwaitPress then frees one at a time.
  for (const Ref<Press>& press : _presses) press->forceInterruptClickable = true;
}

void PressTutorialManager::OnClosed() {
  if (_presses.empty()) return;
  // Hide has just switched input on, so this has to come after it. It stays off until Finish.
  InputController::SetInputEnabled(false);
  AwaitPress(0);
}

void PressTutorialManager::AwaitPress(size_t index) {
  Press& press = *_presses.at(index);
  press.forceInterruptClickable = false;
  press.isTutorial = true;
  handCursor->PointAt(press);
  SetBanner(index == 0 ? "Tap the bollard to lower it. That takes one move."
                       : "Its partner went up! Now lower this one.");
  press.onClicked.Subscribe(this, [this, &press, index] {
    // Each step takes one click and locks its press again. Index 0 leads to the second press, and
    // index 1 to Finish.
    press.onClicked.UnsubscribeAll(this);
    press.isTutorial = false;
    press.forceInterruptClickable = true;
    index == 0 ? AwaitPress(1) : Finish();
  });
}

void PressTutorialManager::Finish() {
  // The list is emptied as the loop starts, which opens the gate and the boosters again. All
  // presses are unlocked, not only the two that were tapped.
  for (const Ref<Press>& press : std::exchange(_presses, {})) press->forceInterruptClickable = false;
  handCursor->Hide();
  SetBanner("");
  InputController::SetInputEnabled(true);
  // Saved only here, so a walkthrough left halfway does not count as shown.
  SetIsPressTutorialShown(true);
}

}  // namespace lark::gameplay
