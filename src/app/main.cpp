// The game in a desktop window.

#include <CLI/CLI.hpp>
#include <chrono>
#include <random>
#include <span>
#include <thread>

#include "app/app.h"
#include "engine/audio/audio_output.h"
#include "engine/core/assets.h"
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
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& answered) {
    cli.exit(answered);
    return std::nullopt;
  }
  if (cli.count("--size") > 0) flags.window.size = ParseSize(size);
  return flags;
}

void RunFrames(App& app, platform::Window& window) {
  Clock::time_point due = Clock::now();
  while (app.IsRunning()) {
    std::this_thread::sleep_until(due - kEarlyEnough);
    const bool wasMinimised = window.IsMinimised(), hadFocus = window.HasFocus();
    window.PollEvents();
    if (window.IsCloseRequested()) return app.Quit();

    if (window.IsMinimised() != wasMinimised) app.SetInBackground(window.IsMinimised());
    if (window.IsMinimised()) continue;
    if (wasMinimised || window.HasFocus() != hadFocus) app.SetFocus(window.HasFocus());
    if (wasMinimised) due = Clock::now();

    const Clock::time_point now = Clock::now();
    for (int steps = 0; steps < kMostStepsForOnePicture && due - kEarlyEnough <= now; ++steps, due += kFrame)
      app.Step();
    due = std::max(due, now);
    if (app.IsRunning()) Guard([&] { window.Draw(); });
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
  RunFrames(app, window);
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
