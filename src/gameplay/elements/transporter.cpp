/*
 * Runs a car carrier that hands out slots, counts landings and leaves by itself. A car books
 * through RequestVehicleTransform, starts the loading pose with PlayLoading and reports its
 * landing through OnClimbAnimComplete. Bookings, landings and changes on the board all lead to
 * CheckExit, which works in two stages: it takes the carrier out of play once it is fully booked
 * and unblocked, and drives it off once the landings have caught up with the bookings. A revive
 * can undo a booking and bring the carrier back into play.
 */
#include "gameplay/elements/transporter.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio/audio_manager.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

constexpr const char* kLoadingCompleted = "TransporterTruckLoadingCompleted";
constexpr ArrowPlace kArrowOnCab{2.6f, 3.7f};
constexpr float kArrowScale = 0.55f;

ParticleSettings Smoke() {
  return {.sprite = "particles/puff",
          .rate = 14,
          .duration = 0.4f,
          .playOnEnable = false,
          .lifetime = {0.4f, 0.7f},
          .area = {3.4f, 0, 0},
          .spread = 35,
          .speed = {3, 6},
          .worldSpace = true,
          .size = {1, 1.7f},
          .endSize = 1.6f,
          .fadeOut = 0.7f};
}

}  // namespace

void Transporter::Build(int look) {
  Node& visual = BuildVehicle(*this, kArrowOnCab);
  // BuildVehicle has to come first, as it fills the parts that are changed here.
  parts.arrow->size *= kArrowScale;
  parts.tapBox->tag = "Transporter";
  AddMesh(visual, "Body", models::TransporterMesh(look));
  _smoke = &AddParticles(visual, "Smoke", Smoke(), {0, 2.8f, 2.6f});
  ParticleSettings stars =
      DebrisBurst("particles/star", {models::TransporterColor(look), kWhite, palette::kLemon}, 1.3f, 8);
  stars.playOnEnable = false;
  // A slot and its stars share an index and a place, so a landing can play the stars by number.
  for (size_t i = 0; i < kSlots; ++i) {
    const Vec3 place(0, models::kTransporterDeckHeight, models::kTransporterSlotZ[i]);
    _slots[i] = &visual.AddChild("Slot").SetLocalPosition(place);
    _collectVfx[i] = &AddParticles(visual, "Stars", stars, place);
  }

  Animator& animator = *parts.animator;
  // The squashed pose is held until the flag is set, however long the cars take, and then blends
  // back to idle.
  animator.Add("TransporterTruck_Loading")
      .Scale(visual, {{0, 1}, {0.2f, {1.08f, 0.8f, 1}, Ease::OutBack}})
      .When({{kLoadingCompleted}}, "VehicleIdle", 0.2f);
  // Starts from the very scale at which the loading state ends, so that the body does not jump
  // between the two.
  animator.Add("TransporterTruck_LastCarPlaced")
      .Scale(visual, {{0, {1.08f, 0.8f, 1}}, {0.12f, {0.95f, 1.25f, 1}}, {0.4f, 1, Ease::OutBack}})
      .At(0.1f,
          [this] {
            _smoke->settings.loop = true;
            _smoke->Play();
          })
      .Then("VehicleIdle");
}

void Transporter::OnPlaced() {
  // The cars look for their carrier in this list in their InitializeOnce, so carriers must be
  // placed before that runs.
  Board().Data().transporters.emplace_back(this);
  Oracle::Transporters().emplace_back(this);
}

void Transporter::InitializeOnce() {
  Vehicle::InitializeOnce();
  Oracle::OnCrashMapsChanged().Subscribe(this, &Transporter::CheckExit);
}

Node* Transporter::RequestVehicleTransform(Vehicle& car) {
  // A car without a booking gives an index equal to the size. With two cars booked, a third gets
  // index 2, is appended and receives _slots[2]; asking again finds the same index and books
  // nothing. A booked car gets its answer even when the carrier is full or leaving.
  const size_t slot = std::ranges::find(_collectedVehicles, Ref(car)) - _collectedVehicles.begin();
  if (slot == _collectedVehicles.size()) {
    if (slot == kSlots || isLeaving) return nullptr;
    _collectedVehicles.emplace_back(car);
    // The last booking can take the carrier out of play inside this very call, before the car has
    // its slot.
    CheckExit();
  }
  return _slots.at(slot);
}

