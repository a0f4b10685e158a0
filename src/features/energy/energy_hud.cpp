/*
 * Builds the energy counter and the cost badge, and keeps the counter current through a component
 * that listens to EnergyManager. The manager pushes amounts and remaining times through its
 * events, and the component only formats them. The locators added here mark the nodes that an
 * energy animation can use as its start or end.
 */
#include "features/energy/energy_hud.h"

#include "features/energy/energy_helper.h"
#include "features/energy/energy_manager.h"
#include "kit/kit.h"
#include "services/rewards/menu_targets.h"
#include "services/shop/shop_buttons.h"

namespace lark::features {
namespace {

class EnergyBarUI final : public services::CounterRewardTarget {
 public:
  EnergyBarUI(kit::CounterView& counter, Text& timer)
      : CounterRewardTarget(counter, RewardTargetType::EnergyBar, {InventoryItemType::Energy}), _timer(timer) {}

  // The text is written again after the base class has handled the reward, so that it ends as
  // amount over capacity, such as "4/5".
  void OnSingleComplete(InventoryItemType type) override {
    CounterRewardTarget::OnSingleComplete(type);
    UpdateEnergyVisuals(EnergyManager::CurrentEnergy());
  }

 private:
  void OnCreate() override {
    EnergyManager::OnEnergyChanged().Subscribe(this, &EnergyBarUI::UpdateEnergyVisuals);
    EnergyManager::OnTimerTick().Subscribe(this, &EnergyBarUI::UpdateTimerVisuals);
    // Comes after both subscriptions, so that a bar built in the middle of a countdown gets its
    // amount and time at once. Before the rules run it raises nothing.
    EnergyManager::RefreshUI();
  }

  void UpdateEnergyVisuals(int amount) {
    const int capacity = EnergyConfigHelper::BarCapacity();
    counter.SetText(fmt::format("{}/{}", amount, capacity));
    // At or above capacity there is no countdown, and the manager sends no ticks either: 4/5 shows
    // the timer, 5/5 and 7/5 hide it.
    kit::Holder(_timer).SetActive(amount < capacity);
  }

  void UpdateTimerVisuals(TimeSpan remaining) { _timer.SetText(EnergyHelper::FormatCountdown(remaining)); }

  Text& _timer;
};

void SellEnergy() {
  if (!EnergyConfigHelper::IsCoinPurchaseScreenEnabled()) return services::OpenShopFromHud("energy");
  EnergyManager::HandleShowEnergyScreen(EnergyAnalyticsKeys::Hud);
}

}  // namespace

kit::CounterView& AddEnergyBar(UiParent parent, const Place& place, bool sellsEnergy) {
  auto& counter = kit::Counter(parent, "Energy", "icons/energy", sellsEnergy ? SellEnergy : Action(),
                               kit::Sized(place, {sellsEnergy ? 350 : 300, 92}));
  counter.GetNode().SetActive(EnergyHelper::IsEnabled());
  Text& timer = kit::Pill(counter, "", kit::Tone::Ink,
                          {.anchor = Anchor::Bottom, .at = {12, -24}, .size = {164, 60}, .pivot = kCenterPivot});
  counter.icon.GetNode().Add<EnergyRectTransformLocator>(EnergyAnimationSource::EnergyBar);
  counter.GetNode().Add<EnergyBarUI>(counter, timer);
  return counter;
}

Node& AddEnergyCostBadge(UiParent button, bool hideCostOfOne, const Place& place) {
  Image& rim = kit::Rounded(button, kit::Sized(place, {190, 96}), kWhite);
  kit::Plate(rim, kit::Tone::Ink, Stretch(7), {.radius = kit::kFullyRound, .lip = 0});
  AddImage(rim, "icons/energy", {.anchor = Anchor::Left, .at = {8, 0}, .size = Vec2(84)});
  AddText(rim, fmt::format("-{}", EnergyConfigHelper::CostPerLevel()), {.size = 60}, Stretch({84, 0, 22, 0}));

  Node& badge = rim.GetNode();
  badge.name = "EnergyCost";
  // A cost of 1 with `hideCostOfOne` hides the badge; a cost of 2 shows it either way.
  badge.SetActive(EnergyHelper::IsEnabled() && !(hideCostOfOne && EnergyHelper::IsPerLevelEnergyCostOne()));
  badge.Add<EnergyRectTransformLocator>(EnergyAnimationSource::PlayButtonEnergyContainer);
  return badge;
}

void AddEnergyToPlayButton(Node& face) {
  face.Add<EnergyRectTransformLocator>(EnergyAnimationSource::PlayButton);
  AddEnergyCostBadge(face);
}

}  // namespace lark::features
