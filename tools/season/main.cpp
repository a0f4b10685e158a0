// gridlark-season: plays simulated players through the real game for a season and writes a report of what each met:
// coins, tournaments against the bots, and the screens that came up by themselves. Each player runs in a process of its
// own, because an app run belongs to its process. Run it from the project's folder.
#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "tools/season/report.h"
#include "tools/season/season.h"

namespace {

using namespace lark::tools::season;
namespace fs = std::filesystem;

// The child that plays a season and the parent that reports on it both build the path here. The
// file is how the result gets from one process to the other, so kind and seed must make it unique.
fs::path LogFile(const fs::path& folder, const std::string& kind, std::uint64_t seed) {
  return folder / fmt::format("{}-{}.json", kind, seed);
}

// Runs in the child. Exceptions end here and become exit code 1, so that none unwinds into the
// parent's loop, of which the child has a copy.
int PlayOne(const PlayerKind& kind, const SeasonOptions& options, const fs::path& folder) {
  try {
    const SeasonLog log = PlaySeason(kind, options);
    // The temporary stream closes at the end of this statement. That has to happen before _exit,
    // which flushes no C++ streams.
    std::ofstream(LogFile(folder, kind.name, options.seed)) << log.ToJson().dump(1) << '\n';
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", kind.name, error.what());
    return 1;
  }
}

// At most `jobs` players at a time, each in a child process.
bool PlayAll(const std::vector<std::string>& kinds, SeasonOptions options, int seeds, const fs::path& folder,
             int jobs) {
  bool isWhole = true;
  int running = 0;
  const auto reap = [&] {
    int status = 0;
    // A child killed by a signal has no exit code and counts as failed too. If wait returns no
    // child, the count stays as it is and the caller's loop waits again.
    if (wait(&status) > 0) --running, isWhole &= WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  const std::uint64_t firstSeed = options.seed;
  for (const std::string& name : kinds) {
    for (int seed = 0; seed < seeds; ++seed) {
      options.seed = firstSeed + seed;
      // A log left by an earlier run would otherwise be read as this season's result if the child
      // fails.
      fs::remove(LogFile(folder, name, options.seed));
      while (running >= jobs) reap();
      // Output still in the buffers would be copied into the child and could be printed twice.
      fflush(nullptr);
      const pid_t child = fork();
      // Uses _exit, not exit, so that the child does not run the exit handlers and static
      // destructors it inherited from the parent.
      if (child == 0) _exit(PlayOne(KindNamed(name), options, folder));
      // A failed fork returns -1: the run is no longer whole, and there is no child to wait for.
      isWhole &= child > 0;
      running += child > 0;
    }
  }
  while (running > 0) reap();
  return isWhole;
}

// A UTC date as 2027-02-08, or nothing.
std::optional<std::int64_t> MidnightOf(const std::string& text) {
  int year = 0;
  unsigned month = 0, day = 0;
  char end = 0;
  // The last %c is there to catch trailing text: "2027-02-08x" fills four fields, not three, and
  // is refused.
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &end) != 3) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  if (!date.ok()) return std::nullopt;
  // Seconds since 1970 at 00:00 UTC; 2027-02-08 gives 1802044800. Dates that match the pattern but
  // do not exist, such as 2027-02-30, were turned away by ok().
  return std::chrono::sys_seconds(std::chrono::sys_days(date)).time_since_epoch().count();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App program("Plays simulated players through a season of the game and reports what they met.",
                   "gridlark-season");
  std::vector<std::string> kinds;
  // All kinds are the default for --players as well as the names it accepts.
  for (const PlayerKind& kind : Kinds()) kinds.push_back(kind.name);
  SeasonOptions options;
  fs::path folder = "build/season";
  int jobs = 3;
  int seeds = 1;
  bool check = false;
  std::string start;
  program.add_option("--players", kinds, "The kinds of player")->check(CLI::IsMember(kinds));
  program.add_option("--days", options.days, "Days of the game clock")->capture_default_str();
  program.add_option("--levels", options.levelLimit, "At most this many levels a player; 0 for no limit");
  program
      .add_option("--start", start,
                  "The first day, in UTC, as 2027-02-08; the default is a Monday after the limited-time offer")
      ->check([](const std::string& text) { return MidnightOf(text) ? "" : "not a date such as 2027-02-08"; });
  program.add_option("--seed", options.seed, "The first seed")->capture_default_str();
  program.add_option("--seeds", seeds, "Seasons of each player, one seed after another; their competitions are pooled")
      ->capture_default_str();
  program.add_option("--out", folder, "Where the report goes")->capture_default_str();
  program.add_option("--jobs", jobs, "Players at a time")->capture_default_str();
  program.add_flag("--check", check, "Exit 1 when a target is missed");
  CLI11_PARSE(program, argc, argv);

  // The check on --start has already refused any text that MidnightOf cannot read, so there is a
  // value to take.
  if (!start.empty()) options.startUtc = *MidnightOf(start);
  options.progress = [](const std::string& line) { fmt::print(stderr, "{}\n", line); };
  fs::create_directories(folder);
  // A season that broke off does not stop the report, which is made from the logs that were
  // written.
  if (!PlayAll(kinds, options, std::max(seeds, 1), folder, std::max(jobs, 1))) {
    fmt::print(stderr, "A player's season broke off\n");
  }

  std::vector<SeasonLog> logs;
  bool holds = true;
  for (const std::string& kind : kinds) {
    std::vector<SeasonLog> seasons;
    for (int seed = 0; seed < std::max(seeds, 1); ++seed) {
      // The seeds must run as in PlayAll, from options.seed upwards. PlayAll changed its own copy
      // of the options, so the first seed still stands here.
      std::ifstream file(LogFile(folder, kind, options.seed + seed));
      if (file) seasons.push_back(SeasonLog::FromJson(lark::Json::parse(file)));
    }
    // Some missing seeds just make the pool smaller. A kind with no log at all is left out of the
    // report and counts as a missed target.
    if (seasons.empty()) {
      fmt::print(stderr, "No season for {}\n", kind);
      holds = false;
      continue;
    }
    logs.push_back(Pool(seasons));
    // A figure that does not apply to this player cannot fail the check.
    for (const Figure& figure : Judge(logs.back())) holds &= !figure.applies || figure.holds;
  }
  const std::string text = ReportText(logs);
  std::ofstream(folder / "season.md") << text;
  DrawReport(logs, folder / "season.png");
  fmt::print("{}\nWritten to {}\n", text, (folder / "season.md").string());
  return check && !holds ? 1 : 0;
}
