// The car on the menu's road. It drives as the post truck while the next level is a survivor level, and changes
// between the two looks, in sight of the player, when the kind of the next level has changed since the last visit.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/levels/level_type.h"

namespace lark::menu {

enum class CarLook { Normal, Survivor };

struct CarLookPlan {
  CarLook shown;                    // at once, as the menu opens
  std::optional<CarLook> switchTo;  // then, once the menu's pop-ups are done
};

// `last` is the kind of level the menu showed the car for before, `next` the kind of the next level.
CarLookPlan PlanCarLook(LevelType last, LevelType next);

// On the car's image.
class PlatformAreaHandler final : public Component {
 public:
  static constexpr float kDelayForStartAnimation = 0.5f;

  static const char* SpriteOf(CarLook look);
  // Waits a moment and for the menu's flow to end, then changes the look.
  void StartPlayCarSwitchAnimationWaitFlowEnd(CarLook look);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Show(CarLook look);

  std::optional<CarLook> _pending;
  double _pendingSince = 0;  // game time
  Tween _switch;
};

}  // namespace lark::menu
