// Things earned in a level that wait in the menu, and fly to their bar when the menu's flow comes to them.
#pragma once

#include "engine/core/event.h"
#include "framework/rewards/curved_collect_parameters.h"

namespace lark::inline engine {
class Text;
}

namespace lark::inline framework {

// The flight starts from the component's own rectangle.
class CollectibleBase : public UiComponent {
 public:
  virtual void GoToTarget() {}
  virtual float GetTotalTime() const { return 0; }

  float time = 0.7f;     // Of one copy's flight.
  float startDelay = 0;  // From the flow's step to the flight.
  Ref<RectTransform> targetRect;
  FlyTemplate spawnPrefab;
  Curve movementCurve = Curve::Smooth({{0, 0}, {0.35f, -0.1f}, {1, 1}});
  Curve speedCurve = Curve::Linear(0.6f, 2);
  Curve sizeCurve = Curve::Smooth({{0, 0.6f}, {0.3f, 1.25f}, {1, 1}});
  SizeCurveType sizeCurveType = SizeCurveType::Dependent;
  float startRandom = 0.1f;
  float movementRandom = 0.1f;
};

// A stream of copies, with the amount rising from where they start.
class CurrencyCollectible final : public CollectibleBase {
 public:
  void SetCollectibleAmount(int amount) { _collectibleAmount = amount; }
  void RegisterToSingleComplete(Owner owner, Action callback) { _onSingleComplete.Subscribe(owner, callback); }
  void RegisterToSequenceComplete(Owner owner, Action callback) { _onSequenceComplete.Subscribe(owner, callback); }

  void GoToTarget() override;
  float GetTotalTime() const override { return startDelay + time + cooldown * static_cast<float>(count - 1); }

  float cooldown = 0.1f;
  int count = 5;

 private:
  void OnAttached() override;
  void ShowAmount();

  Event<> _onSingleComplete, _onSequenceComplete;
  Text* _collectibleAmountText = nullptr;
  int _collectibleAmount = 0;
};

class CollectibleHelper {
 public:
  static void RegisterCollectible(CollectibleBase& collectible);
  // When that leaves none pending, the flow goes on. Started collectibles are no longer pending, so the first of them
  // to unregister lets it go.
  static void UnregisterCollectible(const CollectibleBase& collectible);
  // Starts every pending collectible and keeps `onComplete` as the way on; does nothing when there is none.
  static bool CollectibleExists(Action onComplete);
};

}  // namespace lark::inline framework
