#pragma once

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::features {

// The multiplier platform's badge on the trophies of the rewards plate, which pumps them up to the streak's amount.
class MultiplierPlatformStreakPump final : public Component {
 public:
  static MultiplierPlatformStreakPump& Create(UiParent parent, const Place& place);
  // 0 in the lower half of the platform's stages, 1 in the upper, 2 on the last.
  static int CalculateStage(int streak, int stageCount);

  // It stays hidden unless there is a multiplier, and the player has met both the tournament and the platform.
  void Initialize(int multiplier, int streak);
  bool IsShown() const { return GetNode().IsActive(); }
  // Of a shown badge. On the last stage a flourish follows `onPumped`.
  void Play(Action onPumped);

 private:
  void OnAttached() override;

  Text* _text = nullptr;
  bool _isFull = false;
};

}  // namespace lark::features
