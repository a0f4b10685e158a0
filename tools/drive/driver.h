// Plays the real game the way a player does: the whole app, with no window, on a stepped clock, through touches. The
// journey tests use this class; gridlark-drive is a command line over it (see commands.h and docs/DRIVER.md). Whatever
// cannot be done throws, saying why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/time.h"
#include "engine/render/render_stats.h"
#include "platform/desktop/desktop.h"
#include "platform/temp_folder.h"
#include "tools/drive/game_view.h"

namespace lark::app {
class App;
}
namespace lark::backend {
class Service;
}
namespace lark::platform {
class Offscreen;
}

namespace lark::tools {

struct DriverOptions {
  std::filesystem::path dataDir = {};  // empty: a temporary folder
  std::uint64_t seed = 1;
  Vec2 size{540, 1170};
  // The stand-ins' and the backend's records behind `service` reports, and the sounds heard. Off, those reports have
  // nothing to tell.
  bool keepRecords = true;
};

class Driver {
 public:
  explicit Driver(DriverOptions options = {});
  ~Driver();

  // ---- The app's life ----

  // Starts an app run and steps its first frame.
  void Launch();
  void Quit();
  // No further code of the run, and nothing flushed.
  void Kill();
  void Pause();
  void Resume();
  bool IsRunning() const;

  // ---- The world around it ----

  // Only while the app is not running. Null deletes.
  void SetPref(std::string_view key, const Json& value);
  // The backend serves this value from now on.
  void SetConfig(const std::string& key, const std::string& value);
  // This text is loaded for that address, such as "MainLevels99/level5.txt".
  void SetContent(const std::string& address, const std::string& text);
  // Scripts a stand-in or the backend, and answers its report.
  Json Service(std::string_view name, const Json& keys = Json::object());
  backend::Service& Backend();
  // Before a launch: the player has accepted the consent screen already.
  void SkipConsent();
  platform::Desktop& Device() { return _desktop; }
  // The window's size in pixels, from now on.
  void Resize(Vec2 size);

  // ---- Time ----

  // While the app is paused or not running, only the wall clock moves.
  void Step(int frames = 1);
  void Wait(float seconds);
  void WaitUntil(const std::function<bool()>& condition, std::string_view what, float limitSeconds = 60);
  // Steps until the game has been at rest for a whole second.
  void Settle();
  // As Wait, but as a window left alone runs the game: the frames in which nothing is due only move the clocks.
  // Answers how many frames were stepped.
  int Sleep(float seconds);
  // The length of a frame, in game time and on the wall clock; longer ones stand for a slow device.
  float frameSeconds = kFrameSeconds;
  // Runs after every frame of the app, for a test that looks at each one as a window would.
  std::function<void()> afterEachFrame;

  // ---- The player's hands ----

  // "Owner/Name"; of several, the topmost. Throws when a touch would not reach it.
  void Tap(std::string_view button);
  void TapCell(glm::ivec2 cell);
  // Viewport points run from (0, 0) at the bottom left to (1, 1).
  void TapAt(Vec2 viewportPoint);
  void Drag(Vec2 from, Vec2 to, float seconds);
  void Type(const std::string& text);

  // ---- The player's eyes ----

  GameView State() const;
  bool CanTap(std::string_view button) const;
  // The screen points that Tap and TapCell would touch.
  Vec2 Locate(std::string_view button) const;
  Vec2 LocateCell(glm::ivec2 cell) const;
  bool IsOpen(std::string_view screen) const;
  // Whether a visible text contains this.
  bool Shows(std::string_view text) const;
  Json Prefs();
  // These three: since the last ask.
  Json TakeEvents();
  std::vector<std::string> TakeErrors();
  // The clips that started to sound, in order, music included.
  std::vector<std::string> TakeSounds();
  // The clips sounding now.
  std::vector<std::string> Sounding() const;
  RenderStats Shot(const std::filesystem::path& file);

 private:
  void RequireRunning() const;
  void RequireInFront() const;
  void TapScreen(Vec2 point);
  Vec2 ToScreen(Vec2 viewportPoint) const;

  DriverOptions _options;
  std::unique_ptr<platform::TempFolder> _tempFolder;
  platform::Desktop _desktop;
  std::unique_ptr<platform::Offscreen> _offscreen;
  std::unique_ptr<app::App> _app;
  std::uint64_t _launches = 0;
  std::shared_ptr<std::vector<std::string>> _sounds = std::make_shared<std::vector<std::string>>();
};

}  // namespace lark::tools
