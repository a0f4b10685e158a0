/*
 * Plays the app without a person: it launches it on a desktop platform, steps its frames, queues
 * touches and text, and reads back what is shown, sounded and logged. The desktop outlives the
 * app, so preferences, served content and the clock carry over from one launch to the next. Time
 * passes in Step, on which waiting, tapping and dragging are built; Sleep also skips frames in
 * which nothing is due. Calls that need a running app, or one in front, check for it first and
 * throw.
 */
#include "tools/drive/driver.h"

#include <fmt/ranges.h>

#include "app/app.h"
#include "app/backend_host.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/input/input.h"
#include "engine/input/viewport.h"
#include "engine/ui/text_field.h"
#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_content.h"
#include "platform/desktop/desktop_inspector.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/desktop/offscreen.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace lark::tools {
namespace {

// Settle wants one unbroken second of rest, and fails if something is still busy after sixty.
constexpr float kRestSeconds = 1;
constexpr float kSettleLimitSeconds = 60;

// Stands where the speakers would be, and notes each clip as it starts.
class Listener final : public AudioOutput {
 public:
  // The list is shared with the driver, so the names noted outlive the app and its audio output.
  explicit Listener(std::shared_ptr<std::vector<std::string>> sounds) : _sounds(std::move(sounds)) {}

  void Present(std::span<const AudioVoice> voices) override {
    std::vector<std::uint64_t> ids;
    for (const AudioVoice& voice : voices) {
      // A voice whose id was not in the previous call has just started. Comparing ids and not
      // clips means that a clip played twice at once is noted twice.
      if (std::ranges::find(_ids, voice.id) == _ids.end()) _sounds->push_back(voice.clip.Name());
      ids.push_back(voice.id);
    }
    _ids = std::move(ids);
  }
  void SetPaused(bool) override {}

 private:
  std::shared_ptr<std::vector<std::string>> _sounds;
  std::vector<std::uint64_t> _ids;
};

std::filesystem::path KeptClockPath(const platform::Desktop& desktop) {
  return desktop.GetFolders().state / "driver_clock.json";
}

}  // namespace

// Without a data folder the driver works in a temporary one. The desktop's initialiser reads
// _tempFolder, so _tempFolder has to be declared before _desktop.
Driver::Driver(DriverOptions options)
    : _options(std::move(options)),
      _tempFolder(_options.dataDir.empty() ? std::make_unique<platform::TempFolder>() : nullptr),
      _desktop({.dataDir = _tempFolder ? _tempFolder->Path() : _options.dataDir,
                .driven = true,
                .keepRecords = _options.keepRecords}) {
  app::BackendHost::Of(_desktop);
  // A missing file is read as empty text, which the parser, told not to throw, turns into a value
  // that is no object; the clock is then left alone.
  const Json keptClock = Json::parse(ReadFile(KeptClockPath(_desktop)).value_or(""), nullptr, false);
  if (keptClock.is_object()) Service("clock", keptClock);
}

// The next driver on this folder goes on from the next whole second, since a clock that went back would cost the player
// every timed item.
Driver::~Driver() {
  if (_tempFolder) return;
  // The clock service's report is stored as it comes and given back to the same service as its
  // keys by the constructor, so the report must stay readable as a command.
  Guard([&] { platform::ReplaceFile(KeptClockPath(_desktop), Service("clock", {{"advance_seconds", 1}}).dump()); });
}

// ---- The app's life ----

void Driver::Launch() {
  Require(!IsRunning(), "The app is already running");
  // Each launch has a seed of its own, or a reinstall would make up the same identifiers again.
  const std::uint64_t seed = _options.seed + (_launches++ << 32);
  // Handed over as beforeStartUp, so that the listener is in place for the sounds of the start-up
  // too.
  const auto listen = [this] {
    if (_options.keepRecords) SetAudioOutput(std::make_unique<Listener>(_sounds));
  };
  _app = std::make_unique<app::App>(
      _desktop, app::LaunchOptions{.seed = seed, .viewport = _options.size, .beforeStartUp = listen});
  Step();
}

void Driver::Quit() {
  RequireRunning();
  _app->Quit();
}

void Driver::Kill() {
  RequireRunning();
  // Destroys the app without calling its Quit, which is what sets this apart from Driver::Quit.
  _app.reset();
}

void Driver::Pause() {
  RequireRunning();
  _app->SetInBackground(true);
}

