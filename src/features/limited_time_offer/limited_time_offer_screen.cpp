/*
 * Runs the card table from the first pick to the purchase. Build lays out the face-down cards and
 * one card per configured bundle, and Prepare then chooses the phase from the helper's record:
 * picking, waiting for Continue, or the chosen cards gathered for sale. A tap goes through
 * TurnOverNextCard into the record, and the last pick starts OnSelectionFinish, whose delayed
 * steps lead to the Continue button. Delayed steps and card moves are kept in _pending, so that
 * the next Prepare can kill what an earlier opening left running. SetRemaining has to run before
 * InitPurchaseAllButton, which reads the product it stores.
 */
#include "features/limited_time_offer/limited_time_offer_screen.h"

#include <algorithm>
#include <random>

#include "features/league/screens/timer.h"
#include "features/limited_time_offer/limited_time_offer_card.h"
#include "features/limited_time_offer/limited_time_offer_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/logging/log.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/purchases/iap_helper.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/shop_item.h"
#include "services/special_offers/special_offer_looks.h"

namespace lark::features {
namespace {

using Helper = LimitedTimeOfferHelper;
using services::IAPItemType;
using services::IAPResultType;

// SlotPosition centres the table by subtracting 1 from the column, which holds for three columns
// only; the two must change together.
constexpr int kColumns = 3;
constexpr Vec2 kSlotGap{36, 40};
constexpr int kDealSounds = 3;
// Where the chosen cards gather: the first offered bundle in the middle, the second left and the third right.
constexpr std::array kTargets{Vec3(0, 90, 0), Vec3(-300, 50, 0), Vec3(300, 50, 0)};

bool Contains(const std::vector<int>& list, int value) { return std::ranges::count(list, value) > 0; }

}  // namespace

void LimitedTimeOfferScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Limited Offer", Bind(&LimitedTimeOfferScreen::OnCloseClicked),
                           {.tone = kit::Tone::Orange, .headroom = 60});
  services::AddOfferStamp(popup.frame, "Sale!");
  AddTimer(popup.body, Timer::TimerType::LimitedTimeOffer, {.size = {440, 100}});
  _chooseText = &kit::Paragraph(popup.body);

  // A rewardOrder above 0 is an offered bundle, below 0 one that is shown as missed, and 0 gets no
  // slot on the table.
  const int cards = static_cast<int>(std::ranges::count_if(
      Helper::Rewards().bundles, [](const LimitedTimeOfferBundle& bundle) { return bundle.rewardOrder != 0; }));
  // Rounds up, so 7 cards take (7 + 2) / 3 = 3 rows. At least one row keeps the table's height
  // above zero when no bundle has a slot.
  const int rows = std::max(1, (cards + kColumns - 1) / kColumns);
  const Vec2 size = LimitedTimeOfferCard::kSize;
  _table = &AddRect(popup.body, "Table", {.size = {kit::kBodyWidth, rows * size.y + (rows - 1) * kSlotGap.y + 40}})
                .GetNode();
  for (int position = 0; position < cards; ++position) {
    // The callback captures the position because the card's pointer is not yet assigned while the
    // call that creates it is being made.
    LimitedTimeOfferCard* card = &LimitedTimeOfferCard::AddFaceDown(
        *_table, position, [this, position] { OnCardClicked(*_dummyCards.at(position)); });
    _dummyCards.push_back(card);
  }
  // Needs a loop of its own: SlotPosition derives the row count from the size of _dummyCards, so
  // it is right only once all of them are in.
  for (LimitedTimeOfferCard* card : _dummyCards) card->GetNode().SetLocalPosition(SlotPosition(card->Position()));
  // Bundles without a slot get a card too, so that an index into _rewardCards is the bundle index
  // itself.
  for (int bundle = 0; bundle < static_cast<int>(Helper::Rewards().bundles.size()); ++bundle) {
    _rewardCards.push_back(&LimitedTimeOfferCard::AddBundle(*_table, bundle));
  }

  _continueButton =
      &kit::Button(popup.body, "Continue", kit::Tone::Green, Bind(&LimitedTimeOfferScreen::OnContinueClicked));
  _purchaseAllButton = &kit::Button(popup.body, "", kit::Tone::Green,
                                    Bind(&LimitedTimeOfferScreen::OnPurchaseAllClicked), {.name = "BuyAll"});
  kit::Pulse(*_purchaseAllButton, 0.04f);
  _discountBadge = &kit::Badge(_purchaseAllButton->Face(), "", kit::Tone::Red,
                               {.anchor = Anchor::TopRight, .at = {30, 70}, .size = Vec2(130)});
}

