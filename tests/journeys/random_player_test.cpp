// A seeded player of changing moods plays the game as it ships, while the network, the ads, the store, the clock and
// the app's own life go wrong around them. After every action the log holds no error but those of an injected failure,
// no count is negative and no level is lost. Every so often there must be a way on: see ExpectAWayOn.
//
// GRIDLARK_LONG=1 makes it 100,000 actions. Each seed is a test of its own, so the run can be sharded, and
// GRIDLARK_FIRST_SEED=N starts the seeds at N for a run that tries new ones. A failure or a crash prints the seed and
// the last actions.
#include <unistd.h>

#include <csignal>
#include <deque>
#include <regex>
#include <set>

#include <fmt/ranges.h>

#include "engine/core/application.h"
#include "engine/core/enum_names.h"
#include "engine/input/input.h"
#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_field.h"
#include "framework/inventory/inventory_data.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/widgets.h"
#include "support/journey_test.h"
#include "support/sensible_player.h"

namespace lark {
namespace {

bool IsLong() { return std::getenv("GRIDLARK_LONG") != nullptr; }
int Seeds() { return IsLong() ? 100 : 4; }
int ActionsPerSeed() { return IsLong() ? 1000 : 150; }
int FirstSeed() {
  const char* first = std::getenv("GRIDLARK_FIRST_SEED");
  return first ? std::max(1, std::atoi(first)) : 1;
}

constexpr float kWayOnSeconds = 90;
constexpr int kWayOnMoves = 2;
constexpr int kMostRefillWaits = 2;  // One for a life, one for energy.

// Each is just short of something new. Every other seed starts anywhere.
constexpr int kFirstLevels[] = {1, 16, 4, 8, 11, 19, 22, 48, 57, 114, 126, 499};
constexpr int kLastFirstLevel = 520;
constexpr Vec2 kSizes[] = {{540, 1170}, {540, 960}, {768, 1024}};
constexpr const char* kEndpoints[] = {"location",    "event", "login",         "create_user",
                                      "config",      "logs",  "get_inventory", "set_inventory",
                                      "portability", "rtbf",  "upload",        "content"};

constexpr std::string_view kCountedEvents[] = {"in_app_purchase", "ad_impression"};

// What a failing network or backend may put in the log.
const std::regex kNetworkError(
    "Request error|No internet connection|Failed to get user data|\\[InventorySync\\]|\\[RemoteContentSystem\\]|"
    "Event failed permanently|FeedbackPopup - (Log submit|Storage upload)");
constexpr std::string_view kStoreError = "The test store cannot sell";

std::vector<Ref<TextField>> ActiveFields() {
  std::vector<Ref<TextField>> fields;
  for (TextField* field : Scene::Root().FindAllInChildren<TextField>()) {
    if (field->IsActiveAndEnabled()) fields.emplace_back(field);
  }
  return fields;
}

// The last actions. They are also printed when the process dies.
class Diary {
 public:
  explicit Diary(int seed) : _seed(seed) {
    current = this;
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGTRAP}) {
      const struct sigaction onDeath = {{&OnDeath}};
      sigaction(signal, &onDeath, &_handlers[signal]);
    }
  }
  ~Diary() { RestoreHandlers(); }

  void Note(std::string line) {
    if (!_lines.empty() && _lines.back() == line) return;
    if (_lines.size() == kLines) _lines.pop_front();
    _lines.push_back(std::move(line));
  }
  std::string Text() const { return fmt::format("Seed {}, last actions:\n  {}\n", _seed, fmt::join(_lines, "\n  ")); }

 private:
  static constexpr std::size_t kLines = 60;
  static inline Diary* current = nullptr;

  // On return the fault happens again, for the handler that was there before.
  static void OnDeath(int) {
    current->RestoreHandlers();
    fmt::print(stderr, "{}", current->Text());
  }
  void RestoreHandlers() {
    for (const auto& [signal, handler] : _handlers) sigaction(signal, &handler, nullptr);
  }

  int _seed;
  std::deque<std::string> _lines;
  std::map<int, struct sigaction> _handlers;
};

class RandomPlayerTest : public testing::WithParamInterface<int>, public test::JourneyTest {
 protected:
  RandomPlayerTest() : JourneyTest({.seed = static_cast<std::uint64_t>(GetParam())}) {}

