#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "framework/analytics/parameters.h"

namespace lark::inline framework {

// The numbers are fixed.
enum class GameEventType {
  LevelStart = 0,
  LevelSuccess = 1,
  LevelFail = 2,
  LevelStageStart = 3,
  LevelStageSuccess = 4,
  LevelStageFail = 5,
  MoveCountUpdate = 6,
  LevelSuccessFlowComplete = 7,
  EndGameOfferUsed = 8,
  EndGameOfferRejected = 9,
  LevelSkip = 10,
  LevelRetry = 11,
  ReturnHome = 12,
  Quit = 13,
  OnFirstMove = 14,
  MoveSuccess = 15,
  OnUnpredictedMoveFail = 16,
  OnMoveMade = 17,
  OnSurvivorStageSuccess = 18,
  OnSurvivorTimeEnd = 19,
};

// Empty for a type that has no analytics event.
std::string_view ToAnalyticsName(GameEventType type);

using AnalyticsKeyList = std::vector<std::string>;

// What one module does at an event. Any of the three may be left out.
struct GameEventParameters {
  std::function<void(Parameters&)> gather;      // adds values, before anyone reacts
  std::function<void(Parameters&)> distribute;  // reacts to the complete set
  AnalyticsKeyList analyticsKeys;               // which of the values also go to analytics
};

// Lets modules that do not know each other take part in the events of a level. An event runs every gatherer, then
// every distributor, each in the order of registration and all on one set of parameters; then it goes to analytics.
//
//   GameEventHubHelper::Register(Owner::App(), GameEventType::LevelSuccess, {.distribute = CountWin});
//   GameEventHubHelper::Register(this, GameEventType::Quit, {.distribute = [this](auto&) { Leave(); }});
class GameEventHubHelper {
 public:
  // A registration ends with its owner.
  static void Register(Owner owner, GameEventType type, GameEventParameters registration);
  static void Register(Owner owner, std::initializer_list<GameEventType> types,
                       const GameEventParameters& registration);
  // Removes the owner's latest registration for the type, if there is one.
  static void Unregister(Owner owner, GameEventType type);
  static void Unregister(Owner owner, std::initializer_list<GameEventType> types);

  // With a key list, the analytics event carries the values of the registered keys and of the given ones; a key that
  // is missing or named twice throws. Without a list it carries none. An error in a callback reaches the caller.
  static void TriggerEvent(GameEventType type, Parameters parameters = {},
                           const std::optional<AnalyticsKeyList>& analyticsKeys = std::nullopt,
                           Parameters customParameters = {}, bool sendAnalytics = true);
};

}  // namespace lark::inline framework
