// The game in a desktop window.

#include <CLI/CLI.hpp>
#include <chrono>
#include <fstream>
#include <random>
#include <span>

#include "app/app.h"
#include "engine/audio/audio_output.h"
#include "engine/core/assets.h"
#include "framework/utility/main_thread_dispatcher.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/desktop/window.h"

namespace lark::app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
// A display that refreshes a hair early still gets one step for each of its frames.
constexpr auto kEarlyEnough = kFrame / 4;
// A machine that cannot keep up skips pictures, and beyond this many the game slows down instead.
constexpr int kMostStepsForOnePicture = 5;

constexpr const char* kVitalAssets[] = {"art/index.txt", "fonts/Quicksand-Bold.ttf", "data", "levels", "sounds"};

struct Flags {
  std::string dataDir;
  platform::WindowOptions window;
  bool mute = false;
  std::string stepsFile;
};

// Keeps the number of frames stepped so far in a file, for a measurement to read while the game runs.
class StepCount {
 public:
  explicit StepCount(const std::string& file) {
    if (!file.empty()) _out.open(file, std::ios::binary | std::ios::trunc);
    Require(file.empty() || _out.is_open(), "--steps-file: cannot write {}", file);
  }

  void Add(int steps) {
    if (!_out.is_open() || steps == 0) return;
    _steps += steps;
    // Of a fixed width, so that each count covers the last.
    _out.seekp(0);
    _out << fmt::format("{:>20}\n", _steps) << std::flush;
  }

 private:
  std::ofstream _out;
  std::int64_t _steps = 0;
};

glm::ivec2 ParseSize(const std::string& text) {
  constexpr int kLargest = 8192;
  std::istringstream stream(text);
  glm::ivec2 size{0};
  char times = 0;
  stream >> size.x >> times >> size.y;
  Require(stream.eof() && times == 'x' && size == glm::clamp(size, 1, kLargest),
          "--size: expected WIDTHxHEIGHT, such as 540x1170, but got \"{}\"", text);
  return size;
}

// Nothing when the command line only asked for help or the version.
std::optional<Flags> ParseFlags(int argc, char** argv) {
  // Given "--data-dir=" and nothing more, the parser would take the next word for the value.
  for (const std::string_view word : std::span(argv + 1, argc - 1)) {
    Require(!word.starts_with("--") || !word.ends_with('='), "{}: expected a value", word.substr(0, word.size() - 1));
  }
  Flags flags;
  std::string size;
  CLI::App cli("Gridlark: tap the cars in the right order and clear the streets.", "gridlark");
  cli.set_version_flag("--version", "Gridlark " GRIDLARK_VERSION);
  cli.add_option("--data-dir", flags.dataDir, "Keep saves in subfolders of this folder")
      ->type_name("DIR")
      ->check(CLI::Validator([](const std::string& dir) { return dir.empty() ? "expected a folder" : ""; }, ""));
  cli.add_option("--size", size, "The window's size, such as 540x1170")->type_name("WxH");
  cli.add_flag("--fullscreen", flags.window.fullscreen, "Fill the display");
  cli.add_flag("--mute", flags.mute, "Play no sound");
  cli.add_option("--steps-file", flags.stepsFile, "Keep the number of frames stepped so far in this file")
      ->type_name("FILE");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& answered) {
    cli.exit(answered);
    return std::nullopt;
  }
  if (cli.count("--size") > 0) flags.window.size = ParseSize(size);
  return flags;
}

// How long to sleep before the frame due at `next` plus `frames` - 1; none for ever, until something happens.
std::optional<std::chrono::milliseconds> SleepBefore(Clock::time_point next, std::int64_t frames) {
  if (frames == Due::kNeverFrames) return std::nullopt;
  // Beyond a minute the loop only wakes to ask again: a time read off the wall clock, such as midnight, moves when the
  // clock is set or the machine is suspended, and the loop sleeps by a clock that does not.
  constexpr std::int64_t kFarthest = 60 * 60;
  const Clock::time_point wake = next + std::min(frames - 1, kFarthest) * kFrame - kEarlyEnough;
  return std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - Clock::now(), Clock::duration::zero()));
}

