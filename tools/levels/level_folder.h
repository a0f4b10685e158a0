// The files that the tool keeps: a folder of levels with their order, and the list of their solutions.
#pragma once

#include <filesystem>
#include <map>

#include "tools/levels/solver.h"

namespace lark::tools::levels {

// Both throw when the file cannot be read.
LevelFile ReadLevel(const std::filesystem::path& file);
LevelFile ReadLevel(const std::filesystem::path& folder, int number);

// A line for each level: its number, then its steps.
using Solutions = std::map<int, std::vector<SolutionStep>>;
Solutions ReadSolutions(const std::filesystem::path& file);

// Makes these levels on all cores, and brings the folder's order and the solutions up to date. Reports each level done.
void GenerateLevels(std::span<const int> numbers, const std::filesystem::path& folder,
                    const std::filesystem::path& solutionsFile, const std::function<void(size_t done)>& onProgress);

}  // namespace lark::tools::levels
