/*
 * Builds a traffic light that switches between red and green on its own timer, and reports
 * vehicles that drive through its trigger on red. Init fits the trigger and the painted line to
 * the lanes covered and starts a red phase. Update then advances the phase and rewrites the
 * display, and SetRed brings the lamps, glow, line and text colour into step with the state. The
 * trigger handler reads that same state at the moment of entry, so a vehicle already inside when
 * the light turns red is not reported by the change.
 */
#include "gameplay/elements/traffic_light.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"
#include "gameplay/pool/particle_pool_object.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

using namespace palette;

constexpr Color kStopColor = Rgb(0xff4b3e);
constexpr Color kGoColor = Rgb(0x4df05a);
constexpr float kTriggerWidth = 2;
constexpr float kAlertSeconds = 1;

// The head leans back towards the camera, with three lamps in a row above the display.
constexpr Vec3 kHeadPosition{0, 1.6f, 0};
constexpr Vec3 kHeadAngles{-18, 0, 0};
constexpr float kHeadScale = 1.25f;
constexpr float kFaceHeight = 0.6f;
constexpr float kLampRadius = 0.52f;
// Indices 0, 1 and 2 give x = -1.2, 0 and 1.2, which puts red on the left, gold in the middle and
// green on the right.
constexpr Vec3 LampPlace(int index) { return {1.2f * static_cast<float>(index - 1), kFaceHeight, 0.85f}; }

const Model kHousing([](MeshBuilder& b) {
  b.Cylinder({0, 0, -1.3f}, 0.75f, 0.3f, kSlate, 8);
  b.Cylinder({0, 0, -1.3f}, 0.3f, 1.3f, kSteel, 6);
  b.Shadow({0, 1.5f, 0}, {4, 3.4f});
  // The same position, angles and scale as the Head node in Build. The lamps and text hang on that
  // node while the case is part of this mesh, so they line up only while both use these constants.
  b.Place({kHeadPosition, kHeadAngles, Vec3(kHeadScale)}, [&] {
    b.Box(Vec3(0), {4.2f, kFaceHeight - 0.04f, 3.7f}, Gloss(kGold), {.round = 0.8f, .bevel = 0.12f});
    b.Flat({0, kFaceHeight - 0.02f, 0}, RoundedRectOutline({3.8f, 3.3f}, 0.62f), kTyre);
  });
});

// Both states are made in advance, so a change of light only swaps the mesh. The gold lamp is dim
// in both.
Model Lamps(bool isRed) {
  return Model([isRed](MeshBuilder& b) {
    constexpr float kUnlit = 0.36f;
    b.Disc(LampPlace(0), kLampRadius, Unlit(kStopColor.Shaded(isRed ? 1 : kUnlit)));
    b.Disc(LampPlace(1), kLampRadius, Unlit(kGold.Shaded(kUnlit)));
    b.Disc(LampPlace(2), kLampRadius, Unlit(kGoColor.Shaded(isRed ? kUnlit : 1)));
  });
}
const Model kRedLamps = Lamps(true);
const Model kGreenLamps = Lamps(false);

// Across one lane, and stretched for two.
const Model kStopLine([](MeshBuilder& b) {
  b.Rect({0, 0.07f, 0}, {0.9f, kCellOffset}, Unlit(kWhite));
  // Adds a thin strip on either side of the broad one. All three are one cell long in z, the axis
  // that Init stretches.
  b.Mirrored([&] { b.Rect({0.85f, 0.07f, 0}, {0.22f, kCellOffset}, Unlit(kWhite)); });
});

TextStyle Lettering(float size) { return {.size = size, .outline = 0.1f, .outlineColor = kTyre, .weight = 0.04f}; }

}  // namespace

void TrafficLight::Build(Node& root) {
  TrafficLight& light = root.Add<TrafficLight>();
  // The box is empty until Init, which knows the direction and the number of lanes.
  root.Add<Collider>(Box{}, Collider::Trigger);
  root.Add<MeshRenderer>(kHousing.Get());
  light._stopLine = &AddMesh(root, "StopLine", kStopLine.Get());

  Node& head = root.AddChild("Head").SetLocalPosition(kHeadPosition).SetLocalEuler(kHeadAngles);
  head.SetLocalScale(kHeadScale);
  light._lamps = &head.Add<MeshRenderer>();
  light._glow = &head.AddChild("Glow").SetLocalEuler({90, 0, 0});
  light._glow->Add<SpriteRenderer>("particles/glow", Vec2(3)).additive = 0.7f;
  Node& display = head.AddChild("TimeLeft").SetLocalPosition({0, kFaceHeight + 0.1f, -0.7f}).SetLocalEuler({90, 0, 0});
  light._timeLeftText = &display.Add<TextRenderer>("", Lettering(2.3f));
  light._timeLeftText->box = {3.6f, 0};
}

