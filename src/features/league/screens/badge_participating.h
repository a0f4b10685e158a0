#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::features {

class BadgePit;

// The field of a tournament filling up: badges tumble into a box, the player's among them, while a counter climbs. It
// builds a caption, the box and the bar under its node, which should be a column.
class BadgeParticipating : public UiComponent {
 public:
  static constexpr Vec2 kBoxSize{860, 900};
  static constexpr float kBadgeRadius = 74;

  void PlayAnimation(Action onComplete, int playerCount);
  // Moves badges along the paths of data/BadgeMovementData.json instead, with no physics.
  void SimulateAnimationsFromJSON();

 private:
  void OnAttached() override;
  void OnDisable() override;
  void DropPlayer();
  void DropBot();

  Text* _caption = nullptr;
  BadgePit* _pit = nullptr;
  kit::BarView* _bar = nullptr;
  ParticleSystem* _fillCompleteParticle = nullptr;
  Tween _drops;
};

}  // namespace lark::features
