/*
 * Tracks a battery with two counters: charges that have been sent, and bars that have finished
 * filling. Collect raises the first and launches the charger, whose landing calls
 * PlayChargeCollectAnimation to fill a bar; CheckActivate raises the second. The third bar starts
 * the activation clip, and only the cue at its end lets the car move.
 */
#include "gameplay/elements/charge_car.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/charger.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

// Where the battery's clip stands with no charge, one, two and three.
constexpr std::array kCollectFrames = {0, 20, 40, 60};
// Each step of 20 frames therefore takes a third of a second.
constexpr float kFramesPerSecond = 60;
constexpr const char* kFillParameter = "ChargeCarCollectNormalized";
constexpr Color kAsleep = Rgb(0xe4e8f2);
constexpr Color kEmptyBar = palette::kSlate;
constexpr float kBarPitch = 1.72f;

}  // namespace

void ChargeCar::Build() {
  Node& visual = BuildVehicle(*this, ArrowPlace{models::kChargeCarRoofHeight + 0.1f, -0.2f});
  _body = &AddMesh(visual, "Body", models::kChargeCar.Get());
  Node& body = _body->GetNode();
  ParticleSettings settings = DebrisBurst("particles/bolt", {palette::kLemon, palette::kLime}, 2, 10);
  settings.playOnEnable = false;
  ParticleSystem& bolts = AddParticles(visual, "Bolts", settings, kUp * 2.0f);

  _battery = &body.Add<ClipPlayer>();
  Clip& collect = _battery->Add("ChargeCarCollect").TimeFrom(kFillParameter);
  for (int i = 0; i < kChargesNeeded; ++i) {
    // The three bars sit at z -2.07, -0.35 and 1.37.
    const Vec3 place(0, models::kChargeCarRoofHeight + 0.06f, kBarPitch * (i - 1) - 0.35f);
    MeshRenderer& bar = AddMesh(body, "Bar", models::kChargeBar.Get(), place);
    const float from = kCollectFrames[i] / kFramesPerSecond, to = kCollectFrames[i + 1] / kFramesPerSecond;
    const float peak = Lerp(from, to, 0.4f);
    // The tint has no key after the peak, so a filled bar stays lit while its scale settles back
    // to 1.
    collect.Value([&bar](float charge) { bar.tint = Lerp(kEmptyBar, palette::kLime, charge); }, {{from, 0}, {peak, 1}})
        .Scale(bar, {{from, 1}, {peak, 1.45f}, {to, 1}});
  }
  _battery->Add("ChargeCarActivate")
      .Scale(body, {{0, 1}, {0.15f, {1.25f, 1, 1.12f}}, {0.45f, 1, Ease::OutBack}})
      .Value([this](float power) { _body->tint = Lerp(kAsleep, kWhite, power); }, {{0, 0}, {0.15f, 1}})
      .At(0.05f, [&bolts] { bolts.Play(); })
      .At(0.45f, [this] { _isAnimsCompleted = true; });
}

void ChargeCar::Prepare() {
  Vehicle::Prepare();
  _collectedCharge = _completedCollectAnimations = 0;
  _isAnimsCompleted = false;
  _body->tint = kAsleep;
  // The clip takes its time from this parameter, so zero empties all bars of a reused car.
  _battery->SetFloat(kFillParameter, 0);
  _battery->Play("ChargeCarCollect");
}

void ChargeCar::OnPlaced() { Board().Data().chargeCars.emplace_back(this); }

bool ChargeCar::IsAvailableForHint() const {
  return Vehicle::IsAvailableForHint() && _completedCollectAnimations == kChargesNeeded;
}

bool ChargeCar::IsAnimating() const {
  // Busy while a sent charge has not yet filled its bar, or while a fully charged car is still
  // starting up.
  return _completedCollectAnimations < _collectedCharge || (!NeedsCharge() && !_isAnimsCompleted);
}

void ChargeCar::Collect(Charger& charger) {
  // Counted at launch, so after the third one NeedsCharge is false even with batteries in the air.
  ++_collectedCharge;
  charger.PlayCollectAnimation(*this, Bind(&ChargeCar::PlayChargeCollectAnimation));
}

void ChargeCar::PlayChargeCollectAnimation() {
  // A charge that lands during a fill cuts it short. The interrupted bar must be counted before
  // the range below is read: if the second lands at frame 12, the count goes from 0 to 1 and the
  // new fill runs from 20 to 40.
  if (_fill.IsActive()) {
    _fill.Kill();
    CheckActivate();
  }
  const int from = kCollectFrames.at(_completedCollectAnimations);
  const int to = kCollectFrames.at(_completedCollectAnimations + 1);
  AudioManager::PlayAudio(AudioType::ChargerLoad);
  const auto show = [this](int frame) {
    // The parameter is a fraction of the whole clip: frame 20 of 60 becomes 0.33.
    _battery->SetFloat(kFillParameter, static_cast<float>(frame) / kCollectFrames.back());
    _battery->Play("ChargeCarCollect");
  };
  _fill = Tween(this).Count(from, to, (to - from) / kFramesPerSecond, show).OnComplete([this] { CheckActivate(); });
}

void ChargeCar::CheckActivate() {
  if (++_completedCollectAnimations == kChargesNeeded) _battery->Play("ChargeCarActivate");
}

}  // namespace lark::gameplay
