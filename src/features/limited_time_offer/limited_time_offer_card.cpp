/*
 * Builds and drives both kinds of offer card. A face-down card is little more than a button, while
 * a bundle's card is built once and then reset by Init, revealed by TurnOver and made buyable by
 * InitSelected. Rewards, products and purchase state come from LimitedTimeOfferHelper, and the
 * card itself keeps only its bundle's index, rarity and product. A purchase goes out through the
 * helper, and its result comes back to change the card's look and the stored record.
 */
#include "features/limited_time_offer/limited_time_offer_card.h"

#include "features/limited_time_offer/limited_time_offer_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/screens/screen_manager.h"
#include "framework/screens/sprite_library.h"
#include "kit/kit.h"
#include "services/purchases/iap_helper.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/shop_item.h"

namespace lark::features {
namespace {

using Rarity = LimitedTimeOfferBundleRarity;
using services::IAPResultType;

// The number of reward rows built on a card; a bundle's rewards beyond the fourth have no row to
// appear in.
constexpr int kSlotCount = 4;
constexpr float kSlotHeight = 66;
constexpr float kTurnSeconds = 0.32f;

struct RarityLook {
  const char* name;
  kit::Tone tone;
};

RarityLook LookOf(Rarity rarity) {
  switch (rarity) {
    case Rarity::Rare:
      return {"Rare", kit::Tone::Blue};
    case Rarity::Epic:
      return {"Epic", kit::Tone::Purple};
    case Rarity::Legendary:
      return {"Legendary", kit::Tone::Gold};
    // Common leaves the switch for the return below it, which also covers a value that matches no
    // named rarity.
    case Rarity::Common:
      break;
  }
  return {"Common", kit::Tone::Teal};
}

// Coins read "x5000"; other counts are plain numbers, and a timed reward keeps its duration.
std::string AmountText(const RewardData& reward) {
  if (reward.type == InventoryItemType::Currency1) return fmt::format("x{}", reward.amount);
  if (InventoryHelper::IsTimedItem(reward.type)) return reward.GetText();
  return std::to_string(reward.amount);
}

}  // namespace

LimitedTimeOfferCard& LimitedTimeOfferCard::AddFaceDown(UiParent parent, int position, Action onTap) {
  Node& node = parent.node.AddChild(fmt::format("FaceDown{}", position + 1));
  auto& card = node.Add<LimitedTimeOfferCard>();
  // The position has to be set before BuildFaceDown, which names the button after it: position 0
  // becomes "Card1".
  card._position = position;
  card.GetRect().SetPlace({.size = kSize});
  card.BuildFaceDown(std::move(onTap));
  return card;
}

LimitedTimeOfferCard& LimitedTimeOfferCard::AddBundle(UiParent parent, int bundleIndex) {
  Node& node = parent.node.AddChild(fmt::format("Bundle{}", bundleIndex + 1));
  auto& card = node.Add<LimitedTimeOfferCard>();
  card.GetRect().SetPlace({.size = kSize});
  // BuildFront comes first because Init writes to the plate, the texts and the button that it
  // creates.
  card.BuildFront();
  card.Init(bundleIndex);
  return card;
}

void LimitedTimeOfferCard::BuildFaceDown(Action onTap) {
  _button = &kit::Tappable(*this, fmt::format("Card{}", _position + 1), std::move(onTap));
  _visuals = &_button->Face();
  kit::Plate(*_visuals, kit::Tone::Orange, Stretch(), {.radius = 36, .lip = 14, .shadow = true});
  // The picture lies on the button's face, so it must let touches through to the button.
  AddImage(*_visuals, "offers/card_back", {.at = {0, 6}, .size = kSize - Vec2(28, 40)}).SetBlocksTouches(false);
}

// Adds the parts from back to front: glow and rays, the face, then the dimming, the "Bought" mark
// and the purchase button. The rows start without content, which SetSprites supplies, and Init
// hides the parts that depend on state.
void LimitedTimeOfferCard::BuildFront() {
  _glowObject = &kit::Glow(*this, {.size = kSize * 1.6f}, kit::PaletteOf(kit::Tone::Gold).light).GetNode();
  RectTransform& rays = kit::Sunburst(*this, {.size = Vec2(kSize.x * 0.7f)});
  kit::Sparkles(rays, kSize * 1.1f);
  _glowObject2 = &rays.GetNode();
  _visuals = &AddRect(*this, "Face").GetNode();
  _plate = &kit::Plate(*_visuals, kit::Tone::Blue, Stretch(), {.radius = 36, .lip = 14, .gloss = true, .shadow = true});
  kit::Rounded(*_visuals, Stretch({14, 70, 14, 26}), kit::kPaper, 26);
  _rarityText = &AddText(*_visuals, "", kit::Outlined(50), {.anchor = Anchor::Top, .at = {0, -10}, .size = {250, 60}});
  Layout& list = AddColumn(*_visuals, {.spacing = 4, .align = Anchor::Left}, {.at = {-6, -22}});
  for (int i = 0; i < kSlotCount; ++i) {
    Layout& row = AddRow(list, {.spacing = 10});
    Image& icon = AddImage(row, {}, {.size = Vec2(kSlotHeight)});
    Text& amount = AddText(row, "", kit::Aligned(kit::Outlined(50), TextAlign::Left), {.size = {150, kSlotHeight}});
    _itemSlots.push_back(&row.GetNode().Add<RewardTileView>(icon, amount));
  }

  _disabledVisual = &kit::Rounded(*this, Stretch(), kit::kDim.WithAlpha(0.45f), 36).GetNode();
  _purchasedVisual = &AddRect(*this, "Bought").GetNode();
  kit::Rounded(*_purchasedVisual, Stretch(), kWhite.WithAlpha(0.55f), 36);
  Node& tick = kit::Holder(kit::Pill(*_purchasedVisual, "Bought", kit::Tone::Green, {.size = {240, 84}}));
  tick.SetLocalEuler({0, 0, -10});
  _purchaseButton =
      &kit::Button(*this, "", kit::Tone::Green, Bind(&LimitedTimeOfferCard::OnPurchaseButtonClick),
                   {.name = "Buy", .place = {.anchor = Anchor::Bottom, .at = {0, -126}, .size = {250, 112}}});
}

// For face-down cards only: a bundle's card never gets a _button.
void LimitedTimeOfferCard::SetTappable(bool tappable) { _button->SetInteractable(tappable); }

void LimitedTimeOfferCard::SetVisualsShown(bool shown) { _visuals->SetActive(shown); }

void LimitedTimeOfferCard::Init(int bundleIndex) {
  _bundleIndex = bundleIndex;
  const LimitedTimeOfferBundle& bundle = LimitedTimeOfferHelper::Rewards().bundles.at(bundleIndex);
  _rarity = bundle.rarity;
  // Empty for a Common bundle, which has no product of its own; InitSelected then leaves the
  // purchase button hidden.
  _iapItemType = LimitedTimeOfferHelper::GetIapItemTypeByBundleIndices({bundleIndex});
  _purchaseButton->GetNode().name = fmt::format("Buy{}", bundleIndex + 1);
  const RarityLook look = LookOf(_rarity);
  _plate->SetTone(look.tone);
  _rarityText->SetText(look.name);
  // Both tweens must stop before the reset, or a delayed glow could light the rays again and a
  // turn could go on changing the scale set below.
  _turning.Kill();
  _glowing.Kill();
  GetNode().SetActive(false);
  GetNode().SetLocalScale(1);
  for (Node* part : {_purchasedVisual, _disabledVisual, _glowObject, _glowObject2, &_purchaseButton->GetNode()}) {
    part->SetActive(false);
  }
}

// Expects Init to have chosen the bundle and the caller to have placed the card, since the shift
// for a bought one is relative to where it stands.
void LimitedTimeOfferCard::InitSelected() {
  const bool isBought = std::ranges::count(LimitedTimeOfferHelper::GetBoughtBundleIndices(), _bundleIndex) > 0;
  // TurnOver may have dimmed this card as one that was not selected.
  _disabledVisual->SetActive(false);
  _purchasedVisual->SetActive(isBought);
  _glowObject->SetActive(!isBought);
  _glowObject2->SetActive(!isBought);
  _purchaseButton->GetNode().SetActive(!isBought && _iapItemType.has_value());
  if (isBought) {
    // With the default offset of 60, a card at y = 100 moves to y = 40.
    GetNode().SetLocalPosition(GetNode().LocalPosition() - Vec3(0, positionOffsetAfterPurchase, 0));
  } else if (_iapItemType) {
    services::ShowStorePrice(*_purchaseButton, *_iapItemType);
  }
}

void LimitedTimeOfferCard::SetSprites() {
  const auto& rewards = LimitedTimeOfferHelper::Rewards().bundles.at(_bundleIndex).rewards;
  for (size_t slot = 0; slot < _itemSlots.size(); ++slot) {
    // Spare rows are switched off, so a bundle of two rewards shows two rows and hides the other
    // two.
    _itemSlots[slot]->GetNode().SetActive(slot < rewards.size());
    if (slot >= rewards.size()) continue;
    _itemSlots[slot]->Show(SpriteLibraryHelper::GetSprite(rewards[slot].type), AmountText(rewards[slot]));
  }
}

// Reveals the bundle with its rewards. A selected card glows, and its rays and sound come after
// cardGlowAudioDelay; a card that was passed by is dimmed instead. Without animation the rays show
// at once and no sound plays.
void LimitedTimeOfferCard::TurnOver(bool isAnimated, bool isSelected) {
  SetSprites();
  GetNode().SetActive(true);
  _disabledVisual->SetActive(!isSelected);
  _glowObject->SetActive(isSelected);
  _glowObject2->SetActive(false);
  // A glow still waiting from an earlier turn would otherwise light the rays on a card that is now
  // dimmed.
  _glowing.Kill();
  if (isSelected) {
    if (isAnimated) {
      _glowing = Delay(this, cardGlowAudioDelay, [this] {
        _glowObject2->SetActive(true);
        AudioManager::PlayAudio(_rarity == Rarity::Legendary ? AudioType::LimitedTimeOfferCardGlowLegendary
                                                             : AudioType::LimitedTimeOfferCardGlow);
      });
    } else {
      _glowObject2->SetActive(true);
    }
  }
  // The running turn is stopped before the scale is read, so that two turns never work on the node
  // together.
  _turning.Kill();
  // Copying y to the other axes undoes a turn that was stopped while the card was still narrow.
  if (!isAnimated) return void(GetNode().SetLocalScale(GetNode().LocalScale().y));
  // The turn squeezes only x, so y still holds the card's full size. At a scale of 0.8 the card
  // jumps to (0, 0.8, 0.8) and opens out to 0.8 on each axis.
  const float scale = GetNode().LocalScale().y;
  _turning = Tween(this)
                 .Scale(GetNode(), Vec3(0, scale, scale), 0)
                 .Then()
                 .Scale(GetNode(), Vec3(scale), kTurnSeconds)
                 .Ease(Ease::OutBack);
}

void LimitedTimeOfferCard::OnPurchaseButtonClick() {
  // A bundle without a product cannot be bought alone.
  if (!_iapItemType) return;
  LimitedTimeOfferHelper::StartPurchase(*_iapItemType, {_bundleIndex}, Bind([this](IAPResultType result) {
    if (result == IAPResultType::Fail) {
      return ScreenManager::ShowScreen(ScreenType::PurchaseFail);
    }
    // The card changes its look first; the helper then records the purchase and opens the success
    // screen.
    OnPurchaseSuccess();
    LimitedTimeOfferHelper::OnPurchaseSuccess({_bundleIndex});
  }));
}

// Changes only the look of the card. The lasting record is written by
// LimitedTimeOfferHelper::OnPurchaseSuccess.
void LimitedTimeOfferCard::OnPurchaseSuccess() {
  _purchaseButton->GetNode().SetActive(false);
  _purchasedVisual->SetActive(true);
}

}  // namespace lark::features
