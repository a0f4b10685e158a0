// A card of the limited-time offer: face down, to be picked, or the face of one bundle, which turns over where a picked
// card lay, can be bought once it stands in the middle, and shows when it was.
#pragma once

#include <optional>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "features/limited_time_offer/limited_time_offer_data.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/views.h"

namespace lark::services {
enum class IAPItemType;
}

namespace lark::features {

class LimitedTimeOfferCard final : public UiComponent {
 public:
  static constexpr Vec2 kSize{270, 400};

  // Named "Card{position + 1}" for the tap.
  static LimitedTimeOfferCard& AddFaceDown(UiParent parent, int position, Action onTap);
  // Hidden until it is turned over.
  static LimitedTimeOfferCard& AddBundle(UiParent parent, int bundleIndex);

  // ---- A face-down card ----

  int Position() const { return _position; }
  void SetTappable(bool tappable);
  void SetVisualsShown(bool shown);

  // ---- A bundle's card ----

  // Back to hidden, with its bundle and the product that sells it alone.
  void Init(int bundleIndex);
  // In the middle: bought, or buyable with a price when it has a product of its own.
  void InitSelected();
  void SetSprites();
  void TurnOver(bool isAnimated, bool isSelected);
  void OnPurchaseButtonClick();
  void OnPurchaseSuccess();
  int BundleIndex() const { return _bundleIndex; }
  LimitedTimeOfferBundleRarity Rarity() const { return _rarity; }

  float positionOffsetAfterPurchase = 60;
  float cardGlowAudioDelay = 0.3f;

 private:
  void BuildFaceDown(Action onTap);
  void BuildFront();

  int _position = -1;
  int _bundleIndex = -1;
  LimitedTimeOfferBundleRarity _rarity{};
  std::optional<services::IAPItemType> _iapItemType;

  Node* _visuals = nullptr;
  kit::ButtonView* _button = nullptr;
  kit::ButtonView* _purchaseButton = nullptr;
  kit::PlateView* _plate = nullptr;
  Text* _rarityText = nullptr;
  Node* _purchasedVisual = nullptr;
  Node* _disabledVisual = nullptr;
  Node* _glowObject = nullptr;
  Node* _glowObject2 = nullptr;
  std::vector<RewardTileView*> _itemSlots;
  Tween _turning, _glowing;
};

}  // namespace lark::features
