// libFuzzer's entry points. GRIDLARK_FUZZ_TARGET names the target; see scripts/fuzz.
#include <cstdlib>

#include "engine/core/outside_json.h"
#include "tools/fuzz/fuzz_target.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace lark::tools {
namespace {

FuzzTarget& Target() {
  const char* name = std::getenv("GRIDLARK_FUZZ_TARGET");
  // Never destroyed: a game cannot shut down among the destructors of statics.
  static FuzzTarget* target = FuzzTarget::Named(name ? name : "").release();
  return *target;
}

// Nothing unless the input ends in a JSON object.
std::optional<std::string> MutateAsTree(std::string_view input, Rng& rng) try {
  const size_t start = input.find('{');
  Json json = ParseOutsideJson(input.substr(start));
  do Target().Mutate(json, rng);
  while (rng.Chance(0.5f));
  return std::string(input.substr(0, start)) + json.dump();
} catch (const std::exception&) {
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  Target().Run({data, size});
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(char* data, size_t size, size_t maxSize, unsigned seed) {
  Rng rng(seed);
  const std::optional<std::string> mutated = rng.Chance(0.5f) ? MutateAsTree({data, size}, rng) : std::nullopt;
  return mutated ? mutated->copy(data, maxSize) : LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(data), size, maxSize);
}

}  // namespace lark::tools
