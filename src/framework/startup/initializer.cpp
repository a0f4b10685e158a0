/*
 * Starts the registered items in an order set by their waits, and reports when the holding items,
 * and then all items, are over. Initialize prunes the waits and makes the first pass; from then on
 * a completion starts whatever it has freed, through Complete and StartReadyItems. The static
 * methods share one State. Add items and register callbacks before Initialize, since items may
 * complete before it returns.
 */
#include "framework/startup/initializer.h"

#include <algorithm>
#include <deque>
#include <map>

#include <fmt/ranges.h>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/core/formats.h"
#include "engine/core/time.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/attribution_helper.h"
#include "framework/logging/log.h"
#include "platform/clock.h"

namespace lark::inline framework {
namespace {

using enum InitializationMode;
using enum InitializationStatus;

struct Entry : InitializableItem {
  InitializationStatus status = NotStarted;
  DateTime startTime;

  bool Holds() const { return mode == HoldLoadingScreen; }
};

struct State {
  std::deque<Entry> entries;  // in registration order
  std::map<InitializableType, Event<>> onTypeComplete;
  Event<float> onProgress;
  Action onHoldersComplete;
  Action onAllComplete;
  bool isHolding = false;
  bool isRunning = false;
  DateTime initTime;
  float realInitTime = 0;
  Parameters durations;  // in completion order
};

Entry* Find(InitializableType type) {
  auto& entries = RunState<State>().entries;
  const auto found = std::ranges::find(entries, type, &Entry::selfType);
  return found == entries.end() ? nullptr : &*found;
}

void ReportProgress() {
  const State& state = RunState<State>();
  // An item in progress already counts as started. With four holding items of which one has not
  // started, the result is 1 - 1/4 = 0.75; with none holding it is 1, which also avoids a division
  // by zero.
  const auto holders = std::ranges::count_if(state.entries, &Entry::Holds);
  const auto waiting =
      std::ranges::count_if(state.entries, [](auto& e) { return e.Holds() && e.status == NotStarted; });
  state.onProgress.RaiseGuarded(holders == 0 ? 1 : 1 - static_cast<float>(waiting) / static_cast<float>(holders));
}

void SendPhaseEnd(InitializationMode mode) {
  const State& state = RunState<State>();
  const float realDuration = static_cast<float>(Time::UnscaledNow()) - state.realInitTime;
  AnalyticsManager::SendEvent("initialization_completed", {{"duration", platform::Clock().LocalNow() - state.initTime},
                                                           {"realInitTime", FormatNumber(state.realInitTime)},
                                                           {"realDuration", FormatNumber(realDuration)},
                                                           {"nativeStartupTime", "-1"},
                                                           {"nativeTimeSinceLaunch", "-1"},
                                                           {"mode", mode}});
}

// An empty set counts as done, so a run without holding items ends its first phase at once. Before
// Initialize both flags are false and nothing is sent.
void EndFinishedPhases() {
  State& state = RunState<State>();
  const auto isDone = [](const Entry& entry) { return entry.status == Completed; };
  if (state.isHolding && std::ranges::all_of(state.entries, [&](auto& e) { return !e.Holds() || isDone(e); })) {
    // Cleared before the callbacks, so that a completion which comes in through them cannot end
    // the phase a second time.
    state.isHolding = false;
    Guard([] { SendPhaseEnd(HoldLoadingScreen); });
    Guard([&] { Call(state.onHoldersComplete); });
  }
  if (state.isRunning && std::ranges::all_of(state.entries, isDone)) {
    state.isRunning = false;
    Guard([] { SendPhaseEnd(UnHoldLoadingScreen); });
    Guard([&] { AnalyticsManager::SendEvent("initialization_durations", state.durations); });
    Guard([&] { Call(state.onAllComplete); });
  }
}

void StartReadyItems();

// Marks the item done, tells its listeners, then frees the items that waited for it and starts
// them. The exchange makes a second call a no-op, which the fallback for a throwing start in
// StartReadyItems relies on.
void Complete(Entry& entry) {
  if (std::exchange(entry.status, Completed) == Completed) return;
  State& state = RunState<State>();
  state.onTypeComplete[entry.selfType].RaiseGuarded();
  if (entry.Holds()) ReportProgress();
  EndFinishedPhases();

  const double seconds = (platform::Clock().LocalNow() - entry.startTime).TotalSeconds();
  state.durations.Set(EnumName(entry.selfType), EnumName(entry.mode) + ":" + FormatFixed(seconds, 1));
  for (Entry& other : state.entries) std::erase(other.awaitedTypes, entry.selfType);
  StartReadyItems();
}

// Re-entered by items that complete inside their start.
void StartReadyItems() {
  auto& entries = RunState<State>().entries;
  // The index and the fresh size allow an item to be added while another starts: push_back on a
  // deque invalidates iterators but not references to its elements, so the entry held by a pending
  // done stays valid.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    if (entry.status != NotStarted || !entry.awaitedTypes.empty()) continue;
    // Set before the start, so that a nested pass skips this item. If A completes inside its start
    // and B waits for A, the nested pass starts B, and the outer loop then finds it no longer
    // NotStarted.
    entry.status = InProgress;
    entry.startTime = platform::Clock().LocalNow();
    const Action done = Owner::App().Get()->Bind([&entry] { Complete(entry); });
    if (!Guard([&] { entry.initialize(done); })) done();
  }
}

}  // namespace

