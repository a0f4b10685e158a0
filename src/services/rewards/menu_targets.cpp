/*
 * Registers where rewards land in the menu. A target lists pairs of item type and rectangle, and a
 * flight looks its item up there and reports back as it lands. Here the counter targets send their
 * items to the counter's icon, and the play button takes boosters, the multiplier and skins at one
 * landing spot.
 */
#include "services/rewards/menu_targets.h"

#include "engine/core/enum_names.h"
#include "engine/ui/image.h"
#include "framework/inventory/inventory_helper.h"
#include "kit/indicators.h"
#include "services/skins/skin_helper.h"

namespace lark::services {

using enum InventoryItemType;

CounterRewardTarget::CounterRewardTarget(kit::CounterView& counter, RewardTargetType type,
                                         const std::vector<InventoryItemType>& items)
    : RewardTarget(type), counter(counter) {
  for (const InventoryItemType item : items)
    targets.push_back({.itemType = item, .targetRect = counter.icon.GetRect()});
}

void CounterRewardTarget::OnSingleComplete(InventoryItemType) { counter.Bump(); }

PlayButtonRewardTarget::PlayButtonRewardTarget(RectTransform& landing, Action react)
    : RewardTarget(RewardTargetType::PlayButton), _react(std::move(react)) {
  for (const InventoryItemType type :
       {Booster1, Booster1Timed, Booster2, Booster2Timed, Booster3, Booster3Timed, Booster4, Booster4Timed, PreBooster1,
        PreBooster2, PreBooster3, PreBooster1Timed, PreBooster2Timed, PreBooster3Timed, X2Multiplier}) {
    targets.push_back({.itemType = type, .targetRect = landing});
  }
  // Skins are found by asking SkinHelper about every item type, so a new skin needs no entry here,
  // whereas a new booster must be added to the list above.
  for (const InventoryItemType type : EnumValues<InventoryItemType>()) {
    if (SkinHelper::IsSkin(type)) targets.push_back({.itemType = type, .targetRect = landing});
  }
}

kit::CounterView& CoinBar(UiParent parent, Action onTap, const Place& place) {
  auto& counter = kit::Counter(parent, "Coins", "icons/coin", std::move(onTap), place);
  // The target lives on the counter's own node, as it keeps a reference to the counter.
  counter.GetNode().Add<CoinBarRewardTarget>(counter);
  InventoryHelper::RegisterTracker(counter, Currency1, [&counter](int coins) { counter.SetValue(coins); });
  return counter;
}

}  // namespace lark::services
