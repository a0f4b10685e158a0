#include "engine/render/particle_system.h"

#include "engine/core/app_run.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/world_view.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

namespace lark::inline engine {
namespace {

constexpr int kMostParticles = 500;

float Pick(Between range) { return CosmeticRandom().Range(range.min, range.max); }

Vec3 PickDirection(const ParticleSettings& settings) {
  const float along = Pick({std::cos(glm::radians(settings.spread)), 1});
  const float around = Pick({0, 2 * kPi});
  const Vec2 across = Vec2(std::cos(around), std::sin(around)) * std::sqrt(1 - along * along);
  const Vec3 axis = Normalized(settings.direction);
  const Vec3 first = Normalized(glm::cross(axis, std::abs(axis.y) < 0.9f ? kUp : kRight));
  return Normalized((axis * along + first * across.x + glm::cross(axis, first) * across.y) * settings.axes);
}

Vec3 Flight(Vec3 velocity, Vec3 gravity, float drag, float seconds) {
  if (drag <= 0) return (velocity + gravity * seconds * 0.5f) * seconds;
  const float coasted = (1 - std::exp(-drag * seconds)) / drag;
  return velocity * coasted + gravity * (seconds - coasted) / drag;
}

// The enabled systems that emit or have particles in flight, in the order in which they were enabled: the others'
// steps would change nothing, and most of a board's systems wait for a car to pull away. The order is the one in
// which all of them would step, so that they draw from the random stream as they always have.
struct Busy {
  std::vector<ParticleSystem*> systems;
  std::uint64_t enabled = 0;  // counts enablings
};

}  // namespace

void ParticleSystem::StepAll() {
  const float scaled = Time::Delta(), unscaled = Time::UnscaledDelta();  // Read once: a frame's step is fixed.
  std::vector<ParticleSystem*>& busy = RunState<Busy>().systems;
  for (ParticleSystem* system : busy) {
    Guard([&] { system->Step(system->settings.unscaledTime ? unscaled : scaled); });
  }
  std::erase_if(busy, [](ParticleSystem* system) {
    if (system->IsPlaying()) return false;
    system->_isBusy = false;
    return true;
  });
}

bool ParticleSystem::AnyPlaying() { return std::ranges::any_of(RunState<Busy>().systems, &ParticleSystem::IsAtWork); }

void ParticleSystem::MarkBusy() {
  if (!IsActiveAndEnabled() || _isBusy) return;
  _isBusy = true;
  std::vector<ParticleSystem*>& busy = RunState<Busy>().systems;
  busy.insert(std::ranges::upper_bound(busy, _enabledAs, {}, &ParticleSystem::_enabledAs), this);
}

bool ParticleSystem::IsAtWork() const {
  if (!_particles.empty()) return true;
  if (!_emitting) return false;
  // A round that ends stops one that does not loop, and bursts again in one that does; a burst of none only marks
  // where the emitter stands, which it does not leave.
  const bool idles = settings.loop && settings.burst == 0 && settings.rate == 0 &&
                     (settings.ratePerUnit == 0 || GetNode().Position() == _lastPosition);
  return !idles;
}

// The burst waits for this frame's step, so that an effect may be started first and put in its place afterwards.
void ParticleSystem::Play() {
  _emitting = _burstDue = true;
  _roundTime = _owed = 0;
  MarkBusy();
}

void ParticleSystem::Emit(int count) { EmitAlong(count, Vec3(0)); }

void ParticleSystem::Submit(WorldView& view) const {
  if (_particles.empty() || GetNode().FindInParents<Canvas>()) return;
  const Mat4 plane = view.FacingCamera(GetNode());
  view.AddFlat(settings.sorting, plane[3],
               [this, plane](DrawList& list) { Draw(list, Mat4(1), plane[0], plane[1], 1); });
}

void ParticleSystem::DrawFlat(DrawList& list, const Mat4& worldToScreen, float alpha) const {
  const Mat4 plane = worldToScreen * GetNode().WorldMatrix();
  Draw(list, worldToScreen, plane[0], plane[1], alpha);
}

void ParticleSystem::OnEnable() {
  _enabledAs = ++RunState<Busy>().enabled;
  if (settings.playOnEnable) Play();
  if (IsPlaying()) MarkBusy();  // played while it was off
}

void ParticleSystem::OnDisable() {
  if (std::exchange(_isBusy, false)) std::erase(RunState<Busy>().systems, this);
  Stop();
  Clear();
}

void ParticleSystem::CloneTo(Node& copy) const { copy.Add<ParticleSystem>(settings); }

void ParticleSystem::Step(float seconds) {
  for (Particle& particle : _particles) particle.age += seconds;
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (!_emitting) return;

  const Vec3 position = GetNode().Position();
  if (std::exchange(_burstDue, false)) {
    _lastPosition = position;
    Emit(settings.burst);
  }
  const Vec3 travelled = position - std::exchange(_lastPosition, position);
  _owed += settings.rate * seconds + settings.ratePerUnit * glm::length(travelled);
  const int due = static_cast<int>(_owed);
  _owed -= due;
  EmitAlong(due, travelled);

  _roundTime += seconds;
  if (_roundTime < settings.duration) return;
  _roundTime = 0;
  _emitting = _burstDue = settings.loop;
}

void ParticleSystem::EmitAlong(int count, Vec3 travelled) {
  count = std::min(count, kMostParticles - Count());
  for (int i = 0; i < count; ++i) {
    Vec3 origin = settings.area * Vec3{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})};
    Vec3 velocity = PickDirection(settings);
    velocity *= Pick(settings.speed);
    if (settings.worldSpace) {
      // Strewn over the frame's way, or a fast emitter would leave clumps.
      origin = GetNode().ToWorld(origin) - travelled * CosmeticRandom().Value();
      velocity = GetNode().WorldMatrix() * Vec4(velocity, 0);
    }
    _particles.push_back({origin, velocity, CosmeticRandom().Pick(settings.colors), Pick(settings.size),
                          Pick(settings.rotation), Pick(settings.spin), Pick(settings.lifetime)});
  }
  if (count > 0) MarkBusy();
}

