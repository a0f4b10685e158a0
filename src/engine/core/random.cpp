/*
 * Keeps two generators per app run, both derived from its seed, so that draws from one leave the
 * other's sequence alone. All randomness comes from Next, so an added or dropped draw shifts
 * whatever follows it.
 */
#include "engine/core/random.h"

#include "engine/core/app_run.h"

namespace lark::inline engine {
namespace {

struct State {
  Rng rules{Rng(AppRun::Seed()).Next()};
  Rng cosmetic{Rng(~AppRun::Seed()).Next()};
};

}  // namespace

// SplitMix64.
std::uint64_t Rng::Next() {
  std::uint64_t bits = _state += 0x9e3779b97f4a7c15;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return bits ^ (bits >> 31);
}

// The top 24 bits fit a float exactly, so the largest result stays below 1 instead of rounding up
// to it.
float Rng::Value() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }

// Reversed bounds count down: Range(5, 2) gives 5, 4 or 3. Equal bounds use up no draw.
int Rng::Range(int min, int max) {
  if (min == max) return min;
  const std::int64_t span = std::int64_t{max} - min;
  const auto step = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(std::abs(span)));
  return static_cast<int>(span > 0 ? min + step : min - step);
}

float Rng::Range(float min, float max) { return Lerp(min, max, Value()); }

Vec2 Rng::InsideUnitCircle() {
  while (true) {
    // Points outside the circle are drawn again, so the number of draws varies.
    const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

Vec3 Rng::InsideUnitSphere() {
  while (true) {
    const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

std::string Rng::NewGuid() {
  const std::uint64_t high = Next();
  const std::uint64_t low = Next();
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                     0x8000 | ((low >> 48) & 0x3fff), low & 0xffffffffffff);
}

Rng& Random() { return RunState<State>().rules; }
Rng& CosmeticRandom() { return RunState<State>().cosmetic; }

}  // namespace lark::inline engine
