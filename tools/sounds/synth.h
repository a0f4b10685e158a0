// Turns a recipe into samples. Every sound comes out equally loud to the ear, give or take its `level`, so nobody
// balances volumes by hand.
#pragma once

#include <vector>

#include "recipe.h"

namespace lark::tools {

inline constexpr int kSampleRate = 32000;

// Mono, between -1 and 1. The same recipe always gives the same samples.
std::vector<float> Synthesise(const Recipe& recipe);

}  // namespace lark::tools
