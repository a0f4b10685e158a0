// The star collection in the menu: the current step's stars and prize, and the time left. After a win the stars fly
// in from the middle of the screen, and the bar fills across every step that they complete, changing the prize as
// each one is won. A tap opens the event, or the intro of the next one once it has ended.
#pragma once

#include "engine/core/task.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::inline framework {
class CurrencyCollectible;
}

namespace lark::features {

class StarProgressView;

class StarCollectionBar final : public UiComponent {
 public:
  static constexpr float kFillSeconds = 1;
  static constexpr float kRewardScaleUpSeconds = 0.5f;
  static constexpr float kRewardScaleDownSeconds = 0.5f;

  // `flightStart` is where the stars of a win appear.
  static StarCollectionBar& Create(UiParent parent, UiParent flightStart);
  // The bar of the menu, if it stands there now.
  static StarCollectionBar* Find();

  // Shows the state before the latest win, which the fill then brings up to date.
  void Prepare();
  // Only the first call does anything.
  void PlayProgressAnimation();

  explicit StarCollectionBar(CurrencyCollectible& collectible) : _collectible(collectible) {}

 private:
  void OnAttached() override;
  void OnCreate() override;
  void OnStart() override;
  void OnTap();
  void AddSegment(const Tween& fill, float& at, int step, int start, int end);
  void FinishFill();

  CurrencyCollectible& _collectible;
  StarProgressView* _progress = nullptr;
  Text* _time = nullptr;
  Routine _timer;
  bool _hasFillStarted = false;
};

}  // namespace lark::features