void Driver::Resume() {
  RequireRunning();
  _app->SetInBackground(false);
}

bool Driver::IsRunning() const { return _app && _app->IsRunning(); }
void Driver::RequireRunning() const { Require(IsRunning(), "The app is not running"); }

void Driver::RequireInFront() const {
  RequireRunning();
  Require(!Application::IsPaused(), "The app is in the background");
}

// ---- The world around it ----

void Driver::SetPref(std::string_view key, const Json& value) {
  Require(!IsRunning(), "Preferences are written while the app is not running");
  _desktop.Get<platform::DesktopPreferences>().SetJson(key, value);
}

void Driver::SetConfig(const std::string& key, const std::string& value) {
  app::BackendHost::Of(_desktop).ServeConfig(key, value);
}

void Driver::SetContent(const std::string& address, const std::string& text) {
  _desktop.Get<platform::DesktopContent>().texts[address] = text;
}

backend::Service& Driver::Backend() { return app::BackendHost::Of(_desktop).Service(); }

void Driver::SkipConsent() { SetPref("IsConsentShowed", 1); }

Json Driver::Service(std::string_view name, const Json& keys) {
  std::optional<Json> report = _desktop.RunServiceCommand(name, keys);
  Require(report, "There is no service {}", name);
  return std::move(*report);
}

void Driver::Resize(Vec2 size) {
  Require(size.x >= 1 && size.y >= 1, "A size is at least 1x1");
  // The size is kept even when no app runs, since the next launch and ToScreen both use it.
  _options.size = size;
  if (!IsRunning()) return;
  Viewport::SetSize(size);
  Step();
}

// ---- Time ----

void Driver::Step(int frames) {
  auto& clock = _desktop.Get<platform::DesktopClock>();
  // A frame moves the wall clock by a sixtieth of a second, however long it is.
  const double overrun = frameSeconds - kFrameSeconds;
  // The app may quit or go to the background in the middle of a step; the frames left over are
  // then not run.
  for (; frames > 0 && IsRunning() && !Application::IsPaused(); --frames) {
    // With frames of 1/30 s the overrun is 1/60 s, which together with the frame's own sixtieth
    // makes the full thirtieth.
    clock.Advance(TimeSpan::FromSeconds(overrun));
    _app->Step(frameSeconds);
    if (afterEachFrame) afterEachFrame();
  }
  // Time goes on without the app: 600 frames left at the usual length move the clock by 10 s.
  if (frames > 0) clock.Advance(TimeSpan::FromSeconds(frames / 60.0 + frames * overrun));
}

void Driver::Wait(float seconds) { Step(RoundToInt(seconds / frameSeconds)); }

void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what, float limitSeconds) {
  // The condition is tested before the first step, so one that already holds costs no frame.
  for (float waited = 0; !condition(); waited += frameSeconds) {
    if (waited > limitSeconds) Fail("Waited {} s for {} in {}", limitSeconds, what, State().ToJson().dump());
    Step();
  }
}

// Passes the time like Wait, but skips the frames in which nothing is due and returns how many
// were really stepped.
int Driver::Sleep(float seconds) {
  Require(frameSeconds == kFrameSeconds, "Only frames of the usual length are left unstepped");
  int stepped = 0;
  for (std::int64_t frames = RoundToInt(seconds / kFrameSeconds);
       frames > 0 && IsRunning() && !Application::IsPaused();) {
    // Stops one frame short of the next due one, which is then stepped: with 100 frames to go and
    // something due in 30, it skips 29, steps 1 and has 70 left.
    const std::int64_t idle = std::min(frames, _app->FramesUntilDue() - 1);
    _app->Skip(idle);
    frames -= idle;
    // Nothing falls due within the rest of the time, so there is no frame to step.
    if (frames == 0) break;
    Step();
    --frames;
    ++stepped;
  }
  return stepped;
}

void Driver::Settle() {
  RequireInFront();
  float atRest = 0;
  for (float waited = 0; atRest < kRestSeconds; waited += frameSeconds) {
    Step();
    if (!IsRunning()) return;
    const std::optional<std::string> busy = WhatIsBusy();
    if (busy && waited > kSettleLimitSeconds) Fail("Not at rest after {} s: {}", kSettleLimitSeconds, *busy);
    // Any busy frame starts the count again, so short pauses between two animations do not pass
    // for rest.
    atRest = busy ? 0 : atRest + frameSeconds;
  }
}

// ---- The player's hands ----

