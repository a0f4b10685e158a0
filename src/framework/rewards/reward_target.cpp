/*
 * Finds where a reward should fly by searching the live scene on every call, with no registry, so
 * a target counts as soon as its node is active.
 */
#include "framework/rewards/reward_target.h"

#include "engine/core/error.h"
#include "engine/scene/scene.h"

namespace lark::inline framework {

RectTransform* RewardTarget::GetTargetRect(InventoryItemType itemType) const {
  // The first matching entry decides, even when its rectangle is null.
  for (const TargetRectReference& entry : targets) {
    if (entry.isInventoryTarget && entry.itemType == itemType) return entry.targetRect.Get();
  }
  return nullptr;
}

RewardTarget* RewardTargetHelper::GetRewardTarget(std::optional<InventoryItemType> itemType,
                                                  std::optional<RewardTargetType> targetType) {
  Require(itemType || targetType, "Null target type!");
  // The loaded scene goes before the persistent nodes. An item kind, when given, makes
  // `targetType` irrelevant.
  for (const Node* root : {&Scene::Root(), &Scene::Persistent()}) {
    for (RewardTarget* target : root->FindAllInChildren<RewardTarget>()) {
      if (!target->GetNode().IsActiveInHierarchy()) continue;
      if (itemType ? target->GetTargetRect(*itemType) != nullptr : target->Type() == targetType) return target;
    }
  }
  return nullptr;
}

RewardTargetHelper::Found RewardTargetHelper::TryGetTarget(InventoryItemType type) {
  RewardTarget* target = GetRewardTarget(type);
  return {target, target ? target->GetTargetRect(type) : nullptr};
}

RewardTargetHelper::Found RewardTargetHelper::TryGetTarget(RewardTargetType type) {
  RewardTarget* target = GetRewardTarget({}, type);
  // A match by type does not check the rectangle, so it can be null beside a found target.
  return {target, target ? target->GetFirstTargetRect() : nullptr};
}

}  // namespace lark::inline framework
