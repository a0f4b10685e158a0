/*
 * Turns progress into eased progress, by formula for the standard eases and by cubic pieces
 * between keys for curves. Only the "in" shapes are written out, and Evaluate mirrors them for the
 * other two variants. Easing picks between the two kinds at each call.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace lark::inline engine {
namespace {

float BounceIn(float t) {
  // Four arcs of one parabola, each a quarter as high as the last.
  const float x = (1 - t) * 2.75f;
  const auto arc = [x](float middle, float height) { return height - (x - middle) * (x - middle); };
  // Neighbouring arcs meet at height 0: at x = 2 they give 0.25 - 0.25 and 0.0625 - 0.0625. The
  // top of the first, at x = 0, is the end of the ease.
  return x < 1 ? arc(0, 1) : x < 2 ? arc(1.5f, 0.25f) : x < 2.5f ? arc(2.25f, 0.0625f) : arc(2.625f, 0.015625f);
}

// The "in" shape of each family, in the order of Ease; "out" and "in-out" are its mirror images.
using Shape = float (*)(float);
constexpr float kBackPull = 1.70158f;  // overshoots by a tenth
constexpr Shape kFamilies[] = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return t * t * ((kBackPull + 1) * t - kBackPull); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f); },
    BounceIn,
};

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are settled here because not every shape meets them: the exponential one gives about
  // 0.001 at 0.
  if (t <= 0 || t >= 1 || ease == Ease::Linear) return Clamp01(t);
  if (ease == Ease::Step) return 0;
  // Relies on each family having its three variants side by side in Ease. OutCubic is 7, so family
  // 2 and variant 1; at t = 0.5 it gives 1 - 0.125 = 0.875.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const Shape in = kFamilies[index / 3];
  if (index % 3 == 0) return in(t);
  if (index % 3 == 1) return 1 - in(1 - t);
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Keys at the same time keep their given order, which makes a jump: Evaluate goes on from the last
// of them.
Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) { std::ranges::stable_sort(_keys, {}, &Key::time); }

Curve Curve::Constant(float value) { return Linear(value, value); }
Curve Curve::Linear(float from, float to) { return Curve({{0, from, to - from}, {1, to, to - from}}); }
Curve Curve::EaseInOut(float from, float to) { return Curve({{0, from, 0}, {1, to, 0}}); }

Curve Curve::Smooth(std::vector<Key> keys) {
  Curve curve(std::move(keys));
  std::vector<Key>& all = curve._keys;
  const auto slopeAfter = [&](std::size_t i) {
    const float span = all[i + 1].time - all[i].time;
    return span > 0 ? (all[i + 1].value - all[i].value) / span : 0;
  };
  for (std::size_t i = 0; all.size() > 1 && i < all.size(); ++i) {
    const float before = slopeAfter(i == 0 ? 0 : i - 1);
    const float after = slopeAfter(std::min(i, all.size() - 2));
    // The harmonic mean leans to the gentler side: slopes 2 and 1 give 4/3. Where the sides differ
    // in sign or one is level, the key becomes level, which prevents overshoot. At the first and
    // last key both sides are the same span, so its slope is kept.
    all[i].inSlope = all[i].outSlope = before * after > 0 ? 2 * before * after / (before + after) : 0;
  }
  return curve;
}

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
  if (next == _keys.begin()) return next->value;
  const Key& last = next[-1];
  if (next == _keys.end()) return last.value;
  // Never 0, since `next` is later than `time` and `last` is not.
  const float span = next->time - last.time;
  const float t = (time - last.time) / span;
  // The first part joins the values with level ends; the second adds the slopes and is 0 at both
  // keys. Slopes are per unit of time, hence the factor `span`.
  return Lerp(last.value, next->value, t * t * (3 - 2 * t)) +
         span * t * (1 - t) * ((1 - t) * last.outSlope - t * next->inSlope);
}

float Easing::operator()(float t) const {
  const Curve* curve = std::get_if<Curve>(&_shape);
  return curve ? curve->Evaluate(t) : Evaluate(std::get<Ease>(_shape), t);
}

}  // namespace lark::inline engine
