#include "engine/core/guid.h"

#include <fmt/core.h>

#include <random>

#include "engine/core/app_run.h"

namespace lark::inline engine {
namespace {

struct State {
  State() {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    source.seed(seed);
  }

  std::mt19937_64 source;
};

}  // namespace

std::string NewGuid() {
  auto& source = RunState<State>().source;
  const std::uint64_t high = source();
  const std::uint64_t low = source();
  // The fixed bits say "version 4, standard variant".
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                     0x8000 | (low >> 50), low & 0xffff'ffff'ffff);
}

void SeedGuids(std::uint64_t seed) { RunState<State>().source.seed(seed); }

}  // namespace lark::inline engine