void Driver::Tap(std::string_view button) { TapScreen(Locate(button)); }

void Driver::TapCell(glm::ivec2 cell) { TapScreen(LocateCell(cell)); }

void Driver::TapAt(Vec2 viewportPoint) {
  RequireInFront();
  TapScreen(ToScreen(viewportPoint));
}

void Driver::TapScreen(Vec2 point) {
  // The press and the release go into separate frames. The press itself may end the app, so the
  // release is queued only if it still runs.
  for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
    if (IsRunning()) Input::Queue(Touch{phase, point});
    Step();
  }
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
  RequireInFront();
  const Vec2 start = ToScreen(from);
  const Vec2 end = ToScreen(to);
  // At least one move, so the division below has no zero even for a drag of 0 seconds.
  const int moves = std::max(1, RoundToInt(seconds / frameSeconds));
  for (int i = 0; i <= moves + 1 && IsRunning(); ++i) {
    const TouchPhase phase = i == 0 ? TouchPhase::Began : i <= moves ? TouchPhase::Moved : TouchPhase::Ended;
    // A drag of 0.1 s at 60 frames a second has 6 moves within 8 frames: the press at the start,
    // moves 1 to 6, and the release. For the release i / moves is 7 / 6, which the clamp brings
    // back to the end point.
    Input::Queue(Touch{phase, Lerp(start, end, Clamp01(static_cast<float>(i) / moves))});
    Step();
  }
}

void Driver::Type(const std::string& text) {
  RequireInFront();
  Require(TextField::Focused(), "No text field has the focus");
  Input::Queue(TypedText{text});
  Step();
}

Vec2 Driver::ToScreen(Vec2 viewportPoint) const {
  // A point that clamping changes lies outside the viewport. On a screen of 1000 by 800, (0.5,
  // 0.25) becomes (500, 200).
  Require(glm::clamp(viewportPoint, 0.0f, 1.0f) == viewportPoint, "Viewport points run from 0 to 1");
  return viewportPoint * _options.size;
}

// ---- The player's eyes ----

GameView Driver::State() const {
  RequireRunning();
  return ViewGame();
}

bool Driver::CanTap(std::string_view button) const {
  return IsRunning() && std::ranges::count(ViewButtons(), button, &ButtonView::name) > 0;
}

Vec2 Driver::Locate(std::string_view button) const {
  RequireInFront();
  const std::vector<ButtonView> buttons = ViewButtons();
  // Searches from the back, so of several buttons with one name the last listed is taken.
  const auto found =
      std::find_if(buttons.rbegin(), buttons.rend(), [&](const ButtonView& view) { return view.name == button; });
  if (found == buttons.rend()) Fail("A touch would not reach {}; it would reach {}", button, State().buttons);
  return found->screenPoint;
}

Vec2 Driver::LocateCell(glm::ivec2 cell) const {
  RequireInFront();
  return ScreenPointOfCell(cell);
}

bool Driver::IsOpen(std::string_view screen) const {
  return IsRunning() && std::ranges::count(ViewScreens(), screen) > 0;
}

bool Driver::Shows(std::string_view text) const {
  return IsRunning() && std::ranges::any_of(ViewTexts(), [&](const std::string& shown) {
           // A part of a text is enough: "Play" is found in "Play again".
           return shown.find(text) != std::string::npos;
         });
}

Json Driver::Prefs() { return _desktop.Get<platform::DesktopPreferences>().ToJson(); }
Json Driver::TakeEvents() { return _desktop.Get<platform::DesktopInspector>().TakeEvents(); }
std::vector<std::string> Driver::TakeErrors() { return _desktop.Get<platform::DesktopInspector>().TakeErrors(); }
// Empties the shared list in place, so a running listener goes on writing to the same one and each
// sound is handed out once.
std::vector<std::string> Driver::TakeSounds() { return std::exchange(*_sounds, {}); }

std::vector<std::string> Driver::Sounding() const {
  RequireRunning();
  std::vector<std::string> names;
  for (const AudioVoice& voice : AudioSource::Voices()) names.push_back(voice.clip.Name());
  return names;
}

RenderStats Driver::Shot(const std::filesystem::path& file) {
  RequireRunning();
  // Made at the first picture and kept for later ones, so a run without pictures never sets it up.
  if (!_offscreen) _offscreen = std::make_unique<platform::Offscreen>();
  return _offscreen->Shot(file);
}

}  // namespace lark::tools
