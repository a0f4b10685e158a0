#include "services/subscriptions/subscription_screens.h"

#include "framework/config/config_keys.h"
#include "framework/screens/screen_manager.h"
#include "framework/utility/ui_swipe_detector.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/purchases/iap_helper.h"
#include "services/rewards/reward_screen_helper.h"
#include "services/subscriptions/subscription_helper.h"
#include "services/subscriptions/subscription_pages.h"

namespace lark::services {
namespace {

using services::RewardScreenType;

constexpr const char* kScreenSource = "subscription_screen";

// The rewards were granted as the purchase went through, held back until this screen hands them over.
void ShowBoughtRewards(IAPItemType product, Action onComplete) {
  const RewardScreenType type = product == IAPItemType::limited_sub ? RewardScreenType::SubscriptionLimited
                                                                    : RewardScreenType::SubscriptionLifeTime;
  services::RewardScreenHelper::SetRewardData(type, SubscriptionHelper::GetSubscriptionRewards(product));
  ScreenManager::ShowScreen(ScreenType::RewardScreen, services::RewardScreenParameters(type, std::move(onComplete)));
}

void ThankThenShowRewards(IAPItemType product, Action onComplete) {
  HidePurchaseNotices();
  ScreenManager::ShowScreen(ScreenType::PurchaseSuccess,
                            [product, onComplete] { ShowBoughtRewards(product, onComplete); });
}

// The failure runs nobody's completion, which would go on as if the player had paid.
void ShowFailure() {
  HidePurchaseNotices();
  ScreenManager::ShowScreen(ScreenType::PurchaseFail);
}

void WirePages(SubscriptionPages& pages, Object& owner, const std::function<void(IAPItemType)>& buy) {
  pages.monthly->AddListener(owner, [buy] { buy(IAPItemType::limited_sub); });
  pages.lifetime->AddListener(owner, [buy] { buy(IAPItemType::lifetime_sub); });
  pages.right->AddListener(owner, [&pages] { pages.ShowRight(); });
  pages.left->AddListener(owner, [&pages] { pages.ShowLeft(); });
  // A finger moving left comes from the right, and brings the right page.
  pages.swipes->onSwipeRight.Subscribe(owner, [&pages] { pages.ShowRight(); });
  pages.swipes->onSwipeLeft.Subscribe(owner, [&pages] { pages.ShowLeft(); });
}

}  // namespace

void SubscriptionScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Membership", Bind(&OnCompleteScreen::Finish), {.tone = kit::Tone::Orange});
  _pages = &SubscriptionPages::Add(popup.body, kit::kBodyWidth);
  WirePages(*_pages, *this, [this](IAPItemType product) { Buy(product); });
}

// Each showing starts on the monthly page, which the arrows then agree with.
void SubscriptionScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  _pages->JumpLeft();
  _pages->Refresh();
}

// The answer may come after the screen has gone, and the rewards are shown even then.
void SubscriptionScreen::Buy(IAPItemType product) {
  const Action leave = Bind([this] {
    if (IsScreenActive()) Finish();
  });
  IAPHelper::StartPurchase(product, kScreenSource, [leave, product](IAPResultType result) {
    if (result == IAPResultType::Fail) return ShowFailure();
    // The menu goes on at once, while the thanks and the rewards are shown.
    leave();
    ThankThenShowRewards(product, {});
  });
}

SubscriptionShopItem& SubscriptionShopItem::Add(UiParent parent, std::string name) {
  auto& plate = kit::Plate(parent, kit::Tone::Orange, {.size = {kit::kContentWidth, SubscriptionPages::kHeight + 60}},
                           {.shadow = true});
  plate.GetNode().name = std::move(name);
  auto& card = plate.GetNode().Add<SubscriptionShopItem>();
  card._pages = &SubscriptionPages::Add(plate, kit::kContentWidth - 60);
  return card;
}

void SubscriptionShopItem::Prepare(IAPItemType /*product*/, std::string purchaseSource, Action onComplete,
                                   Action /*onHide*/) {
  UpdateParameters(std::move(purchaseSource), std::move(onComplete));
  if (!std::exchange(_prepared, true)) {
    IAPHelper::OnItemBought().Subscribe(this, [this](const IAPTrack&) { UpdateActivity(); });
    WirePages(*_pages, *this, [this](IAPItemType product) { Buy(product); });
  }
  _pages->Refresh();
}

void SubscriptionShopItem::UpdateActivity() {
  GetNode().SetActive(ConfigSystem::GetBool(ConfigKeys::SubscriptionEnabled) && !AdManagerAdapter::IsNoAd());
}

void SubscriptionShopItem::OnEnable() {
  if (_pages) _pages->JumpLeft();
}

void SubscriptionShopItem::Buy(IAPItemType product) {
  IAPHelper::StartPurchase(product, PurchaseSource(),
                           [hide = Bind(&ShopItem::Hide), onComplete = Completion(), product](IAPResultType result) {
                             if (result == IAPResultType::Fail) return ShowFailure();
                             // The shop closes itself after this purchase.
                             hide();
                             ThankThenShowRewards(product, onComplete);
                           });
}

void SubscriptionFlowItem::Process(Action onComplete) {
  if (_afterWin && !AdManagerAdapter::IsNoAd() && !SubscriptionHelper::HoldsSubscription(IAPItemType::limited_sub) &&
      SubscriptionHelper::ShouldShowSubscriptionFlow()) {
    return ScreenManager::ShowScreen(ScreenType::SubscriptionScreen, std::move(onComplete));
  }
  onComplete();
}

}  // namespace lark::services
