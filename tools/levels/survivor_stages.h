// The two boards of each survivor level, drawn by hand. Every vehicle but the post truck leaves in some order, and the
// truck goes last, once the barrier has opened; each board allows a few moves more than it needs.
#pragma once

#include <filesystem>

namespace lark::tools::levels {

// Writes "level{n}-1.txt" and "level{n}-2.txt" beside the levels for each survivor level n of the campaign, and for
// every later level, from which the menu can start a run too.
void WriteSurvivorStages(const std::filesystem::path& folder);

}  // namespace lark::tools::levels
