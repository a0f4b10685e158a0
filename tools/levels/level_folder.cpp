/*
 * Reads and writes the level files, the solutions list and the order file, and runs the making of
 * levels. GenerateLevels makes the levels in parallel and holds them in memory, evens out their
 * spare moves, and only then writes. The order file comes after the level files because its
 * budgets are read back from them.
 */
#include "tools/levels/level_folder.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <atomic>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "tools/levels/generator.h"
#include "tools/levels/survivor_stages.h"

namespace lark::tools::levels {
namespace {

namespace fs = std::filesystem;

fs::path LevelPath(const fs::path& folder, int number) { return folder / fmt::format("level{}.txt", number); }

std::string Read(const fs::path& file) {
  std::optional<std::string> text = ReadFile(file);
  Require(text, "Cannot read {}", file.string());
  return std::move(*text);
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  // The flush brings a full disk to light here; without it the error would come in the destructor
  // and go unnoticed.
  Require(!(out << text << std::flush).fail(), "Cannot write {}", file.string());
}

void WriteSolutions(const fs::path& file, const Solutions& solutions) {
  std::string text;
  for (const auto& [number, steps] : solutions) text += fmt::format("{} {}\n", number, ToText(steps));
  Write(file, text);
}

// Covers the whole campaign even if one level was made, so each level file but the first must be
// in the folder by now.
void WriteOrder(const fs::path& folder) {
  std::vector<std::string> levels, elements;
  for (int number = 1; number <= kLevels; ++number) {
    const Recipe recipe = RecipeOf(number);
    const int moves = number == 1 ? 0 : ReadLevel(folder, number).moves;  // The first level cannot be lost.
    levels.push_back(fmt::format(R"({{"n":{},"t":{},"c":{},"m":{},"ti":0}})", number, static_cast<int>(recipe.type),
                                 recipe.coins, moves));
  }
  for (const auto& [element, level] : kIntroductions) {
    elements.push_back(fmt::format(R"("{}":{})", static_cast<int>(element), level));
  }
  // The first kBaseLevels entries go into "b" and the rest into "l".
  const auto loop = levels.begin() + kBaseLevels;
  Write(folder / "level_data.json", fmt::format("{{\"v\":1,\n\"b\":[\n{}\n],\n\"l\":[\n{}\n],\n\"e\":{{{}}}}}\n",
                                                fmt::join(levels.begin(), loop, ",\n"),
                                                fmt::join(loop, levels.end(), ",\n"), fmt::join(elements, ",")));
}

// The level that would make a run of spare moves too long gets one more, if it is being made now.
void BreakRunsOfSpares(const fs::path& folder, std::map<int, LevelFile>& made) {
  int run = 0, last = -1;
  for (int number = 1; number <= kLevels; ++number) {
    if (!IsInTheRunOfSpares(number)) continue;
    const auto found = made.find(number);
    if (found == made.end() && !fs::exists(LevelPath(folder, number))) {
      // Starting from 0 makes the next level count as 1, whether or not its spare equals the last
      // one seen.
      run = 0;
      continue;
    }
    const LevelFile level = found == made.end() ? ReadLevel(folder, number) : found->second;
    // value() throws if the level has no solution.
    int spare = level.moves - Solve(level).value().cost;
    run = spare == last ? run + 1 : 1;
    // With a limit of 2, spares of 3, 3, 3 become 3, 3, 4, and the 4 starts a new run. A level
    // that is only on disk counts toward the run but is never changed.
    if (run > kLongestSpareRun && found != made.end()) {
      ++found->second.moves;
      ++spare;
      run = 1;
    }
    last = spare;
  }
}

}  // namespace

LevelFile ReadLevel(const fs::path& file) { return LevelFile::Parse(Read(file)); }
LevelFile ReadLevel(const fs::path& folder, int number) { return ReadLevel(LevelPath(folder, number)); }

Solutions ReadSolutions(const fs::path& file) {
  Solutions solutions;
  std::istringstream lines(Read(file));
  // stoi stops at the space, and the steps are read from there on. A line without a space or a
  // number throws; of two lines for one level the later wins.
  for (std::string line; std::getline(lines, line);)
    solutions[std::stoi(line)] = ParseSteps(line.substr(line.find(' ')));
  return solutions;
}

void GenerateLevels(std::span<const int> numbers, const fs::path& folder, const fs::path& solutionsFile,
                    const std::function<void(size_t)>& onProgress) {
  // Starts from the old list, so that making a few levels keeps the solutions of the others.
  Solutions solutions = fs::exists(solutionsFile) ? ReadSolutions(solutionsFile) : Solutions();
  std::atomic<size_t> next = 0;
  std::mutex mutex;
  std::map<int, LevelFile> levels;
  const auto work = [&] {
    // The atomic counter hands each index to one worker. The slow MakeLevel runs outside the lock,
    // while the maps and onProgress are touched only under it.
    for (size_t i = next++; i < numbers.size(); i = next++) {
      MadeLevel made = MakeLevel(RecipeOf(numbers[i]));
      const std::lock_guard lock(mutex);
      solutions[numbers[i]] = std::move(made.solution.steps);
      levels[numbers[i]] = std::move(made.file);
      onProgress(levels.size());
    }
  };
  // hardware_concurrency may return 0, and at least one worker is needed.
  std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (std::future<void>& worker : workers) worker = std::async(std::launch::async, work);
  // get() rethrows what a worker threw, before any file is written. The remaining futures then
  // wait for their threads on destruction, while the locals that work refers to still exist.
  for (std::future<void>& worker : workers) worker.get();

  // Must come before the writing, as it may still raise a budget.
  BreakRunsOfSpares(folder, levels);
  for (const auto& [number, level] : levels) Write(LevelPath(folder, number), level.ToText());
  WriteSolutions(solutionsFile, solutions);
  WriteOrder(folder);
  WriteSurvivorStages(folder);
}

}  // namespace lark::tools::levels
