/*
 * Counts finished moves and, when the cooldown runs out, freezes the chosen vehicles and has the
 * snowmen throw ice at them. The vehicles are frozen as soon as they are chosen; the clips, flying
 * blocks and landings that follow only bring the picture up to date. While that goes on, the run's
 * shared state names the throwing truck, which is how the rest of the game learns that it must
 * wait. EndThrow is the one way out of a throw, whether the blocks have landed, the truck leaves
 * or closes, or it is switched off.
 */
#include "gameplay/elements/ice_truck.h"

#include <fmt/ranges.h>

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "framework/audio/audio_manager.h"
#include "framework/logging/log.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/rules/crash_center.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

constexpr float kTutorialAwaitTime = 1.25f;
constexpr float kIceFireDuration = 0.5f;
constexpr float kArcHeight = 14;
constexpr float kWindUpSeconds = 0.18f;
constexpr float kSecondsBetweenThrows = 0.12f;
// The counter's lights are pale until they light up red one by one; a dark rim keeps each apart from the truck's blue
// and from its neighbours, and their flakes are not taken for wheel hubs.
constexpr Color kNoFillColor = Rgb(0xe4f7ff);
constexpr Color kFillColor = palette::kRed;
constexpr Color kNoFillFlake = palette::kSky;
constexpr Color kFillFlake = kWhite;
constexpr float kLightSize = 1.6f;
constexpr float kLightRim = 0.24f;
constexpr Vec3 kSnowmanPlaces[] = {{-1.06f, 0, 0.35f}, {1.06f, 0, 0.35f}, {0, 0, -1.45f}};

struct State {
  IceTruck::Tutorial tutorial;
  Ref<IceTruck> thrower;
};

// Null once the owner is gone. The pointer leads into the run's state, where SetTutorial
// overwrites what it points to, so look it up again after a wait or a callback.
const IceTruck::Tutorial* TutorialInProgress() {
  const IceTruck::Tutorial& tutorial = RunState<State>().tutorial;
  return tutorial.owner ? &tutorial : nullptr;
}

// Turns one crash map into plain ids and cells for ChooseIceTargets. Blockers that are gone or can
// no longer be interacted with are dropped, so they do not count as being in the way.
IceBoard Describe(const CrashMap& map) {
  IceBoard board;
  for (const CrashMapEntry& entry : map) {
    const Vehicle& vehicle = *entry.vehicle;
    IceCandidate& candidate = board.emplace_back(vehicle.Id(), vehicle.Type(), vehicle.IsAvailableToGetFrozen());
    for (const Ref<Vehicle>& other : entry.vehicles) {
      if (other && other->IsVehicleInteractable()) candidate.blockers.push_back(other->Id());
    }
    for (const Ref<Obstacle>& stones : entry.obstacles) candidate.obstacles.push_back(stones->initialCell);
  }
  return board;
}

// Keeps the order of Oracle::Vehicles, not that of the ids, and skips ids that match no vehicle:
// {7, 3} with vehicles 3, 5 and 8 gives just 3.
std::vector<Ref<Vehicle>> VehiclesWithIds(const std::vector<int>& ids) {
  std::vector<Ref<Vehicle>> vehicles = Oracle::Vehicles();
  std::erase_if(vehicles, [&](const Ref<Vehicle>& vehicle) { return std::ranges::count(ids, vehicle->Id()) == 0; });
  return vehicles;
}

void ForceDissolveAllIces() {
  // Goes through a copy, so that the list of frozen cars may change while they melt.
  for (const Ref<Vehicle>& vehicle : std::vector(Oracle::FrozenCars())) {
    if (vehicle) vehicle->ForceDissolveIce();
  }
}

}  // namespace

void IceTruck::SetTutorial(Tutorial tutorial) { RunState<State>().tutorial = std::move(tutorial); }

bool IceTruck::IsAllIcesReached() { return !RunState<State>().thrower; }

// ---- The template ----

