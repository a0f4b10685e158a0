// gridlark-bench: what the shipped game costs, with each target in the row's label. Use a release build. "CPU" counts
// every thread of the process, the software renderer's included, and is the figure to trust on a busy machine.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include "bench/bare_scene.h"
#include "bench/game.h"
#include "framework/levels/level_helper.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "platform/desktop/offscreen.h"

namespace lark::bench {
namespace {

using benchmark::State;

constexpr std::string_view kFirstStartFlag = "--first-start";
constexpr int kFramesBetweenTaps = 15;
constexpr double kMegabyte = 1 << 20;

// In milliseconds.
struct Cost {
  double wall = 0;
  double cpu = 0;
};

Cost CostOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  work();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
          1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

void Untimed(State& state, const std::function<void()>& work) {
  state.PauseTiming();
  work();
  state.ResumeTiming();
}

// ---- Memory ----

double ResidentMegabytes() {
  double pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<double>(getpagesize()) / kMegabyte;
}

// Plays from a new install, drawing a frame now and then. It comes first, while the process has done nothing else.
void Memory(State& state) {
  constexpr int kActsBetweenPictures = 30;
  Game game;
  platform::Offscreen screen;
  game.Launch();
  int acts = 0;
  bool hadLost = false;
  for (auto _ : state) {
    for (const int level : {20, 100, 200}) {
      game.PlayUntil([&] {
        if (++acts % kActsBetweenPictures == 0) screen.Draw();
        // The player does not look out for pedestrians, so a lost level is not tried again.
        const bool hasLost = game.IsOpen("EndGameOfferScreen");
        if (!std::exchange(hadLost, hasLost) && hasLost) LevelHelper::SetLevelIndex(LevelHelper::GetLevelIndex() + 1);
        // The driver keeps these for whoever asks.
        game.TakeEvents();
        return LevelHelper::GetLevelIndex() > level;
      });
      const struct mallinfo2 heap = mallinfo2();
      state.counters[fmt::format("heap_MB@{}", level)] = static_cast<double>(heap.uordblks + heap.hblkhd) / kMegabyte;
      state.counters[fmt::format("resident_MB@{}", level)] = ResidentMegabytes();
    }
  }
  state.SetLabel("target: 250 MB, flat from level 20 on");
}

// ---- Frames ----

// Keeps cars driving on a level, which starts again before it has emptied by more than a third.
class Traffic {
 public:
  Traffic(State& state, ShippedLevel level) : _state(state), _level(level) {
    _game.LaunchIntoLevels();
    _game.EnterLevel(level.number);
    state.counters["level"] = level.number;
    state.counters["vehicles"] = level.vehicles;
  }

  // The frames of a tap are timed as well, and are not counted.
  void Step() {
    if (_frames++ % kFramesBetweenTaps == 0 && (++_taps > _level.vehicles / 3 || !_game.TapFreeVehicle())) {
      Untimed(_state, [&] { _game.EnterLevel(_level.number); });
      _taps = 0;
      _frames = 0;
    }
    _game.Step();
  }