  void Install() {
    const int seed = GetParam();
    const int level = seed % 2 ? kFirstLevels[seed / 2 % std::size(kFirstLevels)] : _rng.Range(1, kLastFirstLevel);
    if (level > 1) SetPref("MainLevelIndex", level);
    // Without a version the save counts as an old one, whose owner skips the first two tournaments.
    if (level > 1 && _rng.Chance(0.7f)) SetPref("KivoVersion", 309);
    if (_rng.Chance(0.4f)) SetPref(InventoryKeynameHelper::GetKey(InventoryItemType::Currency1), 20000);
    // A ticket's reward comes late, as an ad's does, but the game takes taps in between.
    if (_rng.Chance(0.3f)) SetPref(InventoryKeynameHelper::GetKey(InventoryItemType::SkipAdTicket), 100);
    Script("backend", {{"show_user_centrics", _rng.Chance(0.2f)}, {"show_do_not_sell", _rng.Chance(0.3f)}});
    _figures["first_level"] = level;
    Launch();
  }

  void Play(int actions) {
    while (_figures["actions"] < actions) {
      const int mood = _rng.Range(0, kMoods);
      for (int left = std::min(_rng.Range(5, 50), actions - _figures["actions"]); left > 0; --left) {
        const Action& action = PickAction(mood);
        ++_figures["actions"];
        ++_figures[action.name];
        (this->*action.perform)();
        Inspect();
      }
      if (_rng.Chance(0.25f) || tools::ViewButtons().empty()) ExpectAWayOn();
    }
    ExpectAWayOn();
  }

  void PrintFigures() const {
    fmt::print("Random player {}: {}\n  saw {}\n", GetParam(), Json(_figures).dump(), fmt::join(_seen, " "));
  }

  Diary diary{GetParam()};

 private:
  // ---- What must hold ----

  // With the failures healed and without a relaunch, a sensible player who pays for nothing soon makes moves in a
  // level. The game then comes to rest with its time running, and where the board is open so are the buttons.
  void ExpectAWayOn() {
    ++_figures["ways_on"];
    Heal();
    diary.Note("looking for a way on");
    _sensible.movesMade = _sensible.refillWaits = 0;
    const double start = Time::UnscaledNow();
    while (_sensible.movesMade < kWayOnMoves) {
      if (IsErased()) return Relaunch();
      Require(Time::UnscaledNow() - start < kWayOnSeconds, "No way on after {} s", kWayOnSeconds);
      Require(_sensible.refillWaits <= kMostRefillWaits, "Waiting brings no refill");
      PlaySensibly();
      Inspect();
    }
    _figures["longest_way_on_seconds"] = std::max<int>(_figures["longest_way_on_seconds"], Time::UnscaledNow() - start);
    Settle();
    Inspect();
    Require(Time::Scale() == 1, "Time stands still");
    // A booster's card or an introduction may lie over the settings button.
    const bool takesButtons = CanTap("Hud/Settings") || CanTap("Hud/Close") || CanTap("Hud/Continue");
    Require(takesButtons || !test::SensiblePlayer::IsBoardOpen(), "The buttons are blocked");
  }

  void Inspect() {
    for (const std::string& error : TakeErrors()) {
      const bool isOfTheNetwork = _hasNetworkFailed && std::regex_search(error, kNetworkError);
      Require(isOfTheNetwork || error.find(kStoreError) != error.npos, "In the log: {}", error);
      ++_figures["injected_errors"];
    }
    for (const Json& event : TakeEvents()) {
      if (const std::string name = event.at("name"); std::ranges::count(kCountedEvents, name)) ++_figures[name];
    }
    _seen.insert(Scene::Name());
    for (const std::string& screen : tools::ViewScreens()) _seen.insert(screen);
    _wasWiped |= IsErased();
    NoteErasures(Service("backend"));
    InspectCounts();
  }

  void InspectCounts() {
    static const std::regex kNegative("(^|[ :x+])-[0-9]");
    for (const std::string& text : tools::ViewTexts()) {
      const bool isCost = text == "-1" || text == "-2";  // Of a level in energy, of a penalty in moves.
      Require(isCost || text.find('-') == text.npos || !std::regex_search(text, kNegative), "It shows \"{}\"", text);
    }
    if (Scene::Name() != "Menu" && Scene::Name() != "Game") return;
    const int level = LevelHelper::GetLevelIndex();
    Require(level >= _level || _wasWiped, "Level {} has become level {}", _level, level);
    if (level == std::exchange(_level, level) + 1) ++_figures["levels_passed"];
    for (const InventoryItemType item : EnumValues<InventoryItemType>()) {
      for (const bool isVisible : {false, true}) {
        const int count = InventoryHelper::GetInventoryItem(item, isVisible);
        Require(count >= 0, "The {} count of {} is {}", isVisible ? "visible" : "stored", EnumName(item), count);
      }
    }
  }

