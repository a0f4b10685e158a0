// Chance. The same seed gives the same numbers on every machine. Rules draw from Random(); sparks, confetti and other
// looks draw from CosmeticRandom(), so that changing an effect never changes a game.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/math.h"

namespace lark::inline engine {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : _state(seed) {}

  std::uint64_t Next();
  // In [0, 1).
  float Value();
  // `max` is left out; equal bounds give that bound.
  int Range(int min, int max);
  float Range(float min, float max);
  bool Chance(float probability) { return Value() < probability; }
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  // A version 4 GUID in lower case, with hyphens.
  std::string NewGuid();

  template <class List>
  decltype(auto) Pick(List& list) {
    Require(!std::empty(list), "Nothing to pick from");
    return list[Range(0, static_cast<int>(std::size(list)))];
  }

  template <class List>
  void Shuffle(List& list) {
    for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
  }

 private:
  std::uint64_t _state;
};

Rng& Random();
Rng& CosmeticRandom();

}  // namespace lark::inline engine