 private:
  State& _state;
  ShippedLevel _level;
  Game _game;
  int _frames = 0;
  int _taps = 0;
};

// The argument is a number of vehicles, or 0 for the fullest level.
ShippedLevel LevelOf(const State& state) {
  return state.range(0) == 0 ? FullestLevel() : LevelWithAbout(static_cast<int>(state.range(0)));
}

void Frame(State& state) {
  Traffic traffic(state, LevelOf(state));
  for (auto _ : state) traffic.Step();
  state.counters["game_seconds"] = {kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate};
  state.SetLabel("target: 1000 game seconds a second, at most linear in vehicles");
}

// Bare frames alternate with the game's, so that both meet the same load.
void DrawnFrame(State& state) {
  Traffic traffic(state, LevelOf(state));
  platform::Offscreen screen;
  RenderStats most = screen.Draw();
  const glm::ivec2 size(tools::DriverOptions().size);
  const BareScene bare(size.x, size.y, most.triangles);
  bare.Draw();
  Cost gameCost, bareCost;
  const auto add = [](Cost& sum, Cost cost) { sum = {sum.wall + cost.wall, sum.cpu + cost.cpu}; };
  for (auto _ : state) {
    traffic.Step();
    RenderStats stats;
    add(gameCost, CostOf([&] { stats = screen.Draw(); }));
    most = {std::max(most.drawCalls, stats.drawCalls), std::max(most.triangles, stats.triangles)};
    Untimed(state, [&] { add(bareCost, CostOf([&] { bare.Draw(); })); });
  }
  state.counters["calls"] = most.drawCalls;
  state.counters["triangles"] = most.triangles;
  state.counters["bare_ratio"] = gameCost.wall / bareCost.wall;
  state.counters["bare_ratio_cpu"] = gameCost.cpu / bareCost.cpu;
  state.SetLabel("target: ratio 1.2, 100 calls, 25k triangles");
}

// ---- Building ----

// With the end of the level before it. The first build of a run also fills the pools.
void BuildFullestLevel(State& state) {
  const auto [level, vehicles] = FullestLevel();
  Game game;
  game.LaunchIntoLevels();
  const Cost first = CostOf([&] { game.BuildLevel(level); });
  for (auto _ : state) {
    Untimed(state, [&] {
      // A load that failed would be quicker, and measure nothing.
      Require(gameplay::Oracle::Vehicles().size() == static_cast<size_t>(vehicles), "Level {} was not built", level);
      game.Settle();
    });
    game.BuildLevel(level);
  }
  state.counters["first_ms"] = first.wall;
  state.counters["first_cpu_ms"] = first.cpu;
  state.SetLabel("target: 2 ms");
}

// The tap that opens a screen for the first time in a run, on the menu of a player in the largest league. Its first
// picture, which loads the art, is given apart as what it costs beyond the second.
void OpenScreen(State& state, const char* button) {
  constexpr int kLevel = 60;
  Game game;
  game.SetPref("MainLevelIndex", kLevel);
  game.SetPref("KivoVersion", 400);
  game.SetConfig("Tournament1Enabled", "false");
  game.SetConfig("Tournament2Enabled", "false");
  game.SkipConsent();
  std::optional<platform::Offscreen> screen;
  Cost first, next;
  for (auto _ : state) {
    Vec2 point;
    Untimed(state, [&] {
      game.Launch();
      game.PlayUntil([&] {
        game.Settle();
        return game.CanTap(button);
      });
      screen.emplace().Draw();
      point = game.Locate(button) / tools::DriverOptions().size;
    });
    game.TapAt(point);
    Untimed(state, [&] {
      Require(!game.State().screens.empty(), "{} opened nothing", button);
      game.Settle();
      const Cost firstPicture = CostOf([&] { screen->Draw(); }), nextPicture = CostOf([&] { screen->Draw(); });
      first = {first.wall + firstPicture.wall, first.cpu + firstPicture.cpu};
      next = {next.wall + nextPicture.wall, next.cpu + nextPicture.cpu};
      game.Quit();
    });
  }
  // The first picture of a screen draws its art for the first time; the next one is an ordinary frame. The software
  // renderer draws on several threads, so its CPU time is larger than the time it takes.
  for (const auto& [name, cost] : {std::pair{"first_picture", first}, std::pair{"next_picture", next}}) {
    state.counters[fmt::format("{}_ms", name)] = {cost.wall, benchmark::Counter::kAvgIterations};
    state.counters[fmt::format("{}_cpu_ms", name)] = {cost.cpu, benchmark::Counter::kAvgIterations};
  }
  state.SetLabel("target: first picture 8 ms");
}

// ---- Start-up ----

// From an empty data folder to the first level taking taps, with a picture at either end. Answers the game time that
// has passed, which costs nothing here: a player waits it out.
float StartNewInstall(const std::filesystem::path& dataDir) {
  Game game({.dataDir = dataDir});
  platform::Offscreen screen;
  game.SkipConsent();
  game.Launch();
  screen.Draw();
  int frames = 1;
  game.WaitUntil([&] { return ++frames, test::SensiblePlayer::IsBoardOpen(); }, "the first level");
  screen.Draw();
  return static_cast<float>(frames) * kFrameSeconds;
}

// Each iteration is a process of its own, to its exit.
void FirstStart(State& state) {
  double cpu = 0;
  for (auto _ : state) {
    const platform::TempFolder folder;
    std::string program = "/proc/self/exe", flag(kFirstStartFlag), dataDir = folder.Path();
    char* arguments[] = {program.data(), flag.data(), dataDir.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    Require(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
                wait4(child, &status, 0, &usage) == child && status == 0,
            "The game did not start");
    for (const timeval time : {usage.ru_utime, usage.ru_stime}) cpu += time.tv_sec * 1e3 + time.tv_usec / 1e3;
  }
  state.counters["process_cpu_ms"] = {cpu, benchmark::Counter::kAvgIterations};
  state.counters["game_seconds"] = StartNewInstall({});
  state.SetLabel("target: 0.2 s");
}

// ---- In the background ----

// The game's own threads while it is paused. The window's loop, which then sleeps until an event comes, is not here.
void Minimised(State& state) {
  Game game;
  game.LaunchIntoLevels();
  platform::Offscreen screen;
  screen.Draw();
  game.Pause();
  for (auto _ : state) {
    const Cost cost = CostOf([] { sleep(2); });
    state.counters["percent_of_core"] = 100 * cost.cpu / cost.wall;
  }
  state.SetLabel("target: 1%");
}

void Timed(benchmark::internal::Benchmark* row) {
  row->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Memory)->Apply(Timed)->Iterations(1);
BENCHMARK(Frame)->Apply(Timed)->Arg(0)->Arg(10)->Arg(40)->Iterations(3000);
BENCHMARK(DrawnFrame)->Apply(Timed)->Arg(0)->Arg(10)->Arg(40)->Iterations(120);
BENCHMARK(BuildFullestLevel)->Apply(Timed)->Iterations(20);
BENCHMARK_CAPTURE(OpenScreen, Shop, "Menu/Shop")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Leaderboard, "Menu/Tournament")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Profile, "Menu/Profile")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Wheel, "Menu/Wheel")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Race, "Menu/LevelRace")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Settings, "Menu/Settings")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Lives, "Menu/Lives")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Energy, "Menu/Energy")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Tickets, "Menu/Tickets")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, StarCollection, "Menu/StarCollection")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Survivor, "Menu/SurvivorEvent")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, HyperCharge, "Menu/HyperCharge")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, Hyperstrike, "Menu/Hyperstrike")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, X2, "Menu/X2")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, NoAds, "Menu/NoAds")->Apply(Timed)->Iterations(5);
BENCHMARK_CAPTURE(OpenScreen, DailyQuest, "Menu/DailyQuest")->Apply(Timed)->Iterations(5);
BENCHMARK(FirstStart)->Apply(Timed)->Iterations(5);
BENCHMARK(Minimised)->Apply(Timed)->Iterations(1);

}  // namespace
}  // namespace lark::bench

int main(int argc, char** argv) {
  try {
    if (argc == 3 && argv[1] == lark::bench::kFirstStartFlag) {
      lark::bench::StartNewInstall(argv[2]);
      return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "gridlark-bench: {}\n", error.what());
    return 1;
  }
}
