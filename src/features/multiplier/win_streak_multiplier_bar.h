// The win streak as a bar of eight factors, with a flame that stands at the current one. After a win the flame moves
// up a step and carries its factor to the gauge.
#pragma once

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::features {

class WinStreakMultiplierBar final : public UiComponent {
 public:
  // It switches itself off until the multiplier is open. On the fail screen it stands still.
  static WinStreakMultiplierBar& Create(UiParent parent, bool forFailScreen = false);
  // Start-up hook: the warnings that failing or quitting costs the streak.
  static void AddWarnings();

  explicit WinStreakMultiplierBar(bool forFailScreen) : _forFailScreen(forFailScreen) {}

  // Both end when the flame has reached the gauge, or would have set out for one that is not there.
  void PlayProgressAnimation(Action onComplete);
  void PlayBadgeFlyAnimation(Action onComplete);

 private:
  void OnAttached() override;
  void OnStart() override;
  void ShowStep(float fraction);
  void FlyBadge(Action onComplete);

  bool _forFailScreen;
  kit::BarView* _bar = nullptr;
  RectTransform* _badge = nullptr;
  Text* _badgeText = nullptr;
  int _startStreak = 0, _endStreak = 0;
};

}  // namespace lark::features