// A type can have one item; a second is refused. Waits for types without an item are dropped once,
// in Initialize, so items belong here before the run.
void Initializer::AddToInitializables(InitializableItem item) {
  Require(!Find(item.selfType), "{} has two initializer items", EnumName(item.selfType));
  std::erase(item.awaitedTypes, InitializableType::None);
  RunState<State>().entries.push_back({std::move(item)});
}

void Initializer::RegisterHolderInitializationComplete(Action callback) {
  RunState<State>().onHoldersComplete = std::move(callback);
}

Event<float>& Initializer::OnInitializerProgress() { return RunState<State>().onProgress; }

void Initializer::Initialize(Action onAllComplete) {
  State& state = RunState<State>();
  state.onAllComplete = std::move(onAllComplete);
  state.initTime = platform::Clock().LocalNow();
  state.realInitTime = static_cast<float>(Time::UnscaledNow());
  // The flags must be up before the first pass, because items that complete at once end the phases
  // from within it.
  state.isHolding = state.isRunning = true;
  ReportProgress();

  for (Entry& entry : state.entries) std::erase_if(entry.awaitedTypes, [](auto type) { return !Find(type); });
  StartReadyItems();
  EndFinishedPhases();  // for a phase that has no item to end it
}

bool Initializer::IsInitCompleted(InitializableType type) { return GetInitializationStatus(type) == Completed; }

InitializationStatus Initializer::GetInitializationStatus(InitializableType type) {
  const Entry* entry = Find(type);
  return entry ? entry->status : NotStarted;
}

void Initializer::RegisterInitializationCompleteCallback(InitializableType type, Action callback) {
  RunState<State>().onTypeComplete[type].Subscribe(Owner::App(), std::move(callback));
}

InitializationMode Initializer::GetInitializationModeForType(InitializableType type) {
  const Entry* entry = Find(type);
  Require(entry, "{} has no initializer item", EnumName(type));
  return entry->mode;
}

InitializationMode Initializer::GetInitializationModeForDynamics() {
  return AttributionHelper::IsValueSet() ? HoldLoadingScreen : UnHoldLoadingScreen;
}

// A holding item that waits for a background one would keep the loading screen waiting for that
// one too. The waits shrink as items complete, so the full chain is visible only before the run.
void Initializer::AssignNonWaitedInitializables() {
  const auto isBackground = [](InitializableType type) { return Find(type) && !Find(type)->Holds(); };
  for (Entry& entry : RunState<State>().entries) {
    if (std::ranges::any_of(GetAllAwaitedTypes(entry.selfType), isBackground)) entry.mode = UnHoldLoadingScreen;
  }
}

// Direct waits come first, then those behind them, with repeats: if A waits for B and C, which
// both wait for D, the result for A is B, C, D, D. The waits must form no cycle, or the recursion
// would not end.
std::vector<InitializableType> Initializer::GetAllAwaitedTypes(InitializableType type) {
  const Entry* entry = Find(type);
  if (!entry) return {};
  std::vector<InitializableType> all = entry->awaitedTypes;
  for (const InitializableType awaited : entry->awaitedTypes) {
    std::ranges::copy(GetAllAwaitedTypes(awaited), std::back_inserter(all));
  }
  return all;
}

void Initializer::DebugInitTree() {
  std::string text;
  for (const Entry& entry : RunState<State>().entries) {
    std::vector<std::string> awaited;
    for (const InitializableType type : GetAllAwaitedTypes(entry.selfType)) {
      if (std::ranges::count(awaited, EnumName(type)) == 0) awaited.push_back(EnumName(type));
    }
    text += fmt::format("Initializable: {} \nAwaited Types: {} \nMode: {} \n{:-<36} \n", EnumName(entry.selfType),
                        fmt::join(awaited, ","), EnumName(entry.mode), "");
  }
  Log::Info("{}", text.empty() ? "No Initializables found" : text);
}

void Initializer::DebugInitializerStatuses() {
  std::string text;
  for (const Entry& entry : RunState<State>().entries) {
    text += fmt::format("{}: {} : {}\n", EnumName(entry.selfType), EnumName(entry.status), EnumName(entry.mode));
  }
  Log::Info("{}", text);
}

}  // namespace lark::inline framework