void Transporter::CancelBooking(Vehicle& car) {
  if (std::erase(_collectedVehicles, &car) == 0) return;
  // Ends the loading pose, which would otherwise wait for a landing that no longer comes.
  parts.animator->SetBool(kLoadingCompleted, true);
  if (!isAlive) ReturnToPlay();
}

void Transporter::PlayLoading() {
  // A flag left set by an earlier landing would end the loading state as soon as it began.
  parts.animator->SetBool(kLoadingCompleted, false);
  parts.animator->CrossFade("TransporterTruck_Loading", 0.1f);
}

void Transporter::OnClimbAnimComplete() {
  AudioManager::PlayAudio(AudioType::CarTransporterSlotLoad);
  // Stars follow the order of landing: the first car to land plays number 0, whichever slot it
  // booked.
  _collectVfx.at(_climbedVehicleCount++)->Play();
  if (_climbedVehicleCount == kSlots) {
    parts.animator->Play("TransporterTruck_LastCarPlaced");
  } else if (_climbedVehicleCount == _collectedVehicles.size()) {
    // Everyone booked so far has landed, but slots are left. If two are booked and one has landed,
    // neither branch runs and the body stays squashed for the second.
    _smoke->Play();
    parts.animator->SetBool(kLoadingCompleted, true);
  }
  // Must follow the count above, which CanExit compares with the bookings.
  CheckExit();
}

bool Transporter::IsAnimating() const {
  const auto hasArrived = [](const Ref<Vehicle>& car) { return car && car->isBeingPickedUpByCarrier; };
  // Cars are flagged as they begin to climb and counted as they land, so two flagged and one
  // landed means that one is in the air. cmp_less compares the unsigned count with the signed one
  // correctly.
  return std::cmp_less(_climbedVehicleCount, std::ranges::count_if(_collectedVehicles, hasArrived));
}

// A car that has left the board some other way will not come, and is not waited for.
bool Transporter::IsFullyBooked() const {
  // A group smaller than the slots is complete when each of its cars is booked or gone. An empty
  // list also passes, so CheckExit must not act while cars are still being added.
  return _collectedVehicles.size() == kSlots || std::ranges::all_of(_cars, [&](const Ref<Vehicle>& car) {
           return !car || !car->isAlive || std::ranges::count(_collectedVehicles, car) > 0;
         });
}

// Unlike a tap, this may come while the vehicle in the way is off on a crash, from which it will be back.
bool Transporter::IsBlocked() const {
  const auto isInPlay = [](const Ref<Vehicle>& other) { return other && other->IsVehicleInteractable(); };
  return IsCrashPredicted() || std::ranges::any_of(Oracle::GetEntry(*this).vehicles, isInPlay);
}

bool Transporter::CanExit() const {
  // A blocked way matters only while the carrier is in play; once it is out, just the landings
  // hold it back.
  return !isLeaving && IsFullyBooked() && _climbedVehicleCount == _collectedVehicles.size() &&
         (!isAlive || !IsBlocked());
}

void Transporter::CheckExit() {
  // The maps also change while a board is being built or taken apart.
  if (isLeaving || !IsFullyBooked() || SceneHandler::IsSceneLoadInProgress()) return;
  if (isAlive && !IsBlocked()) {
    // Whoever has switched input off is not done just because the carrier is.
    const bool wasInputEnabled = InputController::Get().isInputEnabled;
    OnVehicleSuccess();
    InputController::SetInputEnabled(wasInputEnabled);
    Oracle::OnAnyVehicleLeft().Raise();
  }
  // Asked afresh, because listeners to the events above may have come back into CheckExit and sent
  // the carrier off already.
  if (!CanExit()) return;
  AudioManager::PlayAudio(AudioType::CarTransporterSuccess);
  // A revive sends it off again at once, into the very pedestrian it hit, and the player could do nothing about it.
  if (std::exchange(_hasSetOff, true)) parts.tapBox->SetActive(false);
  DriveOffUntapped();
}

}  // namespace lark::gameplay