void IceTruck::Build() {
  Node& visual = BuildVehicle(*this, ArrowPlace{models::kWorkCabHeight, models::kWorkCabArrowZ});
  AddMesh(visual, "Body", models::kIceTruck.Get());
  _trail = &GetNode().AddChild("Frost").SetLocalPosition({0, 0.2f, -2.5f});
  _trail->Add<TrailRenderer>(
      TrailSettings{.width = 3, .endWidth = 1.5f, .colors = {kWhite, palette::kSky.WithAlpha(0)}});
  _trail->SetActive(false);

  Node& deck = visual.AddChild("Snowmen").SetLocalPosition({0, 1.15f, -1.9f});
  _animation = &deck.Add<Animator>();
  // Shrinks the deck, and with it the snowmen, who are its children.
  _animation->Add("IceTruckClosed").Scale(deck, {{0, 1}, {0.15f, 1.15f}, {0.5f, 0, Ease::InBack}});
  Clip& throwing = _animation->Add("IceThrow");
  Clip& leaving = _animation->Add("IceTruckLeaving");
  for (int index = 0; index < std::ssize(_snowmen); ++index) {
    AddSnowman(deck, index);
    Animator& snowman = *_snowmen[index].animation;
    const float start = kSecondsBetweenThrows * index;
    throwing.At(start, [&snowman, index] { snowman.Play(fmt::format("SnowmanThrow{}", index + 1)); });
    // The clip of the deck times the throws: snowmen start at 0, 0.12 and 0.24 s, and their blocks
    // leave at 0.18, 0.3 and 0.42 s. The clip runs on even if the throw is cut short, so ThrowIce
    // has to check for itself.
    throwing.At(start + kWindUpSeconds, [this, index] { ThrowIce(index); });
    leaving.At(start, [&snowman] { snowman.Play("SnowmanEnjoy"); });
  }
}

// Each wears one light of the move counter for a hat.
void IceTruck::AddSnowman(Node& deck, int index) {
  Node& stand = deck.AddChild("Stand").SetLocalPosition(kSnowmanPlaces[index]).SetLocalEuler({0, 180, 0});
  Node& body = AddMesh(stand, "Snowman", models::kSnowman.Get()).GetNode();
  // Turned to lie flat, so that the light can be read from above. The sorting orders put the light
  // over the rim and the flake over the light.
  Node& hat = body.AddChild("Hat").SetLocalPosition({0, 1.65f, 0}).SetLocalEuler({90, 0, 0});
  hat.AddChild("Rim").Add<SpriteRenderer>("shapes/circle", Vec2(kLightSize + 2 * kLightRim)).color = palette::kInk;
  SpriteRenderer& light = hat.AddChild("Light").Add<SpriteRenderer>("shapes/circle", Vec2(kLightSize));
  light.sorting.order = 1;
  SpriteRenderer& flake = hat.AddChild("Flake").Add<SpriteRenderer>("particles/snowflake", Vec2(kLightSize * 0.62f));
  flake.sorting.order = 2;
  _snowmen[index] = {&stand, &stand.Add<Animator>(), &light, &flake};

  Animator& animation = *_snowmen[index].animation;
  // Leans back until 0.12 s and is fully forward at 0.22 s, so the block, which leaves at 0.18 s,
  // parts from it in mid-swing.
  animation.Add(fmt::format("SnowmanThrow{}", index + 1))
      .Rotate(body, {{0, 0}, {0.12f, {-35, 0, 0}}, {kWindUpSeconds + 0.04f, {40, 0, 0}}, {0.55f, 0, Ease::OutBack}})
      .Scale(body, {{0, 1}, {kWindUpSeconds, 1.35f}, {0.55f, 1}});
  animation.Add("SnowmanEnjoy")
      .Move(body, {{0, 0}, {0.16f, kUp * 1.6f, Ease::OutQuad}, {0.32f, 0, Ease::InQuad}})
      .Loop();
}

// ---- Life ----

void IceTruck::Prepare() {
  Vehicle::Prepare();
  _iceFireCooldown = kMovesPerIceThrow;
  _isClosed = _isMoveCounted = false;
  _targets.clear();
  _lastThrown.clear();
  UpdateCounterImage(_iceFireCooldown);
}

void IceTruck::OnDisable() {
  Vehicle::OnDisable();
  // Emptied before EndThrow, which would otherwise show the ice on the targets while this truck is
  // being switched off.
  _targets.clear();
  EndThrow();
}