// Counts slots row by row from the top left, around the table's centre. With 9 cards, position 5
// is row 1, column 2: one step to the right and, as (3 - 1) / 2 - 1 = 0, at middle height.
Vec3 LimitedTimeOfferScreen::SlotPosition(int position) const {
  const int rows = (static_cast<int>(_dummyCards.size()) + kColumns - 1) / kColumns;
  const Vec2 size = LimitedTimeOfferCard::kSize + kSlotGap;
  const int row = position / kColumns, column = position % kColumns;
  return {(column - 1) * size.x, ((rows - 1) / 2.f - row) * size.y, 0};
}

void LimitedTimeOfferScreen::PrepareOnce() {
  if (Helper::AreAllCardsOpened()) _isSelectionComplete = true;
  services::IAPHelper::OnItemBought().Subscribe(this, &LimitedTimeOfferScreen::OnPurchase);
}

void LimitedTimeOfferScreen::Prepare(const BaseScreenParameters& parameters) {
  if (const auto* offer = dynamic_cast<const LimitedTimeOfferScreenParameters*>(&parameters)) {
    _onComplete = offer->onComplete;
  }
  // Steps left from the last opening would otherwise act on the cards that are being reset here.
  for (Tween& pending : _pending) pending.Kill();
  _pending.clear();
  for (LimitedTimeOfferCard* card : _rewardCards) card->Init(card->BundleIndex());
  for (LimitedTimeOfferCard* card : _dummyCards) {
    card->SetVisualsShown(true);
    card->SetTappable(true);
    card->GetNode().SetActive(true);
  }
  _continueButton->GetNode().SetActive(false);
  _purchaseAllButton->GetNode().SetActive(false);
  // Must be known before InitSelection, which branches on it.
  _isSelectionComplete = Helper::AreAllCardsOpened();
  InitSelection();

  _isInputAllowed = false;
  // Card taps are ignored for this first moment, so a tap meant for the previous screen does not
  // turn a card.
  Later(inputUnlockDelay, [this] { _isInputAllowed = true; });
  AudioManager::PlayMusic(AudioType::LimitedTimeOfferMusic);
  Helper::IsScreenClosedAfterEventComplete() = false;
  // A bought-out offer is shown briefly and then closes itself. If the player closes it first,
  // OnCloseClicked has already run the same closing steps, and the flag cleared above tells the
  // delayed step to leave them alone.
  if (Helper::AreAllBundlesPurchased()) {
    Later(eventCompleteScreenHideDelay, [this] {
      if (Helper::IsScreenClosedAfterEventComplete() || !IsScreenActive()) return;
      Helper::OnPopupClose();
      HideScreen();
      Call(_onComplete);
    });
  }
}

void LimitedTimeOfferScreen::Later(float seconds, Action action) {
  _pending.push_back(Delay(this, seconds, std::move(action)));
}

// Stops the music here so that every way of closing does it. _onComplete is not called from here;
// the callers that end the visit do that themselves.
void LimitedTimeOfferScreen::HideScreen(std::string_view source) {
  AudioManager::StopMusic(AudioType::LimitedTimeOfferMusic);
  BaseScreen::HideScreen(source);
}

