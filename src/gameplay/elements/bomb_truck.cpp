/*
 * Carries a bomb whose blast is timed by a clip. PlayBlast starts the swelling, and the clip's
 * last event lands the blast in the rules; LandUnseen goes straight to that landing. The truck's
 * own animator and the bomb's clip player are separate, so the bomb can pulse or explode whatever
 * the truck is playing.
 */
#include "gameplay/elements/bomb_truck.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "framework/audio/audio_manager.h"
#include "framework/persistence/persistence_manager.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

const PersistedItem<int> kBombTruckEnabled{"BombTruckEnabled", -1};

constexpr Vec3 kBombPlace{0, 0.9f, -1.85f};
constexpr float kBangTime = 0.6f;

// At 16 a second, each living 0.2 to 0.4 seconds, about five sparks are in the air at once.
ParticleSettings FuseSparks() {
  return {.sprite = "particles/sparkle",
          .colors = {palette::kLemon, palette::kOrange, kWhite},
          .rate = 16,
          .loop = true,
          .lifetime = {0.2f, 0.4f},
          .speed = {1, 3.5f},
          .size = {0.9f, 1.6f},
          .endSize = 0.3f};
}

// A survivor run has sounds enough of its own.
Action OutsideSurvivorRun(AudioType sound) {
  // The run is checked when the sound is due and not when the clip is built, so one truck can
  // serve both kinds of game.
  return [sound] {
    if (!SurvivorAdapter::IsRunning()) AudioManager::PlayAudio(sound);
  };
}

}  // namespace

// The default of -1 counts as enabled; only a stored 0 turns the trucks off.
bool BombTruck::IsTruckEnabled() { return PersistenceManager::Get(kBombTruckEnabled) != 0; }

void BombTruck::Build() {
  Node& visual = BuildVehicle(*this, ArrowPlace{models::kWorkCabHeight, models::kWorkCabArrowZ});
  MeshRenderer& body = AddMesh(visual, "Body", models::kBombTruck.Get());
  Node& load = visual.AddChild("Load").SetLocalPosition(kBombPlace);
  MeshRenderer& bomb = AddMesh(load, "Bomb", models::kBomb.Get());
  AddParticles(bomb.GetNode(), "Fuse", FuseSparks(), models::kFuseTip);
  BuildCountdown(kBombPlace + kUp * 2.4f, {&body, &bomb});
  // Hangs on the truck and not on the bomb, which the clip hides at the very moment the explosion
  // starts.
  _bombVfx = &AddExplosion(GetNode(), 1).SetLocalPosition(kBombPlace + kUp * 2.0f);

  // Scales the load, while the bomb's own clips scale the bomb inside it. The two sizes multiply
  // and do not overwrite each other.
  parts.animator->Add("BombTruckAppear")
      .Scale(load, {{0.45f, 0}, {0.9f, 1, Ease::OutBack}})
      .At(0.45f, OutsideSurvivorRun(AudioType::MissileCarOpen))
      .At(0.8f, OutsideSurvivorRun(AudioType::Sparkle))
      .Then("VehicleIdle");

  _animations = &load.Add<ClipPlayer>();
  // A slow pulse of five per cent, once a second, until the explosion takes over.
  _animations->AddDefault("BombTruckHide").Scale(bomb, {{0, 1}, {0.5f, 1.05f}, {1, 1}}).Loop();
  // Swells in jerks to 1.9 times its size while the orange flash rises to 0.9. Bomb and number
  // vanish at kBangTime, together with the bang.
  _animations->Add("BombTruckExplode")
      .Scale(bomb, {{0, 1}, {0.15f, 1.3f}, {0.25f, 1.1f}, {0.4f, 1.5f}, {0.48f, 1.3f}, {kBangTime, 1.9f}})
      .Value([&bomb](float heat) { bomb.flash = palette::kOrange.WithAlpha(heat); }, {{0, 0}, {kBangTime, 0.9f}})
      .Show(bomb, {{0, true}, {kBangTime, false}})
      .Show(_number, {{0, true}, {kBangTime, false}})
      .At(0, OutsideSurvivorRun(AudioType::Sparkle))
      .At(kBangTime, [this] { OnBombExplode(); });
}

void BombTruck::PlayAppearAnimation() { parts.animator->Play("BombTruckAppear"); }

void BombTruck::PlayBlast() { _animations->Play("BombTruckExplode"); }

// Sounds in a survivor run too, unlike the clips' sounds.
void BombTruck::OnWarningOver() { AudioManager::PlayAudio(AudioType::BombReleaseBeep); }

void BombTruck::OnBombExplode() {
  GameManager& rules = GameManager::Get();
  // Counted first, so the tally already includes this bomb when the rules handle the blast.
  ++rules.stats.explodedBombCount;
  _bombVfx->SetActive(true);
  AudioManager::PlayAudio(AudioType::MissileExplode);
  rules.OnBlastLanded(GameManager::kMissilePenalty, false);
  OnFirstImpact();
}

}  // namespace lark::gameplay
