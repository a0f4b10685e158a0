// How a value gets from its start to its end: a standard ease, or a curve drawn through keys.
#pragma once

#include <variant>
#include <vector>

namespace lark::inline engine {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Step,  // stays at the start until the very end
};
// clang-format on

// Exactly 0 up to t = 0, and exactly 1 from t = 1.
float Evaluate(Ease ease, float t);

// A cubic Hermite curve, level before its first key and after its last. One without keys is 0 everywhere.
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = inSlope;
  };

  Curve() = default;
  explicit Curve(std::vector<Key> keys);  // in any order

  static Curve Constant(float value);
  static Curve Linear(float from = 0, float to = 1);  // over times 0 to 1, as is EaseInOut
  static Curve EaseInOut(float from = 0, float to = 1);
  // Finds the slopes itself, and never swings past a key: Curve::Smooth({{0, 0}, {0.7f, 1.2f}, {1, 1}}).
  static Curve Smooth(std::vector<Key> keys);

  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return _keys; }

 private:
  std::vector<Key> _keys;
};

// Either of the two, for a parameter that takes both.
class Easing {
 public:
  Easing(Ease ease = Ease::Linear) : _shape(ease) {}
  Easing(Curve curve) : _shape(std::move(curve)) {}

  float operator()(float t) const;

 private:
  std::variant<Ease, Curve> _shape;
};

}  // namespace lark::inline engine