void LimitedTimeOfferScreen::InitSelection() {
  const int offered = static_cast<int>(Helper::GetOfferedBundleIndices().size());
  _chooseText->SetText(fmt::format("Pick {} cards to reveal your offers!", offered));
  _chooseText->GetNode().SetActive(true);
  if (_isSelectionComplete) return OnScreenOpenAfterSelectionFinished();
  TurnOverSelectedCards();
  // With the default delays the sounds start at 0.1, 0.25 and 0.4 seconds.
  for (int i = 0; i < kDealSounds; ++i) {
    Later(dealAudioStartDelay + static_cast<float>(i) * dealAudioInterval,
          [] { AudioManager::PlayAudio(AudioType::LimitedTimeOfferCardDeal); });
  }
}

void LimitedTimeOfferScreen::OnCardClicked(LimitedTimeOfferCard& dummyCard) {
  if (_isSelectionComplete || !_isInputAllowed) return;
  TurnOverNextCard(dummyCard);
  AudioManager::PlayAudio(AudioType::LimitedTimeOfferCardTap);
}

void LimitedTimeOfferScreen::TurnOverNextCard(LimitedTimeOfferCard& dummyCard) {
  // Has to be asked before the pick is recorded below, because the record decides which bundle
  // comes next.
  const int bundle = Helper::GetNextBundleIndexToOpen();
  if (bundle < 0) return;
  dummyCard.SetTappable(false);
  TurnOverCard(dummyCard, bundle, true, true);
  Helper::SetOpenedCardIndex(dummyCard.Position());
  // Checked after recording, so the last pick itself ends the selection. Listeners of
  // AfterCardOpen are told after that.
  if (Helper::AreAllCardsOpened()) OnSelectionFinish();
  Helper::AfterCardOpen().RaiseGuarded(static_cast<int>(Helper::GetOpenedCardIndices().size()));
}

// The bundle's card takes the place of the face-down one, whose node stays where it is with its
// visuals hidden. The scale is set back to 1 because gathering leaves cards at cardTargetScale.
void LimitedTimeOfferScreen::TurnOverCard(LimitedTimeOfferCard& dummyCard, int bundleIndex, bool isAnimated,
                                          bool isSelected) {
  LimitedTimeOfferCard& card = *_rewardCards.at(bundleIndex);
  card.GetNode().SetLocalPosition(dummyCard.GetNode().LocalPosition());
  card.GetNode().SetLocalScale(1);
  dummyCard.SetVisualsShown(false);
  dummyCard.SetTappable(false);
  card.cardGlowAudioDelay = cardGlowAudioDelay;
  card.TurnOver(isAnimated, isSelected);
}

// Replays the recorded picks in the order they were made: with positions {4, 0}, slot 4 shows the
// bundle of rewardOrder 1 and slot 0 that of rewardOrder 2. Entries that match no bundle or slot
// are skipped.
void LimitedTimeOfferScreen::TurnOverSelectedCards() {
  const std::vector<int> positions = Helper::GetOpenedCardIndices();
  for (int k = 0; k < static_cast<int>(positions.size()); ++k) {
    const int bundle = Helper::GetBundleIndexWithRewardOrder(k + 1);
    if (bundle < 0 || positions[k] < 0 || positions[k] >= static_cast<int>(_dummyCards.size())) continue;
    TurnOverCard(*_dummyCards[positions[k]], bundle, true, true);
  }
}

// Sets the list and its product together, so that buying all charges for the same bundles that it
// hands over. The fallback keeps _offerIapItemType filled when the helper names no product.
void LimitedTimeOfferScreen::SetRemaining(std::vector<int> bundleIndices) {
  _remainingBundleIndices = std::move(bundleIndices);
  _offerIapItemType =
      Helper::GetIapItemTypeByBundleIndices(_remainingBundleIndices).value_or(IAPItemType::limited_time_offer_7);
}

