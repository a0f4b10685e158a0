#include "services/shop/shop_buttons.h"

#include "framework/config/config_keys.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_target.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/rewards/menu_targets.h"
#include "services/shop/shop_helper.h"
#include "services/shop/shop_screen_parameters.h"

namespace lark::services {
namespace {

kit::CounterView& Track(kit::CounterView& counter, InventoryItemType type) {
  InventoryHelper::RegisterTracker(counter, type, [&counter](int amount) { counter.SetValue(amount); });
  return counter;
}

// Keeps a screen's coin counter on the coin bar of the scene below, at the bar's scale (a row of counters may be
// shrunk to fit) with left edges and middles together, for as long as that bar is in sight. The bar is looked up once
// per showing; what moves the counter is a change of the bar's place or scale.
class OverTheSceneCoinBar final : public UiComponent {
  // Smaller changes are rounding, and would redraw every frame.
  static constexpr float kSlack = 0.5f;  // canvas units
  static constexpr float kScaleSlack = 0.001f;

  void OnEnable() override {
    const RewardTargetHelper::Found bar = RewardTargetHelper::TryGetTarget(RewardTargetType::CoinBar);
    _bar = bar.target ? &bar.target->GetNode().Get<RectTransform>() : nullptr;
  }

  void LateUpdate() override {
    if (!_bar || !_bar->GetNode().IsActiveInHierarchy()) return;
    Node& node = GetNode();
    const Vec3 scale = _bar->GetNode().WorldScale() / node.Parent()->WorldScale();
    if (glm::distance(scale, node.LocalScale()) > kScaleSlack) node.SetLocalScale(scale);
    const Vec2 shift = _bar->WorldBounds().At({0, 0.5f}) - GetRect().WorldBounds().At({0, 0.5f});
    if (glm::length(shift) > kSlack) node.SetPosition(node.Position() + Vec3(shift, 0));
  }

  Ref<RectTransform> _bar;
};

}  // namespace

ShopButton& ShopButton::Add(UiParent parent) {
  auto& view = kit::SideButton(parent, "Shop", "icons/shop", kit::Tone::Teal, "Shop", {});
  Node& badge = kit::Holder(kit::Pill(view.Face(), "Free", kit::Tone::Red,
                                      {.anchor = Anchor::Top, .size = {140, 60}, .pivot = kCenterPivot}));
  badge.SetActive(false);
  auto& button = view.GetNode().Add<ShopButton>(badge);
  // The free chest's introduction flies here.
  view.GetNode().Add<GenericRewardTarget>(
      RewardTargetType::Shop,
      std::vector<TargetRectReference>{{.isInventoryTarget = false, .targetRect = view.GetRect()}});
  view.AddListener(button.Bind(&ShopButton::OnClick));
  view.GetNode().SetActive(ShopHelper::IsEnabled());
  return button;
}

void ShopButton::PlayCollectAnim() {
  _notification.SetActive(true);
  kit::PopIn(_notification);
}

void ShopButton::RefreshBadge() {
  if (FreeChestAdapter::Get().wasIntroShown() && ShopHelper::IsNotificationAvailable()) return PlayCollectAnim();
  _notification.SetActive(false);
}

void ShopButton::OnClick() {
  ShopScreenParameters parameters;
  parameters.source = "shop";
  parameters.onScreenClosed = Bind(&ShopButton::RefreshBadge);
  ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters);
}

void OpenShopFromHud(const std::string& source) { ShopHelper::Open("menu_" + source + "_hud"); }

void AddTicketBar(UiParent parent) {
  if (!ConfigSystem::GetBool(ConfigKeys::SkipAdEnabled)) return;
  constexpr InventoryItemType kTicket = InventoryItemType::SkipAdTicket;
  auto& counter =
      kit::Counter(parent, "Tickets", "icons/ticket", [] { OpenShopFromHud("ticket"); }, {.size = {270, 0}});
  counter.GetNode().Add<services::CounterRewardTarget>(counter, RewardTargetType::TicketBar, std::vector{kTicket});
  Track(counter, kTicket);
}

kit::CounterView& AddCoinCounter(UiParent parent, const Place& place) {
  return Track(kit::Counter(parent, "CoinCount", "icons/coin", {}, place), InventoryItemType::Currency1);
}

kit::CounterView& AddCornerCoinCounter(UiParent root) {
  kit::CounterView& counter = AddCoinCounter(root, {.anchor = Anchor::TopLeft, .at = {kit::kMargin, -100}});
  counter.GetNode().Add<OverTheSceneCoinBar>();
  return counter;
}

}  // namespace lark::services
