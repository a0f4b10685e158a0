/*
 * Puts together the board's particle effects from two basic bursts, a flat ring of puffs and a
 * spray of debris, with flashes between them. The crash, screen-left and hint effects are
 * registered as pool rows, whose functions fill an effect's node. The explosion is instead added
 * straight to a parent and waits there inactive. Sorting orders run through all of them: puffs
 * have 2, flashes 3 and 4, and debris 5.
 */
#include "gameplay/models/effects.h"

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/scenery.h"
#include "gameplay/pool/particle_pool_object.h"

namespace lark::gameplay {
namespace {

using namespace palette;

// A single particle that swells and is gone in about a quarter of a second. Callers pair a large
// one with a smaller, lighter one of a higher order, so that the small one is not hidden.
void Flash(Node& effect, Color color, float size, int order) {
  AddParticles(effect, "Flash",
               {.sprite = "particles/burst",
                .colors = {color},
                .burst = 1,
                .lifetime = 0.26f,
                .size = size,
                .growIn = 0.35f,
                .endSize = 1.15f,
                .rotation = 12,
                .sorting = {order, true}});
}

void CrashEffect(Node& effect) {
  AddParticles(effect, "Smoke", PuffBurst(kWhite, 2.4f));
  Flash(effect, kOrange, 5.6f, 3);
  Flash(effect, kLemon, 3.7f, 4);
  AddParticles(effect, "Stars", DebrisBurst("particles/star", {kLemon, kGold, kWhite}, 1.3f, 7));
}

// Thrown back into the screen from where a vehicle has just left it.
void ScreenLeftEffect(Node& effect) {
  ParticleSettings coins = DebrisBurst("icons/coin", {kWhite}, 3, 5);
  // From here the debris settings are bent into a flat spray: no upward axis, no gravity, and more
  // speed with more drag, for a fast start that soon slows.
  coins.direction = -kForward;
  coins.spread = 55;
  coins.axes = {1, 0, 1};
  coins.speed = {34, 64};
  coins.gravity = Vec3(0);
  coins.drag = 4.5f;
  // Copied only now, to share the motion set above. A change to the coins that is meant for both
  // has to come before this line.
  ParticleSettings sparkles = coins;
  sparkles.sprite = "particles/sparkle";
  sparkles.colors = {kWhite, kLemon};
  sparkles.size = {1.2f, 2.2f};
  sparkles.burst = 8;
  AddParticles(effect, "Sparkles", sparkles, kUp * 2.0f);
  AddParticles(effect, "Coins", coins, kUp * 3.0f);
  effect.Add<ParticlePoolObjectBase>(1.2f);
}

// A breathing golden frame round the hinted vehicle.
class HintMark : public PoolObject {
  void Update() override {
    constexpr float kBreathsASecond = 1.4f, kSwell = 0.07f;
    // Unscaled time keeps the frame breathing while game time is slowed or stopped.
    const auto breath = static_cast<float>(std::sin(Time::UnscaledNow() * 2 * kPi * kBreathsASecond));
    // Swings between 0.93 and 1.07. Child 0 has to be the frame, so Hint adds that before the
    // particles, which keep their own size.
    GetNode().Child(0).SetLocalScale(1 + kSwell * breath);
  }
};

void Hint(Node& effect) {
  effect.AddChild("Frame").SetLocalEuler({90, 0, 0}).Add<SpriteRenderer>("world/hint_frame", Vec2(7.2f, 10.8f));
  // Duration and lifetime are equal, so a new ring starts as the last one fades.
  AddParticles(effect, "Ripples",
               {.sprite = "particles/ring",
                .colors = {kLemon},
                .burst = 1,
                .duration = 0.9f,
                .loop = true,
                .lifetime = 0.9f,
                .size = 6,
                .growIn = 0,
                .endSize = 2.8f,
                .fadeOut = 0.8f},
               kUp * 1.5f);
  AddParticles(effect, "Sparkles",
               {.sprite = "particles/sparkle",
                .colors = {kWhite, kLemon},
                .rate = 7,
                .loop = true,
                .area = {6, 0, 9},
                .size = {1.1f, 2},
                .growIn = 0.4f,
                .endSize = 0.4f,
                .rotation = 0},
               kUp * 2.5f);
  effect.Add<HintMark>();
}

}  // namespace

// Speed grows with size, so a larger puff also spreads further. Size 2 gives puffs of 1.4 to 2 at
// speeds of 8 to 15.
ParticleSettings PuffBurst(Color color, float size) {
  return {.sprite = "particles/puff",
          .colors = {color},
          .burst = 10,
          .lifetime = {0.45f, 0.75f},
          .axes = {1, 0, 1},
          .speed = {4 * size, 7.5f * size},
          .drag = 5.5f,
          .size = {0.7f * size, size},
          .endSize = 1.35f,
          .fadeOut = 0.55f,
          .spin = {-80, 80},
          .sorting = {2, true}};
}

// Here `size` changes the bits alone; their speed and fall stay the same at any size.
ParticleSettings DebrisBurst(Sprite sprite, std::vector<Color> colors, float size, int count) {
  return {.sprite = sprite,
          .colors = std::move(colors),
          .burst = count,
          .lifetime = {0.55f, 0.85f},
          .spread = 80,
          .speed = {14, 24},
          .gravity = {0, -30, 0},
          .drag = 2.5f,
          .size = {0.7f * size, size},
          .endSize = 0.6f,
          .spin = {-300, 300},
          .sorting = {5, true}};
}

Node& AddExplosion(Node& parent, float scale) {
  Node& effect = parent.AddChild("Explosion");
  // Switched off before the particles are added, so that they do not go off while the effect is
  // being built.
  effect.SetActive(false);
  AddParticles(effect, "Smoke", PuffBurst(kSlate, 5.5f * scale));
  AddParticles(effect, "Fire", PuffBurst(kOrange, 3.6f * scale));
  Flash(effect, kRed, 15 * scale, 3);
  Flash(effect, kLemon, 10 * scale, 4);
  // Scale enlarges the embers but changes neither their number nor how far they fly.
  AddParticles(effect, "Embers", DebrisBurst("particles/flame", {kLemon, kGold, kOrange}, 2.2f * scale, 12));
  return effect;
}

void AddEffectRows(PoolData& rows) {
  rows.push_back({PoolObjectType::CrashEffect, CrashEffect});
  rows.push_back({PoolObjectType::VehicleScreenLeftEffect, ScreenLeftEffect});
  rows.push_back({PoolObjectType::Hint, Hint});
}

}  // namespace lark::gameplay
