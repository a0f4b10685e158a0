/*
 * Turns four hand-drawn pictures into level files, two boards for each level from which a survivor
 * run can start. WriteSurvivorStages picks a pair of pictures for a level number; Write then
 * parses each picture, sets its move limit from the vehicles on it and saves it as text. A failed
 * write ends in Require with the file's name.
 */
#include "tools/levels/survivor_stages.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/core/error.h"
#include "gameplay/board/grid.h"
#include "gameplay/board/level_file.h"
#include "tools/levels/board_picture.h"
#include "tools/levels/campaign.h"

namespace lark::tools::levels {
namespace {

constexpr int kSlack = 3;

struct StagePair {
  const char* first;
  const char* second;
};

// clang-format off
const char* const kCrossing = R"(
        .    #     .    #     .    .
        .    VS^   .    VS_   .    .
        .    #     .    #     .    .
        #    #     #    #     VS<  #
        .    VS^   .    #     .    .
        .    #     .    VS_   .    .
        .    PS1^  .    #     .    .
        .    #     .    #     .    .)";

const char* const kQueues = R"(
        .    #     .    #     .    .
        #    #     #    #     VS>  #
        .    VS_   .    VS^   .    .
        .    #     .    #     .    .
        .    #     .    VS^   .    .
        .    VS_   .    #     .    .
        .    #     .    PS1^  .    .
        .    #     .    #     .    .)";

// The second board lies beyond the first, so nothing leaves it downwards.
const char* const kCrossingAhead = R"(
        .    #     .    #     .    .
        .    VS^   .    VS^   .    .
        .    #     .    #     .    .
        #    #     #    #     VS<  #
        .    VS^   .    VS^   .    .
        .    #     .    #     .    .
        .    PS1^  .    #     .    .
        .    #     .    #     .    .)";

const char* const kQueuesAhead = R"(
        .    #     .    #     .    .
        #    #     #    #     VS>  #
        .    VS^   .    VS^   .    .
        .    #     .    #     .    .
        .    #     .    VS^   .    .
        .    VS^   .    #     .    .
        .    #     .    PS1^  .    .
        .    #     .    #     .    .)";

// Each pair joins the first board of one layout with the second board of the other, so a level's
// two boards have different street plans.
const StagePair kStagePairs[] = {{kCrossing, kQueuesAhead}, {kQueues, kCrossingAhead}};
// clang-format on

int CountVehicles(const gameplay::LevelFile& level) {
  const gameplay::Grid grid(level);
  return static_cast<int>(
      std::ranges::count_if(grid.Cells(), [](const gameplay::Cell& cell) { return cell.hasVehicle; }));
}

void Write(const std::filesystem::path& file, const char* picture) {
  gameplay::LevelFile level = gameplay::LevelFile::Parse(LevelFromPicture(picture));
  // Six counted vehicles give 6 - 1 + 3 = 8 moves. Because the count comes from the parsed board,
  // the limit follows when a picture is redrawn.
  level.moves = CountVehicles(level) - 1 + kSlack;  // the post truck's drive costs no move
  std::ofstream out(file, std::ios::binary);
  // The flush brings out write errors while they can still be checked, not when the stream closes.
  // A file that could not be opened fails the same test.
  Require(!(out << level.ToText() << std::flush).fail(), "Cannot write {}", file.string());
}

}  // namespace

void WriteSurvivorStages(const std::filesystem::path& folder) {
  const auto write = [&](int number, const StagePair& stages) {
    Write(folder / fmt::format("level{}-1.txt", number), stages.first);
    Write(folder / fmt::format("level{}-2.txt", number), stages.second);
  };
  int pair = 0;
  // Stays 0 when the campaign has no survivor level, and the second loop then writes nothing.
  int first = 0;
  for (int number = 1; number <= kLevels; ++number) {
    if (RecipeOf(number).type != LevelType::SurvivorMode) continue;
    if (first == 0) first = number;
    // Survivor levels take the pairs in turn, whatever their numbers are.
    write(number, kStagePairs[pair++ % std::size(kStagePairs)]);
  }
  // The menu's survivor button starts a run from whatever level comes next, so every level from the first survivor
  // level on has its two boards.
  for (int number = first; first > 0 && number <= kLevels; ++number) {
    // Survivor levels are skipped here, which keeps the pairs they got above. The others go by
    // parity: level 7 takes pair 1, level 8 pair 0.
    if (RecipeOf(number).type != LevelType::SurvivorMode) write(number, kStagePairs[number % std::size(kStagePairs)]);
  }
}

}  // namespace lark::tools::levels