  // The player has had their data deleted, and the game asks to be closed.
  static bool IsErased() { return Scene::Persistent().FindChild("OptOutForceQuit"); }

  // An erasure may be done when its answer comes too late for the game, which then starts anew at its next launch.
  void NoteErasures(const Json& backendReport) {
    for (const Json& request : backendReport.at("requests")) {
      const std::string path = request.at("path");
      _wasWiped |= path.find("/privacy/rtbf") != path.npos && request.at("status") < 300;
    }
  }

  // ---- The choice of an action ----

  static constexpr int kMoods = 5;
  static constexpr float kHabitShare = 0.1f;

  struct Action {
    const char* name;
    void (RandomPlayerTest::*perform)();
    std::array<int, kMoods> weights;  // When keen, steady, careless, curious and frantic.
  };

  const Action& PickAction(int mood) {
    using Self = RandomPlayerTest;
    static constexpr Action kActions[] = {
        {"sensible", &Self::PlaySensibly, {300, 120, 5, 10, 20}},
        {"careless", &Self::PlayCarelessly, {0, 3, 120, 0, 20}},
        {"button", &Self::TapAnyButton, {3, 15, 25, 120, 30}},
        {"anywhere", &Self::TapAnywhere, {0, 3, 3, 8, 20}},
        {"flurry", &Self::TapInAFlurry, {3, 10, 10, 15, 70}},
        {"drag", &Self::DragAnywhere, {0, 2, 2, 12, 8}},
        {"keys", &Self::UseTheKeyboard, {0, 1, 1, 8, 3}},
        {"small_print", &Self::ReadTheSmallPrint, {0, 1, 0, 6, 1}},
        {"wait", &Self::WaitAWhile, {3, 8, 15, 15, 8}},
        {"pause", &Self::PutAway, {1, 3, 3, 3, 8}},
        {"clock", &Self::JumpTheClock, {2, 3, 2, 3, 4}},
        {"relaunch", &Self::Relaunch, {0, 1, 1, 1, 2}},
        {"failure", &Self::BreakSomething, {1, 3, 3, 5, 6}},
        {"pending", &Self::LeaveOrAnswerPurchasesPending, {1, 1, 1, 2, 1}},
        {"heal", &Self::Heal, {6, 3, 2, 2, 2}},
        {"device", &Self::UpsetTheDevice, {1, 1, 1, 2, 3}},
    };
    // Each seed overdoes one kind of action, which takes it where an even mix seldom goes.
    const Action& habit = kActions[GetParam() % std::size(kActions)];
    if (_rng.Chance(kHabitShare)) return habit;
    int total = 0;
    for (const Action& action : kActions) total += action.weights[mood];
    int roll = _rng.Range(0, total);
    return *std::ranges::find_if(kActions, [&](const Action& action) { return (roll -= action.weights[mood]) < 0; });
  }

  // ---- The hands ----

  void PlaySensibly() { diary.Note(_sensible.Act()); }
  void PlayCarelessly() { diary.Note(_sensible.ActCarelessly()); }

  // Often the least worn one, which leads into the corners of the game.
  void TapAnyButton() {
    std::vector<tools::ButtonView> buttons = tools::ViewButtons();
    if (buttons.empty()) return WaitAWhile();
    _rng.Shuffle(buttons);
    if (_rng.Chance(0.7f)) std::ranges::stable_sort(buttons, {}, [&](const auto& each) { return _wear[each.name]; });
    const std::string& name = buttons.front().name;
    ++_wear[name];
    diary.Note("tap " + name);
    Tap(name);
    Step(_rng.Range(0, 40));
  }

  // The privacy screens lie too deep for chance alone.
  void ReadTheSmallPrint() {
    constexpr const char* kTopics[] = {"PrivacySettingsScreen/Portability", "PrivacySettingsScreen/Erasure",
                                       "PrivacySettingsScreen/DoNotSell"};
    for (const char* button : {"Menu/Profile", "ProfileScreen/Privacy", _rng.Pick(kTopics)}) TapIfThere(button);
    if (!ActiveFields().empty()) {
      UseTheKeyboard();
      TapIfThere("PortabilityScreen/Accept");
    }
    while (Scene::FindActive<LinkOpener>() && _rng.Chance(0.9f)) TapOn(Scene::FindActive<LinkOpener>()->GetNode());
  }

