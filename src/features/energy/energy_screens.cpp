/*
 * Builds the two screens that sell energy and the popup that introduces it. The selling screens
 * share BaseEnergyScreen, which makes the frame, the bar and the refill for an ad; one adds an
 * offer for coins, the other store bundles. Build creates the views and subscribes to
 * EnergyManager, and Prepare then fills them, so it relies on the pointers that Build has stored.
 * Purchases and ads hand their gain to EnergyManager and close the screen, after which the waiting
 * animation can play in the menu.
 */
#include "features/energy/energy_screens.h"

#include "features/energy/energy_analytics.h"
#include "features/energy/energy_effects.h"
#include "features/energy/energy_helper.h"
#include "features/energy/energy_manager.h"
#include "features/energy/energy_screen_parameters.h"
#include "features/energy/energy_shop_item.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/product_cards.h"
#include "services/shop/shop_buttons.h"
#include "services/shop/shop_helper.h"

namespace lark::features {
namespace {

using namespace services;
using Config = EnergyConfigHelper;

// In the order of the cards: OutOfEnergyScreen pairs the two by index.
constexpr services::IAPItemType kBundles[] = {services::IAPItemType::energy_bundle_1,
                                              services::IAPItemType::energy_bundle_2,
                                              services::IAPItemType::energy_bundle_3};
constexpr const char* kBundleSource = "out_of_energy_";
// Shared by the ad and coin buttons, so that they line up in their rows.
constexpr Place kOfferButton{.anchor = Anchor::Right, .at = {-24, 6}, .size = {440, 172}};

// A big bolt on a field of small drifting ones.
RectTransform& AddBanner(UiParent parent, float height, float boltY) {
  Image& banner = kit::Rounded(parent, {.size = {kit::kBodyWidth, height}}, kWhite, 48);
  banner.SetGradient(kit::PaletteOf(kit::Tone::Ink).light, kit::PaletteOf(kit::Tone::Teal).lip);
  AddScrollingBolts(banner, Stretch(14), Vec2(0.25f));
  kit::Glow(banner, {.at = {0, boltY}, .size = Vec2(420)}, kit::PaletteOf(kit::Tone::Teal).light);
  kit::Bob(AddImage(banner, "icons/energy", {.at = {0, boltY}, .size = Vec2(280)}), 8);
  kit::Sparkles(banner, {600, height * 0.6f});
  return banner.GetRect();
}

// A row that shows so much energy, with room for its button at kOfferButton.
Node& AddOffer(UiParent parent, Sprite picture, int amount) {
  kit::PlateView& row = kit::ListRow(parent, kit::Tone::White, 228);
  AddImage(row, picture, {.anchor = Anchor::Left, .at = {28, 6}, .size = Vec2(164)});
  AddText(row, fmt::format("+{}", amount), kit::Plain(92),
          {.anchor = Anchor::Left, .at = {200, 6}, .size = {200, 120}});
  return row.GetNode();
}

std::string RefillRateText() {
  // Cuts off a part of a minute: 90 seconds reads as "every minute".
  const int minutes = static_cast<int>(Config::RefillInterval().TotalMinutes());
  return fmt::format("You get {} energy every {}.", Config::RefillIntervalAmount(),
                     minutes == 1 ? "minute" : fmt::format("{} minutes", minutes));
}

// The button's label: "Watch" without a daily limit, "2/5" with two of five left, and the time to
// midnight once none is left.
std::string RWCountText() {
  if (!Config::RWDailyLimitEnabled()) return "Watch";
  if (EnergyManager::IsDailyLimitReached()) return EnergyHelper::FormatHms(EnergyManager::RemainingRWTime());
  return fmt::format("{}/{}", EnergyManager::DailyRWCount(), Config::RWCountPerDay());
}

}  // namespace

kit::PopupView& BaseEnergyScreen::BuildFrame(Node& root) {
  auto& popup = kit::Popup(root, "", Closer(), {.tone = kit::Tone::Teal, .headroom = 120});
  // Kept because the title changes with the amount; UpdateEnergyVisuals sets it.
  _title = &popup.title;
  _bar = &kit::ProgressBar(AddBanner(popup.body, 470, 56), kit::Tone::Teal,
                           {.anchor = Anchor::Bottom, .at = {0, 36}, .size = {680, 92}});
  kit::Caption(popup.body, RefillRateText());
  // Keeps the title and bar right while the screen is open, for example when a timed refill comes
  // in.
  EnergyManager::OnEnergyChanged().Subscribe(this, [this](int) { UpdateEnergyVisuals(); });
  return popup;
}

void BaseEnergyScreen::BuildRewardedRefill(Node& body) {
  Node& offer = AddOffer(body, "icons/energy", Config::RWRefillGainAmount());
  _rwButton =
      &services::RewardedAdButton(offer, "Watch", Bind(&BaseEnergyScreen::OnRwClicked), {.place = kOfferButton});
  _rwTimer = &kit::TimerPill(*_rwButton, "", {.anchor = Anchor::Bottom, .at = {0, -26}, .pivot = kCenterPivot});

  // The parameter is `auto` because the ticks carry a TimeSpan and the status a bool. Neither is
  // used: the update reads everything from the manager again.
  const auto update = [this](auto) { UpdateRWVisuals(); };
  EnergyManager::OnRWTimerTick().Subscribe(this, update);
  EnergyManager::OnRWDailyResetTick().Subscribe(this, update);
  EnergyManager::OnRWStatusChanged().Subscribe(this, update);
}

void BaseEnergyScreen::Prepare(const BaseScreenParameters& parameters) {
  // Stored for the buttons, which put it in front of their own analytics key.
  _currentSource = parameters.As<BaseEnergyScreenParameters>().source;
  UpdateEnergyVisuals();
  UpdateRWVisuals();
}

void BaseEnergyScreen::UpdateEnergyVisuals() {
  const int amount = EnergyManager::CurrentEnergy();
  // The test is whether one level can be paid for, not whether the bar is empty: with a cost of 2,
  // an amount of 1 is already "Out of Energy!".
  _title->SetText(amount < Config::CostPerLevel() ? "Out of Energy!" : "More Energy");
  _bar->SetProgress(amount, Config::BarCapacity());
}

void BaseEnergyScreen::UpdateRWVisuals() {
  const TimeSpan wait = EnergyManager::RemainingRWTime();
  _rwButton->SetInteractable(EnergyManager::IsRWReady());
  _rwButton->SetLabel(RWCountText());
  _rwTimer->SetText(EnergyHelper::FormatCountdown(wait));
  // With the daily limit reached, the label already shows the time left, so the pill would repeat
  // it. It also goes away for the last second of a wait.
  kit::Holder(*_rwTimer).SetActive(!EnergyManager::IsDailyLimitReached() && wait.TotalSeconds() > 1);
}

void BaseEnergyScreen::OnRwClicked() {
  const services::AdCallerInfo caller{_currentSource + EnergyAnalyticsKeys::OutOfEnergyScreenRw};
  // The callback holds the closer and not the screen, so it touches no member when the ad ends.
  // Any result but Failed earns the refill.
  services::AdManagerAdapter::ShowRewardedAd(caller, [close = Closer()](services::AdShowResult result) {
    if (result == services::AdShowResult::Failed) return;
    // Queues the gain's animation, which in the menu waits for this screen to close.
    EnergyManager::GiveRWReward();
    close();
  });
}

void RefillEnergyScreen::Build(Node& root) {
  auto& popup = BuildFrame(root);
  services::AddCornerCoinCounter(popup);
  kit::PriceButton(AddOffer(popup.body, "rewards/energy_1", Config::CoinPurchaseEnergyAmount()), "",
                   Config::CoinPurchaseCoinAmount(), Bind(&RefillEnergyScreen::OnCoinPurchaseClicked),
                   {.place = kOfferButton});
  BuildRewardedRefill(popup.body);
}

void RefillEnergyScreen::OnCoinPurchaseClicked() {
  if (TryCoinPurchase()) return;
  // With too few coins, the shop gets the same purchase as its callback, so that it can be
  // completed once coins have been bought.
  services::ShopHelper::OpenForCoins(CurrentSource() + EnergyAnalyticsKeys::OutOfEnergyScreenCoin,
                                     Bind(&RefillEnergyScreen::TryCoinPurchase));
}

// Answers whether the purchase went through. Nothing is taken if the screen is closed or the coins
// do not suffice, which makes it fit to be called again.
bool RefillEnergyScreen::TryCoinPurchase() {
  if (!IsScreenActive()) return false;  // A pending purchase may lead here long after the screen was closed.
  const int price = Config::CoinPurchaseCoinAmount();
  if (!InventoryHelper::HasEnoughAmount(InventoryItemType::Currency1, price)) return false;
  // The coins go first, as GiveCoinReward leaves that to its caller.
  InventoryHelper::CustomDecreaseInventoryItem(InventoryItemType::Currency1, price);
  EnergyAnalyticsHelper::CoinSpend(price, CurrentSource() + EnergyAnalyticsKeys::OutOfEnergyScreenCoin);
  AudioManager::PlayAudio(AudioType::CoinCollect);
  EnergyManager::GiveCoinReward();
  HideScreen();
  return true;
}

void OutOfEnergyScreen::Build(Node& root) {
  constexpr float kSpacing = 18;
  // Three cards and the two gaps between them fill the row: a body 936 wide would give (936 - 36)
  // / 3 = 300 for each.
  constexpr float kCardWidth = (kit::kBodyWidth - 2 * kSpacing) / 3;
  auto& popup = BuildFrame(root);
  Layout& row = kit::Row(popup.body, {.spacing = kSpacing});
  // Makes one card for each bundle, while pictures and names count from 1.
  for (int i = 0; i < std::ssize(kBundles); ++i) {
    const services::CardLook look{
        .picture = fmt::format("rewards/energy_{}", i + 1), .tone = kit::Tone::Teal, .width = kCardWidth};
    auto& card = AddProductCard<EnergyShopItem>(row, fmt::format("EnergyBundle{}", i + 1), look,
                                                EnergyClaimSource::IAPOutOfEnergy, 0.3f * static_cast<float>(i + 1));
    // A bought bundle closes the screen, as the coin purchase does.
    card.onBought = Closer();
    _bundles.push_back(&card);
  }
  BuildRewardedRefill(popup.body);
}

void OutOfEnergyScreen::Prepare(const BaseScreenParameters& parameters) {
  BaseEnergyScreen::Prepare(parameters);
  // The products are assigned here and not in Build, which gives the cards just their look. Both
  // lists have the same length, since Build adds a card for each entry of kBundles.
  for (std::size_t i = 0; i < _bundles.size(); ++i) _bundles[i]->Prepare(kBundles[i], kBundleSource);
}

// The popup hands out nothing itself: StartFirstRun has the starting energy added, and the amount
// here just shows it. The close button and "Claim" therefore do the same.
void EnergyExistPopUpScreen::Build(Node& root) {
  const Action close = Bind(&EnergyExistPopUpScreen::OnClickCloseButton);
  auto& popup = kit::Popup(root, "Meet Energy!", close, {.tone = kit::Tone::Teal});
  AddText(AddBanner(popup.body, 500, 56), fmt::format("+{}", EnergyHelper::GetStartingEnergyCount()),
          kit::Outlined(120, kit::Tone::Teal), {.anchor = Anchor::Bottom, .at = {0, 20}});
  kit::Paragraph(popup.body, fmt::format("Each level now takes {} energy to start. Here is some to get you going!",
                                         Config::CostPerLevel()));
  kit::Caption(popup.body, RefillRateText());
  kit::Button(popup.body, "Claim", kit::Tone::Green, close);
}

void EnergyExistPopUpScreen::OnClickCloseButton() {
  // Marked when the popup is dismissed rather than when it opens, and before Finish hands control
  // back.
  EnergyHelper::MarkAsExistPopUpShown();
  Finish();
}

}  // namespace lark::features