void LimitedTimeOfferScreen::OnSelectionFinish() {
  _isSelectionComplete = true;
  SetRemaining(Helper::GetOfferedBundleIndices());
  for (LimitedTimeOfferCard* card : _dummyCards) card->SetTappable(false);
  _chooseText->GetNode().SetActive(false);
  Later(turnOverUnselectedCardsTime, [this] { TurnOverUnselectedCards(); });
  Later(continueButtonAppearTime, [this] { ShowContinue(); });
}

// The cards passed by lie in an order that the picks decide, so that it is the same at every opening.
void LimitedTimeOfferScreen::TurnOverUnselectedCards() {
  const auto& bundles = Helper::Rewards().bundles;
  std::vector<int> missed;
  for (int i = 0; i < static_cast<int>(bundles.size()); ++i) {
    if (bundles[i].rewardOrder < 0) missed.push_back(i);
  }
  const std::vector<int> picked = Helper::GetOpenedCardIndices();
  // Reads the picks as digits: positions 4, 0, 7 give 407, and the generator starts from 408. The
  // modulo and the 1 added keep the start between 1 and 2147483646, the valid states of
  // minstd_rand.
  std::uint64_t seed = 0;
  for (const int position : picked) seed = seed * 10 + static_cast<std::uint64_t>(position);
  std::minstd_rand random(static_cast<std::minstd_rand::result_type>(seed % 2147483646 + 1));
  // Fisher-Yates shuffle from the back. It uses the raw generator because the results of
  // std::shuffle and the standard distributions may differ between library implementations.
  for (size_t n = missed.size(); n >= 2; --n) std::swap(missed[random() % n], missed[n - 1]);

  size_t next = 0;
  for (LimitedTimeOfferCard* dummy : _dummyCards) {
    if (next >= missed.size()) break;
    if (Contains(picked, dummy->Position())) continue;
    TurnOverCard(*dummy, missed[next++], true, false);
  }
  Later(cardGlowAudioDelay, [] { AudioManager::PlayAudio(AudioType::LimitedTimeOfferCardTurnAll); });
}

void LimitedTimeOfferScreen::OnScreenOpenAfterSelectionFinished() {
  _chooseText->GetNode().SetActive(false);
  for (LimitedTimeOfferCard* card : _dummyCards) card->SetTappable(false);
  // Purchases may have been made since the picks, so only what is left is offered, unlike in
  // OnSelectionFinish.
  SetRemaining(Helper::GetOfferedBundleIndicesNotPurchased());
  if (Helper::IsContinueClicked()) {
    MoveSelectedCardsToMiddle(false);
    return InitPurchaseAllButton();
  }
  TurnOverSelectedCards();
  TurnOverUnselectedCards();
  // The missed cards have just turned without their usual wait, so that wait is taken off: 1.5 -
  // 0.9 = 0.6 seconds by default.
  Later(continueButtonAppearTime - turnOverUnselectedCardsTime, [this] { ShowContinue(); });
}

void LimitedTimeOfferScreen::ShowContinue() {
  _continueButton->GetNode().SetActive(true);
  kit::PopIn(_continueButton->GetNode());
}

void LimitedTimeOfferScreen::OnContinueClicked() {
  // Recorded before the animation, so a screen closed halfway reopens with the cards already
  // gathered.
  Helper::SetContinueClicked();
  _continueButton->GetNode().SetActive(false);
  MoveSelectedCardsToMiddle(true);
  Later(cardMoveAnimationDuration, [this] { InitPurchaseAllButton(); });
}