void TrafficLight::BuildRedLightAlert(Node& root) {
  constexpr Sorting kOverAll{6, true};
  Node& sign = root.AddChild("Sign");
  SpriteRenderer& burst = sign.Add<SpriteRenderer>("particles/burst", Vec2(7));
  burst.color = kStopColor;
  burst.sorting = kOverAll;
  // One order above the burst, so that the mark is drawn over it.
  sign.AddChild("Mark").Add<TextRenderer>("!", Lettering(4)).sorting = {kOverAll.order + 1, true};
  root.Add<Animator>()
      .AddDefault("Pop")
      .Scale(sign, {{0, 0}, {0.2f, 1, Ease::OutBack}, {0.8f, 1}, {kAlertSeconds, 0, Ease::InBack}})
      .Move(sign, {{0, 0}, {kAlertSeconds, {0, 3, 0}, Ease::OutQuad}});
  // Given the same length as the clip, which has shrunk the sign to nothing by then.
  root.Add<ParticlePoolObjectBase>(kAlertSeconds);
}

void TrafficLight::Init(VehicleAlignment direction, int lanes) {
  // The trigger reaches past the middle of each covered lane, and stays out of the next.
  const Vec3 across = StepOf(direction).ToVector3();
  const float extraLanes = static_cast<float>(lanes - 1) * kCellOffset;
  // One lane puts the middle a full cell away from the light. With two lanes it is 1 + 1/2 = 1.5
  // cells away, halfway between them.
  const Vec3 middle = across * (kCellOffset + extraLanes / 2);
  // The box grows only along the axis that crosses the lanes. The absolute value keeps its size
  // positive when the direction points the negative way.
  GetNode().Get<Collider>().SetShape(Box{middle + kUp, kTriggerWidth + glm::abs(across) * extraLanes});
  Node& line = _stopLine->GetNode().SetLocalPosition(middle).SetLocalRotation(FromYaw(YawOf(direction)));
  // After the rotation the line's z axis runs across the lanes, so this scale makes it one cell
  // long for each lane.
  line.SetLocalScale({1, 1, lanes});
  _phaseTime = 0;
  // Called even if the light is red already, because it also sets the mesh, the colours and the
  // place of the glow.
  SetRed(true);
}

void TrafficLight::SetTextEnabled(bool isEnabled) { _timeLeftText->SetEnabled(isEnabled); }

void TrafficLight::SetRed(bool isRed) {
  const Color color = isRed ? kStopColor : kGoColor;
  _isRed = isRed;
  _lamps->mesh = (isRed ? kRedLamps : kGreenLamps).Get();
  _stopLine->tint = _glow->Get<SpriteRenderer>().color = color;
  // Moves the single glow to the lit lamp, slightly above its face.
  _glow->SetLocalPosition(LampPlace(isRed ? 0 : 2) + kUp * 0.1f);
  _timeLeftText->style.color = Lerp(color, kWhite, 0.35f);
  Tween(this).PunchScale(_timeLeftText, 0.25f, 0.3f, {.vibrato = 4});
}

void TrafficLight::Update() {
  // Reads _isRed anew at each call, so the length is that of the phase in force at that moment.
  const auto phaseLength = [this] { return _isRed ? kRedTime : kGreenTime; };
  _phaseTime += Time::Delta();
  if (_phaseTime >= phaseLength()) {
    // The old phase's length has to be taken off before SetRed changes which length applies.
    // Keeping the remainder stops the light from drifting later with each change.
    _phaseTime -= phaseLength();
    SetRed(!_isRed);
  }
  const int seconds = static_cast<int>(_phaseTime);
  // The first second of a phase shows the word, and after that the seconds left. In a phase of 5
  // seconds, for example, 1.2 seconds in would show 5 - 1 = 4.
  _timeLeftText->text =
      seconds == 0 ? (_isRed ? "STOP!" : "GO!") : std::to_string(static_cast<int>(phaseLength()) - seconds);
}

void TrafficLight::OnTriggerEnter(Collider& other) {
  Vehicle* vehicle = other.GetNode().FindInParents<Vehicle>();
  // Only a moving vehicle can run the light, so one that stands in the trigger is not reported.
  // Post trucks are exempt.
  if (!_isRed || !vehicle || !vehicle->IsMoving() || vehicle->Type() == VehicleType::PostTruck) return;
  // On the way to a stop the solid box is off, and the tap box stands in for it.
  if (other.GetNode().layer == kVehicleLayer && !vehicle->isMovingToStop) return;
  // A vehicle has more than one collider and may enter again, so a light already on its list is
  // not reported twice.
  if (std::ranges::count(vehicle->redLightsTriggered, Ref(this)) > 0) return;
  GameManager::Get().OnRedLightPassed(*vehicle);
  vehicle->OnRedLightPassed(*this);
}

}  // namespace lark::gameplay