  void TapIfThere(const std::string& button) {
    if (!CanTap(button)) return;
    diary.Note("tap " + button);
    Tap(button);
    Wait(0.5f);
  }

  void TapAnywhere() { TapPoint(AnyPoint()); }

  void TapOn(const Node& widget) {
    const Bounds area = widget.Get<RectTransform>().WorldBounds();
    TapPoint(glm::clamp(Canvas::WorldToScreen(area.At(AnyPoint())) / Viewport::Size(), 0.f, 1.f));
  }

  void TapPoint(Vec2 point) {
    diary.Note(fmt::format("tap at {:.3f},{:.3f}", point.x, point.y));
    TapAt(point);
  }

  // Taps where buttons and vehicles were as it began, whatever has become of them; at times several in one frame.
  void TapInAFlurry() {
    std::vector<tools::ButtonView> targets = tools::ViewButtons();
    if (const auto level = tools::ViewLevel(); level && (targets.empty() || _rng.Chance(0.5f))) {
      for (const auto& [id, type, cell] : level->vehicles) {
        targets.push_back({fmt::format("{} {},{}", type, cell.x, cell.y), LocateCell(cell)});
      }
    }
    if (targets.empty()) return TapAnywhere();
    const tools::ButtonView* target = &_rng.Pick(targets);
    for (int taps = _rng.Range(2, 6); taps > 0; --taps) {
      const int held = _rng.Chance(0.1f) ? _rng.Range(2, 90) : _rng.Range(0, 2);
      const int after = _rng.Chance(0.6f) ? _rng.Range(0, 3) : _rng.Range(3, 30);
      diary.Note(fmt::format("hastily {}, held {} frames, then {}", target->name, held, after));
      Input::Queue(Touch{TouchPhase::Began, target->screenPoint});
      Step(held);
      Input::Queue(Touch{_rng.Chance(0.05f) ? TouchPhase::Canceled : TouchPhase::Ended, target->screenPoint});
      Step(after);
      if (_rng.Chance(0.5f)) target = &_rng.Pick(targets);
    }
    Step();
  }

  void DragAnywhere() {
    const Vec2 from = AnyPoint(), to = AnyPoint();
    diary.Note(fmt::format("drag {:.3f},{:.3f} to {:.3f},{:.3f}", from.x, from.y, to.x, to.y));
    Drag(from, to, _rng.Range(0.0f, 0.5f));
  }

  // Types into a field, looking for one first. What a screen asks to have typed is the last line of a text.
  void UseTheKeyboard() {
    for (const Ref<TextField>& field : ActiveFields()) {
      if (field && !TextField::Focused()) TapOn(field->GetNode());
    }
    if (TextField::Focused()) {
      std::string text = _rng.Chance(0.5f) ? "Ada" : "<b>{0}%s \"Zoë\" 車";
      for (const std::string& shown : tools::ViewTexts()) {
        if (const auto at = shown.find("type\n"); at != shown.npos) text = shown.substr(shown.find('\n', at) + 1);
      }
      diary.Note("type " + text);
      return Type(text);
    }
    const std::vector<Key> keys = EnumValues<Key>();
    const Key key = _rng.Pick(keys);
    diary.Note("turn the wheel and press " + EnumName(key));
    Input::Queue(Wheel{AnyPoint() * Viewport::Size(), _rng.Range(-20.0f, 20.0f)});
    Input::Queue(key);
    Step();
  }

  Vec2 AnyPoint() { return {_rng.Value(), _rng.Value()}; }

  // ---- Time and the app's life ----

  void WaitAWhile() {
    const float seconds = _rng.Range(0.0f, _rng.Chance(0.1f) ? 12.0f : 2.0f);
    diary.Note(fmt::format("wait {:.2f} s", seconds));
    Wait(seconds);
  }

  void PutAway() {
    diary.Note("pause");
    Pause();
    if (_rng.Chance(0.6f)) JumpTheClock();
    if (_rng.Chance(0.15f)) return Relaunch();
    diary.Note("resume");
    Resume();
  }

  void JumpTheClock() {
    _sensible.NoteTheTime();
    constexpr int kSpans[] = {60, 3600, 3600, 86400, 3 * 86400, 10 * 86400, 400 * 86400};
    Json keys = {{"advance_seconds", _rng.Range(1, _rng.Pick(kSpans)) * (_rng.Chance(0.3f) ? -1 : 1)}};
    if (_rng.Chance(0.1f)) keys["zone_minutes"] = _rng.Range(-24, 29) * 30;
    Script("clock", keys);
  }