void ParticleSystem::Draw(DrawList& list, const Mat4& fromWorld, Vec3 right, Vec3 up, float alpha) const {
  const Mat4 space = settings.worldSpace ? fromWorld : fromWorld * GetNode().WorldMatrix();
  const Paint paint{.sprite = settings.sprite, .additive = settings.additive};
  for (const Particle& particle : _particles) {
    const float life = particle.age / particle.lifetime;
    const float grown = life < settings.growIn ? std::sqrt(life / settings.growIn) : 1;
    const float left = 1 - life < settings.fadeOut ? (1 - life) / settings.fadeOut : 1;
    Vec2 half = Vec2(settings.aspect, 1) * (0.5f * particle.size * grown * Lerp(1.0f, settings.endSize, life));
    if (settings.flutter > 0) half.y *= std::cos(2 * kPi * settings.flutter * particle.age + particle.rotation);

    const Vec3 place = particle.origin + Flight(particle.velocity, settings.gravity, settings.drag, particle.age);
    const float angle = glm::radians(particle.rotation + particle.spin * particle.age);
    const float cos = std::cos(angle), sin = std::sin(angle);
    const Mat4 plane(Vec4(right * cos + up * sin, 0), Vec4(up * cos - right * sin, 0), Vec4(0), space * Vec4(place, 1));
    list.AddRect(paint, plane, -half, half, particle.color.WithAlpha(particle.color.a * left * alpha));
  }
}

ParticleSystem& AddParticles(Node& parent, std::string name, ParticleSettings settings, Vec3 localPosition) {
  return parent.AddChild(std::move(name)).SetLocalPosition(localPosition).Add<ParticleSystem>(std::move(settings));
}

}  // namespace lark::inline engine
