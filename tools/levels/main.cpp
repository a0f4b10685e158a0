// gridlark-levels: makes, checks, solves and measures the game's levels. Its default paths start at the repository's
// root.
#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <numeric>

#include "tools/levels/campaign.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_folder.h"
#include "tools/levels/stats.h"

namespace {

using namespace lark::tools::levels;
namespace fs = std::filesystem;

// No numbers means the whole campaign, 1 to kLevels. The list is taken by value so that it can be
// filled in here.
int Generate(std::vector<int> numbers, const fs::path& folder, const fs::path& solutions) {
  if (numbers.empty()) {
    numbers.resize(kLevels);
    std::iota(numbers.begin(), numbers.end(), 1);
  }
  // The carriage return redraws one progress line, and the line break below ends it. Both go to
  // stderr and leave stdout empty.
  GenerateLevels(numbers, folder, solutions,
                 [&](size_t done) { fmt::print(stderr, "\r{} of {}", done, numbers.size()); });
  fmt::print(stderr, "\n");
  return 0;
}

// Goes on after a bad file, so one run lists the faults of all of them. The result is 1 if any
// file had a fault.
int Check(const std::vector<fs::path>& files) {
  bool isGood = true;
  for (const fs::path& file : files) {
    std::vector<std::string> faults;
    try {
      // CheckLevel turns a LevelError into a fault by itself; the catch is for a file that
      // ReadLevel cannot parse.
      faults = CheckLevel(ReadLevel(file));
    } catch (const LevelError& error) {
      faults = {error.what()};
    }
    for (const std::string& fault : faults) fmt::print("{}: {}\n", file.string(), fault);
    isGood &= faults.empty();
  }
  return isGood ? 0 : 1;
}

int PrintSolution(const fs::path& file) {
  const std::optional<Solution> solution = Solve(ReadLevel(file));
  fmt::print("{}\n", solution ? fmt::format("{} moves: {}", solution->cost, ToText(solution->steps)) : "No solution");
  return solution ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App program("Makes, checks, solves and measures the game's levels.", "gridlark-levels");
  program.require_subcommand(1);
  fs::path folder = "assets/levels/MainLevels99";
  fs::path solutions = "tests/levels/solutions.txt";
  std::vector<int> numbers;
  // Shared by check and solve. Both require it, so it is not empty when either runs.
  std::vector<fs::path> files;

  CLI::App* generate = program.add_subcommand("generate", "Write levels, their order and their solutions");
  generate->add_option("numbers", numbers, "Only these levels")->check(CLI::Range(1, kLevels));
  generate->add_option("--solutions", solutions, "The list of solutions")->capture_default_str();
  CLI::App* check = program.add_subcommand("check", "Name the tiles that break a rule");
  check->add_option("files", files, "Level files")->required()->check(CLI::ExistingFile);
  CLI::App* solve = program.add_subcommand("solve", "Print the cells to tap");
  // The option fills a list, and expected(1) holds it to the single file that front() takes below.
  solve->add_option("file", files, "A level file")->required()->expected(1)->check(CLI::ExistingFile);
  CLI::App* stats = program.add_subcommand("stats", "Print the difficulty, the rhythm and the towns of the levels");
  for (CLI::App* command : {generate, stats}) {
    command->add_option("--folder", folder, "The level folder")->capture_default_str();
  }
  // Returns from main at once after a help request or a bad argument.
  CLI11_PARSE(program, argc, argv);

  try {
    if (*generate) return Generate(numbers, folder, solutions);
    if (*check) return Check(files);
    if (*solve) return PrintSolution(files.front());
    // One subcommand is required, so what is left here is stats.
    fmt::print("{}", DescribeLevels(folder).text);
    return 0;
  } catch (const std::exception& error) {
    // Any other failure, such as an unreadable file, ends in one line on stderr and the same exit
    // code as a fault.
    fmt::print(stderr, "gridlark-levels: {}\n", error.what());
    return 1;
  }
}
