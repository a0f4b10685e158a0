#pragma once

#include <cstdint>
#include <string>

namespace lark::inline engine {

// A random identifier in the standard 36-character form. It draws from a source of its own, so making one never
// changes the course of a game. Not for secrets.
std::string NewGuid();

// Makes this app run's identifiers repeatable. Otherwise they come from the system's entropy.
void SeedGuids(std::uint64_t seed);

}  // namespace lark::inline engine
