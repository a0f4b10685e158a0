/*
 * Fires the truck's two missiles from its rack at the move counter on screen. PlayBlast starts a
 * clip whose events call FireMissile twice; each flight ends in OnMissileLanded, which takes one
 * move. The counts of fired and landed missiles pick the next missile, tell the first landing from
 * the second and keep IsAnimating true in between. LandUnseen gets the same results without any
 * flight.
 */
#include "gameplay/elements/rocket_truck.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/vehicles/vehicle_paint.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

constexpr Vec3 kRackPlace{0, 1.9f, -1.7f};
constexpr float kMissileX = 1.45f;
constexpr float kFlightSeconds = 0.85f;
constexpr float kSmokeSeconds = 1;
constexpr Color kColorAfterExplode = Rgb(0xb4b4c4);

ParticleSettings Plume() {
  return {.sprite = "particles/puff",
          .colors = {palette::kLemon, palette::kOrange, kWhite, kWhite},
          .ratePerUnit = 1.3f,
          .duration = kFlightSeconds,
          .playOnEnable = false,
          .lifetime = {0.25f, 0.45f},
          .speed = {0, 2},
          .worldSpace = true,
          .size = {1.2f, 1.9f},
          .endSize = 0.3f};
}

// Each missile swings out to its own side of the screen and comes at the move counter from below, nearer the camera.
std::vector<Vec3> GetMissileSpline(int index) {
  const Camera& camera = *Camera::Main();
  const float height = camera.GetNode().Position().y;
  const float side = index == 0 ? -1 : 1;
  const Vec2 counter = GameManager::Get().moveCounterPoint;
  // The last argument is the distance from the camera, here 0.75, 0.65 and then 0.6 of its height,
  // so the missile keeps coming closer. Missile 0 passes at x = 0.1 of the screen and missile 1 at
  // 0.9.
  return {camera.ViewportToWorldPoint({0.5f + side * 0.4f, 0.5f, 0.75f * height}),
          camera.ViewportToWorldPoint({counter.x + side * 0.22f, counter.y - 0.16f, 0.65f * height}),
          camera.ViewportToWorldPoint({counter, 0.6f * height})};
}

// One way from two: the last point of the first and the first of the second become a single point, halfway between.
std::vector<Vec3> MergeSplines(std::vector<Vec3> first, const std::vector<Vec3>& second) {
  // Neither list may be empty. Two lists of three points give five: two of the first, the shared
  // one, two of the second.
  first.at(first.size() - 1) = Lerp(first.back(), second.at(0), 0.5f);
  first.insert(first.end(), second.begin() + 1, second.end());
  return first;
}

}  // namespace

void RocketTruck::Build() {
  Node& visual = BuildVehicle(*this, ArrowPlace{models::kWorkCabHeight, models::kWorkCabArrowZ});
  MeshRenderer& body = AddMesh(visual, "Body", models::kRocketTruck.Get());
  Node& rack = visual.AddChild("Rack").SetLocalPosition(kRackPlace);
  for (size_t i = 0; i < _missiles.size(); ++i) {
    _missiles[i] =
        AddMesh(rack, "Missile", models::kMissile.Get(), kRight * (i == 0 ? -kMissileX : kMissileX)).GetNode();
    AddParticles(*_missiles[i], "Plume", Plume(), -kForward * 2.0f);
  }
  BuildCountdown(kRackPlace + kUp * 0.8f, {&body});

  _animations = &rack.Add<ClipPlayer>();
  _animations->AddDefault("RocketsHide").Rotate(rack, {{0, 0}});
  _animations->Add("RocketExplode")
      .Rotate(rack, {{0, 0}, {0.35f, {-35, 0, 0}, Ease::OutBack}})
      .Move(rack, {{0, kRackPlace}, {0.35f, kRackPlace + kUp * 1.2f, Ease::OutBack}})
      .Show(_number, {{0, true}, {0.3f, false}})
      .At(0, Sfx(AudioType::MissileCarOpen))
      .At(0.15f, Sfx(AudioType::RocketsShow))
      .At(0.45f, [this] { FireMissile(); })
      .At(0.7f, [this] { FireMissile(); });
}

void RocketTruck::PlayBlast() { _animations->Play("RocketExplode"); }

void RocketTruck::OnWarningOver() { AudioManager::StopAudio(AudioType::MissileWarning); }

void RocketTruck::FireMissile() {
  // Counted at once, so the second event gets the other missile. A third call would make at()
  // throw.
  const int index = _firedMissiles++;
  Node& missile = *_missiles.at(index);
  const Vec3 start = missile.Position();
  const Path path(MergeSplines({start, start + missile.Forward() * 6.0f, start + missile.Forward() * 14.0f},
                               GetMissileSpline(index)),
                  PathShape::CatmullRom);
  AudioManager::PlayAudio(AudioType::MissileFly);
  // Out of the rack, so that the truck and the clip no longer move it. The path is in world space
  // and its start was read while the missile was still in place.
  missile.SetParent(Scene::Root());
  missile.FindInChildren<ParticleSystem>()->Play();
  const auto fly = [&missile, path](float share) {
    missile.SetPosition(path.At(share)).SetRotation(LookRotation(path.DirectionAt(share)));
  };
  Tween(this).Value(0.f, 1.f, kFlightSeconds, fly).Ease(Ease::InSine).Then([this, &missile] {
    // Only the mesh goes at impact. The node carries the explosion and has to last another second
    // for the smoke.
    missile.Get<MeshRenderer>().SetEnabled(false);
    AddExplosion(missile, 0.5f).SetActive(true);
    Delay(missile, kSmokeSeconds, [&missile] { missile.Destroy(); });
    OnMissileLanded();
  });
}

void RocketTruck::OnMissileLanded() {
  GameManager& rules = GameManager::Get();
  // The first landing reports the impact; the second darkens the truck and counts one exploded
  // bomb, so a truck counts once for its two missiles. The lines after the branch run for both,
  // with one move each.
  if (++_completedMissiles == 1) {
    OnFirstImpact();
  } else {
    _paint->PlayCarColorChange({.targetColor = kColorAfterExplode});
    ++rules.stats.explodedBombCount;
  }
  AudioManager::PlayAudio(AudioType::MissileExplode);
  rules.OnBlastLanded(1, true);
  AudioManager::StopAudio(AudioType::MissileFly);
}

// Lands whatever is still missing: two missiles if none has landed, one if the first has. Moves
// and statistics come out as after a real blast.
void RocketTruck::LandUnseen() {
  while (_completedMissiles < std::ssize(_missiles)) OnMissileLanded();
}

}  // namespace lark::gameplay
