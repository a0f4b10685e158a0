/*
 * Keeps the layers of ice on one vehicle and shows them. The count changes at once and is what
 * CanClick reads, while the visible block lags behind: it appears when the thrown block has
 * landed, and each crack plays after a short random delay. The clip is picked from the count at
 * the moment it plays, so picture and count meet again however many layers went in between. Build
 * comes first, since the other steps use the node and the clips that it makes.
 */
#include "gameplay/elements/ice_object.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "gameplay/board/ice_targets.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/pool/particle_pool_object.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {
namespace {

constexpr float kLongestBreakDelay = 0.3f;
constexpr float kChipsHeight = 2.5f;
constexpr float kThickAlpha = 0.8f;
constexpr float kThinAlpha = 0.55f;

ParticleSettings Chips(int count) {
  return DebrisBurst("particles/snowflake", {kWhite, palette::kSky, Rgb(0xbdeeff)}, 1.7f, count);
}

}  // namespace

void BuildIceChips(Node& root, float amount) {
  AddParticles(root, "Frost", PuffBurst(Rgb(0xdff6ff), amount));
  AddParticles(root, "Chips", Chips(RoundToInt(6 * amount)));
  root.Add<ParticlePoolObjectBase>(1.0f);
}

void IceObjectBase::Build() {
  Node& root = GetNode();
  _iceObject = &root.AddChild("Ice");
  MeshRenderer& block = AddMesh(*_iceObject, "Block", models::kIceBlock.Get());
  MeshRenderer& cracks = AddMesh(block.GetNode(), "Cracks", models::kIceCracks.Get());
  _iceObject->SetActive(false);
  // The clips set off this burst at their start, so it must not also play by itself when the node
  // is enabled.
  ParticleSettings settings = Chips(9);
  settings.playOnEnable = false;
  settings.area = {3, 0, 6};
  const Action chip = [&chips = AddParticles(root, "Chips", settings, kUp * kChipsHeight)] { chips.Play(); };
  const auto setAlpha = [&block](float alpha) { block.tint.a = alpha; };

  _animator = &root.Add<ClipPlayer>();
  _animator->Add("IceCubeAppear")
      .Scale(block, {{0, 0.3f}, {0.3f, 1, Ease::OutBack}})
      .Value(setAlpha, {{0, 1}, {0.3f, kThickAlpha}})
      .Show(cracks, {{0, false}})
      .At(0, chip);
  _animator->Add("IceCubeBreak1")
      .Scale(block, {{0, 1}, {0.06f, 1.08f}, {0.25f, 0.95f}})
      .Value(setAlpha, {{0, 1}, {0.25f, kThinAlpha}})
      .Show(cracks, {{0, true}})
      .At(0, chip);
  // Once faded out, the block is switched off, and cracks that are still waiting for their delay
  // then find it hidden and do nothing.
  _animator->Add("IceCubeBreak2")
      .Scale(block, {{0, 0.95f}, {0.15f, 1.25f}})
      .Value(setAlpha, {{0, 0.9f}, {0.15f, 0}})
      .Show(cracks, {{0, false}})
      .At(0, chip)
      .At(0.15f, [this] { _iceObject->SetActive(false); });
}

void IceObjectBase::Prepare() {
  iceCount = 0;
  onDissolve = {};
  _vehicle = nullptr;
}

void IceObjectBase::SetVehicle(Vehicle& vehicle) { _vehicle = vehicle.GetNode(); }

void IceObjectBase::LateUpdate() {
  if (_vehicle) GetNode().SetPosition(_vehicle->Position()).SetRotation(_vehicle->Rotation());
}

void IceObjectBase::EnableIces() { iceCount = kIceLayers; }

void IceObjectBase::OnIceReceive() {
  ++GameManager::Get().stats.frozenVehicleCount;
  AudioManager::PlayAudio(AudioType::FreezeCar);
  // Must come before the call, which ignores a hidden block. If a layer went while the block was
  // in the air, a crack plays here instead of the appearance.
  _iceObject->SetActive(true);
  PlayLayerAnimation();
}

void IceObjectBase::OnClick() {
  if (iceCount == 0) return;
  // Taken off now and not after the delay, or the loop in ForceDissolveIce would never end.
  --iceCount;
  // Out of step, so that three cars do not crack as one.
  Delay(this, CosmeticRandom().Range(0.0f, kLongestBreakDelay), [this] { PlayLayerAnimation(); });
  // Does not wait for the last crack to be seen. Later taps stop at the check for zero, so one
  // freeze dissolves once.
  if (iceCount == 0) Call(onDissolve);
}

void IceObjectBase::ForceDissolveIce() {
  while (iceCount > 0) OnClick();
}

void IceObjectBase::OnClickWhileFrozen(Vec3 point) {
  PoolManager::GetPoolObject(PoolObjectType::IceFrozenVFX, {point.x, kChipsHeight, point.z});
  HapticManager::Play(HapticType::Soft);
}

void IceObjectBase::PlayLayerAnimation() {
  if (!_iceObject->IsActive()) return;
  if (iceCount < kIceLayers) AudioManager::PlayAudio(AudioType::IceBreak);
  _animator->Play(iceCount == kIceLayers ? "IceCubeAppear" : iceCount == 1 ? "IceCubeBreak1" : "IceCubeBreak2");
}

}  // namespace lark::gameplay
