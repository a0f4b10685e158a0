// What the two power-ups that fill with won levels, hyper-charge and hyperstrike, share: their rules, which each gives
// its own numbers, and the step of the menu's flow that introduces one, fills its button after a win and announces it
// when it switches on.
#pragma once

#include <limits>
#include <optional>
#include <utility>

#include "engine/core/event.h"
#include "framework/config/config_system.h"
#include "framework/flow/flow_item.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/screens/screen_type.h"

namespace lark::features {

// How the flow, the menu's button and the play button talk while a power-up fills.
struct PowerUpEvents {
  Event<> onProgressAnimationStart;     // the flow asks the button to fill
  Event<> onProgressAnimationComplete;  // the button has filled
  Event<> onActivationScreenClosed;     // the activation's flight has reached the play button

  void Clear() {
    onProgressAnimationStart.Clear();
    onProgressAnimationComplete.Clear();
    onActivationScreenClosed.Clear();
  }
};

// What makes one power-up differ from the other.
struct PowerUpNumbers {
  PersistedItem<int> winCount;  // the wins gathered since the last loss; not capped
  ConfigKey<bool> isEnabled;
  ConfigKey<int> openLevel;
  int (*target)();  // the wins that switch it on
  // Up to this level it stays away whatever the configuration says.
  int lastClosedLevel = std::numeric_limits<int>::min();
  // A closed power-up drops what it has gathered as the scene changes.
  bool emptiesWhileClosed = false;
  // One more each time a win switches it on.
  std::optional<PersistedItem<int>> activationCount;
  // Its level-fail and quit warnings: the type names their looks, the name stands in the quit text.
  const char* warningType;
  const char* warningName;
  int failWarningPriority;
  int quitWarningPriority;
};

// The rules of a power-up that fills with won levels. Every win from the open level on adds one to its count; at the
// target it is charged, and it stays so until a level is lost while it is (quit, retried, or the end-game offer
// refused) or the app is killed inside a level. A loss before that costs nothing. It is active while charged and open,
// which is what the level, the menu and the warnings show.
//
// The switches are read as they are asked: the configuration holds for the app run, and the level is the current one.
class PowerUpRules {
 public:
  explicit PowerUpRules(PowerUpNumbers numbers) : _numbers(std::move(numbers)) {}

  // From a start-up hook: hears the wins, the losses and the kills, and registers the warnings.
  void Initialize();

  bool IsEnabled() const;
  // As it stands for one level: a win is judged by the level won, wherever the index has moved on to since.
  bool IsEnabledAt(int level) const;
  int OpenLevel() const;
  int Target() const;
  bool IsOpen() const;

  int Count() const;
  void SetCount(int count);
  // What a loss or a kill takes away, open or not.
  bool IsCharged() const { return Count() >= Target(); }
  bool IsActive() const { return IsOpen() && IsCharged(); }

  // The one-shot permission to introduce the power-up in the flow after a level; asking while open spends it.
  bool ShouldShowScreenFlow();
  bool ShouldPlayProgressAnimation() const;
  // The last win switched it on.
  bool ShouldShowActivationScreenFlow() const { return Count() == Target(); }

  PowerUpEvents& Events();

 private:
  struct RunData;
  RunData& Run();
  void OnWin(int wonLevel);
  void OnLoss();
  void OnSceneUnload();

  PowerUpNumbers _numbers;
};

// What a power-up's step of the flow shows.
struct PowerUpFlowRules {
  PowerUpRules& (*rules)();
  ScreenType infoScreen;
  ScreenType activationScreen;
};

// Introduces the power-up, or has its button fill after a win and, when that win switched it on, waits for the fill
// and shows the activation.
class PowerUpFlowItem : public IFlowItem {
 public:
  PowerUpFlowItem(bool isAfterWin, PowerUpFlowRules rules) : _isAfterWin(isAfterWin), _rules(rules) {}

  void Process(Action onComplete) override;

 private:
  void OnProgressAnimationComplete();

  bool _isAfterWin;
  PowerUpFlowRules _rules;
  Action _onComplete;
};

}  // namespace lark::features
