#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/collectible_data.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_outcome.h"

namespace lark::inline framework {

// The base of the game scene's one level controller. As it is created it sets the game type and counts the attempt;
// after that it supplies the parameters and analytics keys that every level event shares, and keeps the play time. A
// subclass with an OnCreate calls this one first.
class GameControllerBase : public Component {
 public:
  // Null outside the game scene.
  static GameControllerBase* Instance();

  // The main level index as it was when the level started.
  int LevelIndex() const { return _levelIndex; }

  virtual Parameters GetDefaultParameters();
  virtual Parameters GetLevelStartParameters();
  virtual Parameters GetLevelSuccessParameters();
  virtual Parameters GetLevelFailParameters();

  static AnalyticsKeyList GetDefaultAnalyticParameters();
  virtual AnalyticsKeyList GetLevelStartAnalyticParameters();
  virtual AnalyticsKeyList GetLevelSuccessAnalyticParameters();
  virtual AnalyticsKeyList GetLevelFailAnalyticParameters();

  // The rules call this at the player's first tap; the play time counts from it.
  virtual void OnFirstMove();
  float GetPlayTime() const;
  // For a controller whose moves are counted elsewhere.
  virtual void UpdateMoveCount(int /*moveCount*/) {}
  // Holds the board's taps while something plays over it. Holds nest: each true is answered by one false.
  virtual void HoldBoardInput(bool /*isHeld*/) {}
  // In scaled game time.
  float TimeSinceLevelLoad() const;

  // What a won level brings, from its outcome and the parameters of its LevelSuccess, where the league has put its
  // trophies. Call it once per win: it also counts the stars.
  static std::vector<CollectibleData> GetActiveCollectiblesOnLevelSuccess(const LevelOutcome& won,
                                                                          const Parameters& parameters);

  // Where the hyper-charge's lightning strikes the board as a level starts.
  Ref<Node> hyperChargeDummyTarget;

 protected:
  void OnCreate() override;

  int _moveLimit = 0;
  std::string _gameEndType;  // a GameEndType; empty while the level lasts

 private:
  Parameters WithPlayTime(Parameters parameters) const;
  void InitExtensions();

  int _levelIndex = 0;
  double _loadTime = 0;
  std::optional<float> _firstMoveTime;
};

enum class ExtensionType { Stage = 0 };

// Adds to the level controller from the same node. A controller takes one extension of each type.
class GameControllerExtensionBase : public Component {
 public:
  virtual ExtensionType GetExtensionType() const = 0;
  // Called once the controller is set up.
  virtual void Init() {}

 protected:
  static GameControllerBase& Controller();
};

}  // namespace lark::inline framework
