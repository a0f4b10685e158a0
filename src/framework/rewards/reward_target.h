// The places on screen that rewards fly to: the coin bar, the play button and so on. Whoever flies a reward asks for
// the target, flies to its rectangle and tells it of each arrival, so that it can play its own reaction.
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/inventory/inventory_item_type.h"

namespace lark::inline framework {

enum class RewardTargetType {
  PlayButton = 0,
  MultiplierGage = 1,
  X2Button = 2,
  CoinBar = 3,
  TicketBar = 4,
  Shop = 5,
  WheelOfLuck = 6,
  LifeBar = 7,
  MultiplierPlatform = 8,
  EnergyBar = 9,
};

struct TargetRectReference {
  bool isInventoryTarget = true;  // Off, the entry is reached through the target's type only.
  InventoryItemType itemType{};
  Ref<RectTransform> targetRect;
};

class RewardTarget : public Component {
 public:
  // Give it at least one entry.
  explicit RewardTarget(RewardTargetType type, std::vector<TargetRectReference> targets = {})
      : targets(std::move(targets)), _type(type) {}

  RewardTargetType Type() const { return _type; }

  // One flying item has arrived; the whole flight has ended.
  virtual void OnSingleComplete(InventoryItemType itemType) = 0;
  virtual void OnSequenceComplete(InventoryItemType itemType) = 0;

  virtual RectTransform* GetTargetRect(InventoryItemType itemType) const;
  virtual RectTransform* GetFirstTargetRect() const { return targets.at(0).targetRect.Get(); }

  std::vector<TargetRectReference> targets;

 private:
  RewardTargetType _type;
};

// A target with no reaction.
class GenericRewardTarget final : public RewardTarget {
 public:
  using RewardTarget::RewardTarget;

  void OnSingleComplete(InventoryItemType) override {}
  void OnSequenceComplete(InventoryItemType) override {}
};

// Finds the first match among the targets on active nodes.
class RewardTargetHelper {
 public:
  // Both null when there is none.
  struct Found {
    RewardTarget* target = nullptr;
    RectTransform* rect = nullptr;
  };

  // By the item kind when there is one, else by the type; throws with neither.
  static RewardTarget* GetRewardTarget(std::optional<InventoryItemType> itemType,
                                       std::optional<RewardTargetType> targetType = {});
  static Found TryGetTarget(InventoryItemType type);
  static Found TryGetTarget(RewardTargetType type);
};

}  // namespace lark::inline framework
