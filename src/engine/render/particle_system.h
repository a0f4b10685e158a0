#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace lark::inline engine {

class DrawList;

// Each particle draws its own value from between the two.
struct Between {
  Between(float value) : min(value), max(value) {}
  Between(float min, float max) : min(min), max(max) {}
  float min, max;
};

// Lengths are in the node's units: world units on the board, canvas units in the UI.
struct ParticleSettings {
  Sprite sprite;                         // "None" gives plain rectangles. See assets/art/particles.
  std::vector<Color> colors = {kWhite};  // Each particle takes one.
  float additive = 0;

  // ---- When ----
  int burst = 0;          // At the start of each round.
  float rate = 0;         // A second, during the round.
  float ratePerUnit = 0;  // For each world unit that the node moves during the round.
  float duration = 1;     // Of a round.
  bool loop = false;
  bool playOnEnable = true;
  bool unscaledTime = false;
  Between lifetime{0.6f, 1};

  // ---- Where to ----
  Vec3 area{0};  // They are born in a box of this size around the node.
  Vec3 direction = kUp;
  float spread = 180;  // The most degrees off `direction`.
  Vec3 axes{1};        // Flattens the spray: {1, 1, 0} for the UI, {1, 0, 1} along the ground.
  Between speed = 0;
  Vec3 gravity{0};
  float drag = 0;           // A particle coasts speed / drag units.
  bool worldSpace = false;  // They stay behind when the node moves.

  // ---- Looks ----
  Between size = 1;      // The height.
  float aspect = 1;      // Width over height.
  float growIn = 0.1f;   // The share of its life in which it pops up to its size.
  float endSize = 1;     // What its size has been multiplied by when it dies.
  float fadeOut = 0.3f;  // The share of its life over which it fades.
  Between rotation{0, 360};
  Between spin = 0;   // Degrees a second.
  float flutter = 0;  // Flips a second, as of falling paper.
  Sorting sorting;
};

// Small sprites that are born, fly and fade. Under a Canvas they are drawn with the UI, in their place in the tree;
// anywhere else they are in the world and face the camera. Disabling the system clears it.
class ParticleSystem : public Renderable {
 public:
  explicit ParticleSystem(ParticleSettings settings = {}) : settings(std::move(settings)) {}

  // Called by the frame loop, once everything has moved.
  static void StepAll();
  static bool AnyPlaying();

  ParticleSettings settings;

  // Starts a round, also when one is running.
  void Play();
  // No more are born; those in flight live on.
  void Stop() { _emitting = false; }
  void Clear() { _particles.clear(); }
  void Emit(int count);
  bool IsPlaying() const { return _emitting || !_particles.empty(); }
  // Whether a step would show anything new: an emitter that can emit nothing only counts its rounds.
  bool IsAtWork() const;
  int Count() const { return static_cast<int>(_particles.size()); }

  void Submit(WorldView& view) const override;
  // Called by the canvas above it.
  void DrawFlat(DrawList& list, const Mat4& worldToScreen, float alpha) const;

 private:
  // Only the age changes: the rest follows from it when, and if, the particle is drawn.
  struct Particle {
    Vec3 origin, velocity;
    Color color;
    float size, rotation, spin, lifetime;
    float age = 0;
  };

  void OnEnable() override;
  void OnDisable() override;
  void CloneTo(Node& copy) const override;
  void Step(float seconds);
  void EmitAlong(int count, Vec3 travelled);
  void MarkBusy();
  void Draw(DrawList& list, const Mat4& fromWorld, Vec3 right, Vec3 up, float alpha) const;

  std::vector<Particle> _particles;
  bool _emitting = false;
  bool _burstDue = false;
  float _roundTime = 0;
  float _owed = 0;
  Vec3 _lastPosition{0};
  std::uint64_t _enabledAs = 0;  // its place among the enabled systems
  bool _isBusy = false;          // on the list of those that step
};

// A new child that emits them.
ParticleSystem& AddParticles(Node& parent, std::string name, ParticleSettings settings, Vec3 localPosition = Vec3(0));

}  // namespace lark::inline engine