void LimitedTimeOfferScreen::MoveSelectedCardsToMiddle(bool isAnimated) {
  for (LimitedTimeOfferCard* dummy : _dummyCards) dummy->SetVisualsShown(false);
  if (isAnimated) AudioManager::PlayAudio(AudioType::x2Fly);
  const std::vector<int> offered = Helper::GetOfferedBundleIndices();
  // Shared by the callbacks of all cards, so that the glow sounds once although several cards
  // land.
  auto glowed = std::make_shared<bool>(false);
  for (LimitedTimeOfferCard* card : _rewardCards) {
    // With offered bundles {5, 2, 8}, bundle 2 has rank 1 and goes left. A bundle not on the list
    // gets the list's size as its rank, which the next check hides.
    const auto rank = std::ranges::find(offered, card->BundleIndex()) - offered.begin();
    if (rank >= static_cast<std::ptrdiff_t>(std::min(offered.size(), kTargets.size()))) {
      card->GetNode().SetActive(false);
      continue;
    }
    card->GetNode().SetActive(true);
    card->TurnOver(false, true);
    MoveCard(*card, kTargets[rank], cardTargetScale, isAnimated, [card, isAnimated, glowed] {
      card->InitSelected();
      if (isAnimated && !std::exchange(*glowed, true)) AudioManager::PlayAudio(AudioType::LimitedTimeOfferCardGlow);
    });
  }
}

void LimitedTimeOfferScreen::MoveCard(LimitedTimeOfferCard& card, Vec3 targetPos, float targetScale, bool isAnimated,
                                      Action onComplete) {
  // Without animation onComplete runs before this returns; otherwise it follows the tween, which
  // Prepare can still kill.
  if (!isAnimated) {
    card.GetNode().SetLocalPosition(targetPos);
    card.GetNode().SetLocalScale(targetScale);
    return Call(onComplete);
  }
  _pending.push_back(Tween(this)
                         .MoveLocal(card.GetNode(), targetPos, cardMoveAnimationDuration)
                         .Ease(Ease::InOutQuad)
                         .Scale(card.GetNode(), Vec3(targetScale), cardMoveAnimationDuration)
                         .Ease(Ease::OutBack)
                         .Then(std::move(onComplete)));
}

void LimitedTimeOfferScreen::InitPurchaseAllButton() {
  // Counts from the record, so a single bundle left over has no buy-all button.
  if (Helper::GetOfferedBundleIndicesNotPurchased().size() < 2) {
    return _purchaseAllButton->GetNode().SetActive(false);
  }
  _purchaseAllButton->GetNode().SetActive(true);
  kit::PopIn(_purchaseAllButton->GetNode());
  services::ShowStorePrice(*_purchaseAllButton, *_offerIapItemType, "Buy all for ");
  const int discount = Helper::GetDiscount(*_offerIapItemType);
  _discountBadge->SetText(discount > 0 ? fmt::format("-{}%", discount) : "");
}

void LimitedTimeOfferScreen::OnPurchaseAllClicked() {
  if (!_offerIapItemType) return;
  Helper::StartPurchase(*_offerIapItemType, _remainingBundleIndices, Bind([this](IAPResultType result) {
    if (result == IAPResultType::Fail) return ScreenManager::ShowScreen(ScreenType::PurchaseFail);
    for (const int bundle : _remainingBundleIndices) _rewardCards.at(bundle)->OnPurchaseSuccess();
    Helper::OnPurchaseSuccess(_remainingBundleIndices);
  }));
}

void LimitedTimeOfferScreen::OnCloseClicked() {
  // Set before anything closes, so the delayed close in Prepare does not call _onComplete a second
  // time.
  if (Helper::AreAllBundlesPurchased()) Helper::IsScreenClosedAfterEventComplete() = true;
  HideScreen("close");
  Helper::OnPopupClose();
  Call(_onComplete);
}

// The subscription lasts beyond one opening, hence the check that the screen is active. Hiding
// after a purchase also means that the remaining bundles are worked out afresh at the next
// opening.
void LimitedTimeOfferScreen::OnPurchase(const services::IAPTrack& track) {
  if (IsScreenActive() && Helper::IsLimitedTimeOfferItem(track.boughtItem.enumValue)) HideScreen();
}

}  // namespace lark::features