// The frames whose time has come by `now`, from the one due at `next`.
std::int64_t FramesPassed(Clock::time_point next, Clock::time_point now) {
  return next - kEarlyEnough <= now ? (now - (next - kEarlyEnough)) / kFrame + 1 : 0;
}

// Steps the frames whose time has come, and only moves the clocks on over those with nothing due; a frame after an
// event is stepped. Answers how many were stepped.
int CatchUp(App& app, Clock::time_point& next, bool stirred) {
  const Clock::time_point now = Clock::now();
  std::int64_t frames = FramesPassed(next, now);
  int steps = 0;
  while (frames > 0 && steps < kMostStepsForOnePicture && app.IsRunning()) {
    const std::int64_t idle = stirred && steps == 0 ? 0 : std::min(frames, app.FramesUntilDue() - 1);
    app.Skip(idle);
    frames -= idle;
    next += idle * kFrame;
    if (frames == 0) break;
    app.Step();
    ++steps;
    --frames;
    next += kFrame;
  }
  next = std::max(next, now);
  return steps;
}

void RunFrames(App& app, platform::Window& window, StepCount& count) {
  Clock::time_point next = Clock::now();  // when the next frame is due
  bool stirred = true;                    // by an event, which the latest frame takes
  while (app.IsRunning()) {
    const bool wasMinimised = window.IsMinimised(), hadFocus = window.HasFocus();
    const std::int64_t due = stirred ? 1 : app.FramesUntilDue();
    stirred |= window.PollEvents(SleepBefore(next, due));
    if (window.IsCloseRequested()) return app.Quit();
    // What happened came after the frames that passed in the sleep, which had nothing due, save the latest.
    if (!wasMinimised) {
      const std::int64_t idle = std::min(FramesPassed(next, Clock::now()) - (stirred ? 1 : 0), due - 1);
      if (idle > 0) {
        app.Skip(idle);
        next += idle * kFrame;
      }
    }

    if (window.IsMinimised() != wasMinimised) app.SetInBackground(window.IsMinimised());
    if (window.IsMinimised()) continue;
    if (wasMinimised || window.HasFocus() != hadFocus) app.SetFocus(window.HasFocus());
    if (wasMinimised) next = Clock::now();

    const int steps = CatchUp(app, next, stirred);
    count.Add(steps);
    if (steps == 0) continue;
    if (app.IsRunning()) Guard([&] { window.Draw(); });
    // A window whose buffer took a new size only as it was shown, and lost the picture, shows it in the next frame,
    // however long it might otherwise sleep.
    stirred = window.NeedsDrawing();
  }
}

void Play(const Flags& flags) {
  for (const char* name : kVitalAssets) {
    Require(std::filesystem::exists(Assets::Path(name)), "Missing asset {}", Assets::Path(name).string());
  }
  // Nothing is made on disk before there is a window to play in.
  platform::Window window(flags.window);
  platform::Desktop desktop({.dataDir = flags.dataDir,
                             .openUrl = platform::Window::OpenUrl,
                             .copyToClipboard = platform::Window::CopyToClipboard});
  desktop.Get<platform::DesktopDevice>().facts.graphics = window.Graphics();

  std::random_device entropy;
  App app(desktop, {.seed = static_cast<std::uint64_t>(entropy()) << 32 | entropy(),
                    .viewport = window.Area().size,
                    .beforeStartUp = [&] { SetAudioOutput(flags.mute ? nullptr : OpenAudioDevice()); }});
  KIVOMainThreadDispatcher::SetWaker(&platform::Window::Wake);
  StepCount count(flags.stepsFile);
  RunFrames(app, window, count);
  const std::string& unsaved = desktop.Get<platform::DesktopPreferences>().unsavedAtQuit;
  Require(unsaved.empty(), "Your latest progress could not be saved ({}). It is lost.", unsaved);
}

}  // namespace
}  // namespace lark::app

int main(int argc, char** argv) {
  try {
    if (const auto flags = lark::app::ParseFlags(argc, argv)) lark::app::Play(*flags);
    return 0;
  } catch (const std::exception& error) {
    // Started from the desktop's menu, the player sees no terminal.
    fmt::print(stderr, "gridlark: {}\n", error.what());
    lark::platform::Window::ShowError(error.what());
    return 1;
  }
}