  void Relaunch() {
    const bool isKill = _rng.Chance(0.6f);
    diary.Note(isKill ? "kill" : "quit");
    ++_figures[isKill ? "kills" : "quits"];
    isKill ? Kill() : Quit();
    if (_rng.Chance(0.4f)) JumpTheClock();
    while (_rng.Chance(0.4f)) RunLow();
    if (_rng.Chance(0.02f)) {
      _wasWiped = true;
      Script("folders", {{"reinstall", true}});
    }
    diary.Note("launch");
    Launch();
    Wait(_rng.Range(0.0f, 4.0f));
  }

  // Stands for the hours of play that it takes.
  void RunLow() {
    using enum InventoryItemType;
    constexpr InventoryItemType kItems[] = {Energy, Energy, Life, Currency1, SkipAdTicket, Booster1, Booster2};
    const std::string key = InventoryKeynameHelper::GetKey(_rng.Pick(kItems));
    diary.Note("run low on " + key);
    SetPref(key, _rng.Range(0, 2));
  }

  // ---- The world ----

  void Script(const char* service, const Json& keys) {
    diary.Note(fmt::format("{} {}", service, keys.dump()));
    const Json report = Service(service, keys);
    if (service == std::string_view("backend")) NoteErasures(report);
  }

  void BreakSomething() {
    constexpr int kStatuses[] = {400, 401, 404, 429, 500, 503};
    constexpr const char* kOutcomes[] = {"buy", "fail", "error"};
    const std::pair<const char*, Json> failures[] = {
        {"network", {{"offline", true}}},
        {"network", {{"delays", {{"/", _rng.Range(1, 40)}}}}},
        {"backend", {{"down", true}}},
        {"backend", {{"endpoint", _rng.Pick(kEndpoints)}, {"status", _rng.Pick(kStatuses)}}},
        {"backend", {{"endpoint", _rng.Pick(kEndpoints)}, {"drop", true}}},
        {"ads", {{"no_fill", {"all"}}}},
        {"ads", {{"display_fails", true}}},
        {"ads", {{"silent", true}}},
        {"billing", {{"outcome", _rng.Pick(kOutcomes)}}},
        {"billing", {{"start", _rng.Chance(0.5f) ? "fail" : "silent"}}},
        {"billing", {{"loses_confirmations", true}}},
    };
    const auto& [service, keys] = _rng.Pick(failures);
    if (service == std::string_view("network") || service == std::string_view("backend")) _hasNetworkFailed = true;
    Script(service, keys);
  }

  void LeaveOrAnswerPurchasesPending() {
    if (Service("billing").at("pending").empty()) return Script("billing", {{"outcome", "defer"}});
    Script("billing", {{"approve_pending", _rng.Chance(0.7f)}});
  }

  void Heal() {
    diary.Note("heal");
    frameSeconds = kFrameSeconds;
    Service("network", {{"offline", false}, {"delays", Json::object()}});
    for (const char* endpoint : kEndpoints) NoteErasures(Service("backend", {{"down", false}, {"endpoint", endpoint}}));
    Service("ads", {{"no_fill", Json::array()}, {"display_fails", false}, {"silent", false}});
    Service("billing", {{"outcome", "ask"}, {"start", "ready"}, {"loses_confirmations", false}});
  }

  void UpsetTheDevice() {
    if (_rng.Chance(0.2f)) return Script("device", {{"low_memory", true}});
    const Vec2 size = _rng.Pick(kSizes);
    frameSeconds = _rng.Chance(0.5f) ? kFrameSeconds : _rng.Range(kFrameSeconds, 0.25f);
    diary.Note(fmt::format("resize to {}x{}, frames of {:.3f} s", size.x, size.y, frameSeconds));
    Resize(size);
  }

  Rng _rng{static_cast<std::uint64_t>(GetParam())};
  test::SensiblePlayer _sensible{*this, _rng};
  bool _hasNetworkFailed = false;
  bool _wasWiped = false;  // By a reinstall or an erasure.
  int _level = -1;
  std::map<std::string, int> _wear;
  std::map<std::string, int> _figures;
  std::set<std::string> _seen;
};

TEST_P(RandomPlayerTest, MeetsNoErrorAndAlwaysHasAWayOn) {
  try {
    Install();
    Play(ActionsPerSeed());
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what() << "\n" << diary.Text() << (IsRunning() ? State().ToJson().dump() : "");
    Snapshot(fmt::format("random_player_{}", GetParam()));
  }
  PrintFigures();
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomPlayerTest, testing::Range(FirstSeed(), FirstSeed() + Seeds()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace lark
