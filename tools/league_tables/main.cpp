// Writes the bot and end tables of assets/data/LeagueData from the few numbers below. Same numbers, same files. Run it
// from the project's folder; tests/features/league/simulated_week_test.cpp plays the result.
//
// A field is tuned by its pace: the trophies of the last bot that moves up, when the player wins `wins` levels at ten
// trophies a win. Both are per day in the Trophy League, and per tournament in the two short ones. A player's wins are
// multiplied, though (the turntable, the gauge, the x2), and by the time a competition opens a player who plays at its
// pace earns about `perWin` trophies a win, so every bot earns that much more and in steps of that size. The bots ahead
// of the last one to move up lead it by a little, so a player at the pace is in the race for the top; those behind
// trail off to nearly none.
#include <filesystem>
#include <fstream>

#include "engine/core/json.h"
#include "engine/core/random.h"

namespace lark::tools {
namespace {

enum Type { Starter, Rookie, League };

struct Field {
  Type type;
  int tier;
  int wins;
  double pace;
  int promoted, demoted;
  int firstPrize;  // coins
  std::array<int, 3> podiumBoosters;
  int perWin;  // trophies, multipliers included
};

// Winning Bronze pays for two continues (800 coins each), and winning Legend as much as the shop's second coin pack
// (8000).
// A week in mid-table adds about a third to the 2000 coins that its levels bring.
// The Starter opens before any multiplier does; the Rookie as they come in; the league once a steady player keeps the
// turntable near its top.
constexpr Field kFields[] = {
    {Starter, 0, 8, 40, 20, 0, 500, {1, 1, 1}, 10},      //
    {Rookie, 0, 16, 130, 20, 0, 1000, {2, 1, 1}, 110},   //
    {League, 0, 10, 92, 15, 0, 2000, {3, 2, 1}, 500},    //
    {League, 1, 12, 210, 12, 10, 3000, {3, 2, 1}, 500},  //
    {League, 2, 15, 260, 10, 10, 4000, {4, 3, 2}, 500},  //
    {League, 3, 18, 320, 8, 12, 5000, {4, 3, 2}, 500},   //
    {League, 4, 22, 420, 5, 15, 6000, {5, 4, 3}, 500},   //
    {League, 5, 25, 540, 0, 20, 8000, {6, 5, 4}, 500},
};

// Down to each rank, that percentage of the first prize.
constexpr std::pair<int, int> kPrizeShares[] = {{1, 100}, {2, 70}, {3, 50}, {5, 40}, {10, 30}, {15, 20}, {25, 10}};
// Each difficulty folder's factor on every pace. 100 is the fallback.
constexpr std::pair<int, double> kFolders[] = {{1, 1.0}, {100, 0.9}};

constexpr int kBots = 49;
constexpr int kWin = 10;           // trophies of a win at x1; every bot's total is a multiple of it
constexpr double kLeader = 1.6;    // the best bot's trophies over the pace
constexpr double kRivalry = 0.35;  // the share of a bot's trophies that answers the player's wins
constexpr double kSprint = 0.25;   // the share that a Rookie bot earns in its first hours

int Whole(double value) { return static_cast<int>(std::lround(value)); }
double Tenths(double value) { return std::round(value * 10) / 10; }

// The trophies of the bot at that rank, over the pace.
double Strength(const Field& field, int rank) {
  const double marker = field.promoted > 0 ? field.promoted : 5;
  if (rank <= marker) return std::pow(kLeader, (1 - std::log(rank) / std::log(marker)) * std::min(1.0, marker / 15));
  return 0.04 + 0.96 * std::pow((kBots - rank) / (kBots - marker), 1.3);
}

// Each of these three writes its members of the row, and answers how many trophies remain to be earned otherwise.

// A win of a player at the field's pace, rounded to whole wins at x1.
int Step(const Field& field) { return std::max(kWin, Whole(field.perWin / static_cast<double>(kWin)) * kWin); }

// So that the board is alive while the player first looks at it.
double AddSprint(Json& bot, double trophies, int step, Rng& random) {
  const int minutes = 30 << random.Range(0, 4);
  bot["ProgressBuffInterval"] = Tenths(minutes * step / (trophies * kSprint));
  bot["ProgressBuffAmount"] = step;
  bot["ProgressBuffTimeLimit"] = minutes;
  return trophies - std::floor(trophies * kSprint / step) * step;
}

double AddDaysOfRest(Json& bot, double trophies, int rank, Rng& random) {
  const int resting = random.Range(0, 2 + rank / 15);
  std::vector<int> days(7, 1);
  std::fill_n(days.begin(), resting, 0);
  random.Shuffle(days);
  bot["DailyActivity"] = days;
  return trophies * 7 / (7 - resting);
}

double AddRivalry(Json& bot, double trophies, int wins, int step, Rng& random) {
  const double share = trophies * kRivalry;
  const int winsPerStep = std::max(random.Range(1, 4), Whole(std::ceil(1.0 * step * wins / share)));
  const int steps = wins / winsPerStep;
  const int length = steps > 0 ? random.Range(3, 6) : 0;
  const int extraWins = steps > 0 ? std::max(Whole((share / steps / step - 1) * length), 0) : 0;
  std::vector<int> cycle(length, step);
  for (int i = 0; i < extraWins; ++i) random.Pick(cycle) += step;

  bot["CompetitiveProgressMaxLevel"] = Whole(wins * static_cast<double>(random.Range(1.5f, 3.0f)));
  bot["CompetitiveProgressRequiredLevelComplete"] = steps > 0 ? winsPerStep : 0;
  bot["LevelTypeProgressCycle"] = cycle;
  return steps > 0 ? trophies - 1.0 * steps * step * (length + extraWins) / length : trophies;
}

Json BotRow(const Field& field, int rank, double factor, Rng& random) {
  Json bot{{"$type", fmt::format("Tournament{}Bot", field.type + 1)}, {"Id", rank}};
  const int step = Step(field);
  double trophies = field.pace * step / kWin * factor * Strength(field, rank);
  if (field.type == Rookie) trophies = AddSprint(bot, trophies, step, random);
  if (field.type == League) trophies = AddDaysOfRest(bot, trophies, rank, random);
  trophies = std::max(AddRivalry(bot, trophies, field.wins, step, random), 1.0);

  // The rest comes with the clock, one to four wins at a sitting.
  const int sitting = step * random.Range(1, 1 + std::clamp(static_cast<int>(trophies / (6 * step)), 1, 4));
  const int minutes = field.type == Starter ? 60 : 24 * 60;
  bot["ConstantProgressMinute"] = Tenths(minutes * sitting / trophies);
  bot["ConstantProgressTrophy"] = sitting;
  return bot;
}

Json EndRow(const Field& field, int rank) {
  const auto share = std::ranges::lower_bound(kPrizeShares, rank, {}, &std::pair<int, int>::first);
  const bool isDemoted = rank > kBots + 1 - field.demoted;
  return {{"Rank", rank},
          {"ChangeStatus", rank <= field.promoted ? 1 : -static_cast<int>(isDemoted)},
          {"CoinRewardAmount", share == std::end(kPrizeShares) ? 0 : field.firstPrize * share->second / 100},
          {"BoosterRewardAmount", rank <= std::ssize(field.podiumBoosters) ? field.podiumBoosters.at(rank - 1) : 0}};
}

Json Tables(const Field& field, double factor) {
  Rng random(field.type * 10 + field.tier);
  Json tables;
  for (int rank = 1; rank <= kBots; ++rank) tables["BotInfo"].push_back(BotRow(field, rank, factor, random));
  for (int rank = 1; rank <= kBots + 1; ++rank) tables["EndInfo"].push_back(EndRow(field, rank));
  return tables;
}

// The limits only grow, or a bot would lose trophies when the player wins.
Json StarterOffsets() {
  Json table{{"DefaultOffsetLimit", 14}, {"Offset", kWin}};
  for (const int wins : {1, 2, 3}) {
    table["TournamentOffsets"].push_back({{"PassedLevelCount", wins}, {"OffsetLimit", 5 + 2 * wins}});
  }
  return table;
}

// One row a line, so that a change of tuning reads well as a diff.
void Write(int type, int folder, const std::string& name, const Json& table) {
  std::string text = table.dump();
  for (std::size_t at = 0; (at = text.find('{', at + 2)) != std::string::npos;) text.insert(at, "\n");

  const std::filesystem::path path = fmt::format("assets/data/LeagueData/Tournament_{}/{}/{}.json", type, folder, name);
  std::filesystem::create_directories(path.parent_path());
  Require(!(std::ofstream(path) << text << std::endl).fail(), "Cannot write {}", path.string());
}

void WriteAll() {
  Require(std::filesystem::is_directory("assets/data"), "Run this from the project's folder");
  for (const auto& [folder, factor] : kFolders) {
    for (const Field& field : kFields) {
      Write(field.type, folder, fmt::format("League_{}", field.tier), Tables(field, factor));
    }
    Write(Starter, folder, "TournamentBotsOffsetData", StarterOffsets());
  }
}

}  // namespace
}  // namespace lark::tools

int main() {
  try {
    lark::tools::WriteAll();
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