// A revive may have brought back a truck whose snowmen were cheering.
void IceTruck::Initialize() {
  Vehicle::Initialize();
  SetTrial(false);
  if (_animation->StateName() != "IceTruckLeaving") return;
  _animation->Stop();
  for (const Snowman& snowman : _snowmen) snowman.animation->Stop();
}

void IceTruck::SetTrial(bool status) {
  Vehicle::SetTrial(status);
  _trail->SetActive(status);
}

void IceTruck::OnThisVehicleClicked(bool crashPredicted) {
  Vehicle::OnThisVehicleClicked(crashPredicted);
  // Asked only after the base class has dealt with the tap. A closed truck has no snowmen left to
  // cheer.
  if (!isAlive && !_isClosed) _animation->Play("IceTruckLeaving");
}

void IceTruck::OnSuccessfulClickToThis() {
  Vehicle::OnSuccessfulClickToThis();
  // Melting comes before EndThrow, which shows ice on targets that are still frozen.
  ForceDissolveAllIces();
  EndThrow();
}

void IceTruck::DestinationOver() {
  Vehicle::DestinationOver();
  GameManager::Get().stats.OnIceTruckLeave();
}

// ---- Counting ----

// The end of a crash looks like the end of a car jumper's move, but has no first step of its own. So this step decides.
void IceTruck::OnAnyMoveEndPreProcess(BoosterType booster, Vehicle* vehicle) {
  Vehicle::OnAnyMoveEndPreProcess(booster, vehicle);
  // Boosters, crashes and the post truck do not use up a move of the countdown; a move that names
  // no vehicle does.
  _isMoveCounted = booster == BoosterType::None && !CrashCenter::Get().crashInProgress &&
                   (!vehicle || vehicle->Type() != VehicleType::PostTruck);
}

void IceTruck::OnAnyMoveEndProcess(BoosterType, Vehicle*) {
  // The flag is cleared as it is read, so one decision in the step before counts for one move at
  // most.
  if (!std::exchange(_isMoveCounted, false) || isLeaving || isBeingPickedUp || _isClosed) return;
  // Comes before the count, so the move that leaves too few vehicles closes the truck even if it
  // would have brought a throw.
  if (Oracle::VehicleCount() <= kIceTruckClosesAt) return Close();
  UpdateCounterImage(--_iceFireCooldown);
  if (_iceFireCooldown != 0) return;

  const Tutorial* tutorial = TutorialInProgress();
  if (!tutorial) return ProcessFireCondition();
  // Much can happen during the wait, so both the truck and the tutorial are looked at afresh when
  // it ends. The wait is stored before onIceFireStart is called, so IsAnimating already holds the
  // game during that call.
  _tutorialWait = DelayUnscaled(this, kTutorialAwaitTime, [this] {
    if (isAlive && !_isClosed) ProcessFireCondition();
    if (const Tutorial* waiting = TutorialInProgress()) Call(Action(waiting->onIceReceive));
  });
  // Called through a copy, because the callback may set another tutorial and so destroy the action
  // that is running.
  Call(Action(tutorial->onIceFireStart));
}

void IceTruck::Close() {
  _isClosed = true;
  _animation->Play("IceTruckClosed");
  if (!TutorialInProgress()) ForceDissolveAllIces();
  EndThrow();
}

void IceTruck::UpdateCounterImage(int count) {
  for (int i = 0; i < std::ssize(_snowmen); ++i) {
    // The lights fill from the last to the first: a count of 3 lights none, 2 lights only the
    // third, and 0 or less lights them all.
    const bool lit = i >= count;
    _snowmen[i].counter->color = lit ? kFillColor : kNoFillColor;
    _snowmen[i].flake->color = lit ? kFillFlake : kNoFillFlake;
  }
}

// ---- Throwing ----

