#include "gameplay/vehicles/vehicle_template.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "gameplay/models/cars.h"
#include "gameplay/models/vehicle_parts.h"
#include "gameplay/vehicles/truck.h"
#include "gameplay/vehicles/vehicle_movement.h"
#include "gameplay/vehicles/vehicle_sway.h"

namespace lark::gameplay {
namespace {

// A box reaches past the centre of every cell that its vehicle stands on, and into no other cell. That makes each
// predicted crash a contact, and keeps a turning vehicle clear of what stands beside its route.
constexpr Box kCarBox{{0, 1.25f, 0}, {2.5f, 2.5f, 7}};
constexpr Box kTruckBox{{0, 1.25f, -0.25f}, {2.5f, 2.5f, 11.5f}};

constexpr ArrowPlace kCarArrow{kCarRoofHeight, -0.15f};
constexpr ArrowPlace kTruckArrow{kTruckRoofHeight, -1.5f};

ParticleSettings Exhaust() {
  return {.sprite = "particles/puff",
          .colors = {kWhite.WithAlpha(0.85f), Rgb(0xdfe6f5, 0.85f)},
          .burst = 5,
          .ratePerUnit = 0.9f,
          .duration = 0.35f,
          .playOnEnable = false,
          .lifetime = {0.35f, 0.6f},
          .area = {2, 0, 0.5f},
          .direction = {0, 0.3f, -1},
          .spread = 55,
          .speed = {3, 8},
          .drag = 4,
          .worldSpace = true,
          .size = {1.1f, 1.9f},
          .endSize = 1.5f,
          .fadeOut = 0.7f};
}

// A parked car breathes now and then, in two steps of about a pixel each way, so that a board at rest asks for a new
// picture a few times a second and not at every frame.
void AddIdle(Animator& animator, Node& visual) {
  constexpr Vec3 kHalf{1.0075f, 1.02f, 1}, kFull{1.015f, 1.04f, 1};
  animator.AddDefault("VehicleIdle")
      .Scale(visual, {{0, 1},
                      {0.2f, kHalf, Ease::Step},
                      {0.45f, kFull, Ease::Step},
                      {0.7f, kHalf, Ease::Step},
                      {0.9f, 1, Ease::Step},
                      {2.4f, 1, Ease::Step}})
      .Loop();
}

void AddClips(Animator& animator, Node& visual) {
  AddIdle(animator, visual);
  animator.Add("VehicleFrozen").Rotate(visual, {{0, 0}, {0.05f, {0, 5, 0}}, {0.12f, {0, -4, 0}}, {0.2f, 0}});
  animator.Add("CarBeforeFly").Scale(visual, {{0, 1}, {0.15f, {1.12f, 0.75f, 1.04f}}, {0.4f, {0.95f, 1.15f, 1}}});
  animator.Add("CarFlyingRight").Rotate(visual, {{0, 0}, {0.2f, {-12, 0, 40}}, {0.5f, 0}});
  animator.Add("CarFlyingLeft").Rotate(visual, {{0, 0}, {0.2f, {-12, 0, -40}}, {0.5f, 0}});
  animator.Add("CarAfterFly")
      .Scale(visual, {{0, 1}, {0.1f, {1.15f, 0.7f, 1.05f}}, {0.45f, 1, Ease::OutBack}})
      .Then("VehicleIdle");
}

}  // namespace

Node& BuildVehicle(Vehicle& vehicle, std::optional<ArrowPlace> arrow) {
  const bool isLong = TailLength(vehicle.Type()) > 1;
  const Box box = isLong ? kTruckBox : kCarBox;
  Node& root = vehicle.GetNode();
  Vehicle::Parts& parts = vehicle.parts;
  root.tag = "Vehicle";
  parts.movement = &root.Add<VehicleMovement>();
  parts.body = &root.Add<RigidBody>();
  parts.collider = &root.Add<Collider>(box);
  parts.collider->SetEnabled(false);

  Node& tapBox = root.AddChild("TapBox");
  parts.tapBox = &tapBox;
  tapBox.layer = kVehicleLayer;
  tapBox.Add<Collider>(box, Collider::Trigger);

  Node& sway = root.AddChild("Sway");
  parts.sway = &sway.Add<VehicleSway>(AddParticles(root, "Exhaust", Exhaust(), {0, 1, box.center.z - box.size.z / 2}));
  parts.visual = &sway.AddChild("Visual");
  const ArrowPlace place = arrow.value_or(isLong ? kTruckArrow : kCarArrow);
  parts.arrow = &AddRoofArrow(*parts.visual, place.height, place.z);
  parts.animator = &root.Add<Animator>();
  AddClips(*parts.animator, *parts.visual);
  return *parts.visual;
}

void AddVehicleTemplates(PoolData& rows) {
  for (int i = 0; i < kCarSkinCount; ++i) {
    const PoolObjectType skin = PoolObjectType::DefaultVehicle01 + i;
    rows.push_back({skin, [skin](Node& root) { BuildCarBody(BuildVehicle(root.Add<Vehicle>()), skin); }});
  }
  rows.push_back({PoolObjectType::Truck, Truck::BuildTemplate});
}

}  // namespace lark::gameplay
