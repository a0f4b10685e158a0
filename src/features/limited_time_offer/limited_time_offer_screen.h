// The limited-time offer's screen: face-down cards to pick one by one, the turn of the cards passed by, the chosen
// bundles gathered in the middle, and their purchase, one by one or the rest together at a discount. Everything that
// outlives a closing is in the offer's record, so each opening rebuilds its phase from that.
#pragma once

#include <optional>
#include <vector>

#include "engine/tween/tween.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::services {
enum class IAPItemType;
struct IAPTrack;
}  // namespace lark::services

namespace lark::features {

class LimitedTimeOfferCard;

class LimitedTimeOfferScreen final : public BaseScreen {
 public:
  void HideScreen(std::string_view source = {}) override;

  float inputUnlockDelay = 0.4f;
  float dealAudioStartDelay = 0.1f;
  float dealAudioInterval = 0.15f;
  float turnOverUnselectedCardsTime = 0.9f;
  float continueButtonAppearTime = 1.5f;
  float cardMoveAnimationDuration = 0.45f;
  float cardTargetScale = 1.04f;
  float cardGlowAudioDelay = 0.3f;
  float eventCompleteScreenHideDelay = 1.5f;

 private:
  void Build(Node& root) override;
  void PrepareOnce() override;
  void Prepare(const BaseScreenParameters& parameters) override;

  void InitSelection();
  void OnCardClicked(LimitedTimeOfferCard& dummyCard);
  void TurnOverNextCard(LimitedTimeOfferCard& dummyCard);
  void TurnOverCard(LimitedTimeOfferCard& dummyCard, int bundleIndex, bool isAnimated, bool isSelected);
  void TurnOverSelectedCards();
  void TurnOverUnselectedCards();
  void OnSelectionFinish();
  void OnScreenOpenAfterSelectionFinished();
  void ShowContinue();
  void OnContinueClicked();
  void MoveSelectedCardsToMiddle(bool isAnimated);
  void MoveCard(LimitedTimeOfferCard& card, Vec3 targetPos, float targetScale, bool isAnimated, Action onComplete);
  void InitPurchaseAllButton();
  void OnPurchaseAllClicked();
  void OnCloseClicked();
  void OnPurchase(const services::IAPTrack& track);
  void SetRemaining(std::vector<int> bundleIndices);
  void Later(float seconds, Action action);
  Vec3 SlotPosition(int position) const;

  std::vector<LimitedTimeOfferCard*> _dummyCards;
  std::vector<LimitedTimeOfferCard*> _rewardCards;
  kit::ButtonView* _purchaseAllButton = nullptr;
  kit::ButtonView* _continueButton = nullptr;
  kit::BadgeView* _discountBadge = nullptr;
  Text* _chooseText = nullptr;
  Node* _table = nullptr;

  std::vector<int> _remainingBundleIndices;
  std::optional<services::IAPItemType> _offerIapItemType;
  Action _onComplete;
  bool _isSelectionComplete = false;
  bool _isInputAllowed = false;
  std::vector<Tween> _pending;
};

}  // namespace lark::features