std::vector<Ref<Vehicle>> IceTruck::GetTargetVehicles() {
  if (const Tutorial* tutorial = TutorialInProgress()) return VehiclesWithIds(tutorial->targetIds);
  std::vector<IceBoard> boards;
  for (const CrashMap& map : Oracle::GetAllPossibleCrashMaps()) boards.push_back(Describe(map));
  const IceChoice choice = ChooseIceTargets(boards, _lastThrown, Random());
  Log::Info("[ICE TRUCK] Excluded Vehicles:\n{}", fmt::to_string(fmt::join(choice.spared, "\n")));
  Log::Info("[ICE TRUCK] Free Vehicles:\n{}", fmt::to_string(fmt::join(choice.free, "\n")));
  if (choice.free.empty()) ++GameManager::Get().stats.levelStuckCount;
  // A throw with fewer targets leaves the memory as it was, so the choice is still made against
  // the last full throw.
  if (choice.targets.size() == kIceTargetsPerThrow) _lastThrown = choice.targets;
  return VehiclesWithIds(choice.targets);
}

void IceTruck::ProcessFireCondition() {
  // Reset before EndThrow, which repaints the lights from it. If no target is found, the truck
  // simply starts counting again with pale lights.
  _iceFireCooldown = kMovesPerIceThrow;
  EndThrow();
  AudioManager::PlayAudio(AudioType::IceTruckLoad);
  _targets = GetTargetVehicles();
  for (size_t i = 0; i < _targets.size(); ++i) {
    // Target and snowman share an index, so there can be no more targets than snowmen: at() throws
    // beyond that, also for a tutorial's list. The height is the stand's own, so that the snowman
    // turns without tilting.
    Node& stand = *_snowmen.at(i).stand;
    const Vec3 target = _targets[i]->GetNode().Position();
    stand.LookAt({target.x, stand.Position().y, target.z});
    Oracle::FrozenCars().push_back(_targets[i]);
    _targets[i]->OnIceReceive();
  }
  if (_targets.empty()) return;
  // From here until EndThrow, IsAllIcesReached is false for the whole run.
  RunState<State>().thrower = this;
  UpdateCounterImage(0);
  _animation->Play("IceThrow");
}

void IceTruck::ThrowIce(int index) {
  if (_targets.empty()) return;
  // Puts out the lights of those who have thrown: at index 0 all three are red, at 1 the last two,
  // at 2 only the last. This happens even for a snowman who has no target.
  UpdateCounterImage(index);
  if (index >= std::ssize(_targets) || !_targets[index]) return;
  AudioManager::PlayAudio(AudioType::IceThrow);
  Node& block =
      AddMesh(Scene::Root(), "Ice", models::kIceCube.Get(), _snowmen.at(index).counter->GetNode().Position()).GetNode();
  block.Add<TrailRenderer>(TrailSettings{.seconds = 0.2f, .width = 1.5f});
  Tween(block)
      .Jump(block, _targets[index]->initialPosition + kUp * 2.0f, kArcHeight, kIceFireDuration)
      .Spin(block, {360, 180, 0}, kIceFireDuration)
      .Then(Bind([this, index, throwCount = _throwCount] {
        // The throw may have ended, and another begun, while this block was in the air. EndThrow
        // raises the number, so a late block cannot land on a target of the next throw.
        if (throwCount == _throwCount) OnIceLanded(index);
      }))
      .Scale(block, 0, 0.1f)
      .OnComplete([&block] { block.Destroy(); });
}

void IceTruck::OnIceLanded(int index) {
  // Emptied first, so that EndThrow does not show the ice on it a second time.
  const Ref<Vehicle> target = std::exchange(_targets.at(index), nullptr);
  if (target && target->IsFrozen()) target->OnIceVisualReceive();
  // Vehicles that are gone count as reached too, so a target that vanishes does not by itself keep
  // the throw open.
  if (std::ranges::all_of(_targets, std::logical_not())) EndThrow();
}

// Also cuts a throw short: whoever is still frozen shows it now, and the blocks in the air land on nothing.
void IceTruck::EndThrow() {
  ++_throwCount;
  for (const Ref<Vehicle>& target : std::exchange(_targets, {})) {
    if (target && target->IsFrozen()) target->OnIceVisualReceive();
  }
  UpdateCounterImage(_iceFireCooldown);
  // Leaves the entry alone if another truck holds it, since that one is still throwing.
  if (Ref<IceTruck>& thrower = RunState<State>().thrower; thrower == this) thrower = nullptr;
}

}  // namespace lark::gameplay
