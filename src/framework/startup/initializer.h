#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"

namespace lark::inline framework {

// The numbers are fixed and the names are sent in analytics. Not every type has an item.
enum class InitializableType {
  None = 0,
  AnalyticsCore = 1,
  Firebase = 2,
  GameAnalytics = 3,
  FirebaseRemoteConfig = 4,
  InAppAdvertisement = 5,
  InAppPurchasing = 6,
  Retention = 7,
  PlaytimeCounter = 8,
  VersionHelper = 9,
  LocalNotification = 10,
  InGameAppKillChecker = 11,
  Attribution = 12,
  AdManagerExternalNetworksAdapter = 13,
  eCPMManager = 14,
  MemoryTracker = 15,
  LifeSystem = 16,
  FpsCountHelper = 17,
  LoginHelper = 18,
  ProgressHelper = 19,
  ServerAnalytics = 20,
  RemoteContent = 21,
};

enum class InitializationMode { HoldLoadingScreen = 0, UnHoldLoadingScreen = 1 };

enum class InitializationStatus { NotStarted = 0, InProgress = 1, Completed = 2 };

// A module's start-up work.
struct InitializableItem {
  InitializableType selfType = InitializableType::None;
  InitializationMode mode = InitializationMode::HoldLoadingScreen;
  // What must complete first. A type that has no item is not waited for.
  std::vector<InitializableType> awaitedTypes;
  // Starts the work, and calls `done` when it is over: at once or later. Only the first call counts.
  std::function<void(Action done)> initialize;
};

// Starts the modules in dependency order behind the loading screen. Modules add their items from their start-up hooks;
// the loading scene starts the run, once, and moves on when every item that holds the loading screen has completed.
// The others go on in the background. There is no time-out: an item that waits for the outside bounds its own wait.
// An item whose start throws is reported and counts as completed, so that it cannot keep the player out of the game.
class Initializer {
 public:
  using Done = Action;

  static void AddToInitializables(InitializableItem item);

  // For the loading scene. Progress is the share of the holding items that have started.
  static void RegisterHolderInitializationComplete(Action callback);
  static Event<float>& OnInitializerProgress();
  static void Initialize(Action onAllComplete = {});

  static bool IsInitCompleted(InitializableType type);
  static InitializationStatus GetInitializationStatus(InitializableType type);
  static void RegisterInitializationCompleteCallback(InitializableType type, Action callback);

  static InitializationMode GetInitializationModeForType(InitializableType type);
  // Holding once the install's attribution is known, background until then.
  static InitializationMode GetInitializationModeForDynamics();
  // Sends to the background every item that waits, however indirectly, for a background item. The run does not call it.
  static void AssignNonWaitedInitializables();
  // What the type still waits for, directly and through other items.
  static std::vector<InitializableType> GetAllAwaitedTypes(InitializableType type);

  static void DebugInitTree();
  static void DebugInitializerStatuses();
};

}  // namespace lark::inline framework
