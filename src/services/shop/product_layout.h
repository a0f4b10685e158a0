// The parts that lay out what a product grants, for cards and offer screens. Each is filled from the product's rewards
// and may be filled again.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/inventory/reward_data.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/views.h"

namespace lark::services {

// The amount of one reward.
struct ShopTextItem {
  void UpdateVisuals(const RewardData& reward) const;
  // The plain number, also of a timed reward.
  void UpdateVisualsForSpecialOffer(const RewardData& reward) const;

  Text* text = nullptr;
  bool isStartingWithX = false;
  bool isSkipAdSpecialOffer = false;
};

// Up to six boosters in two rows that are the smaller the more they hold, beside the unlimited life if there is one.
// It is as wide as its content and kHeight high.
class ShopBoosterLayout final : public UiComponent {
 public:
  static constexpr float kHeight = 240;

  static ShopBoosterLayout& Add(UiParent parent);
  void Prepare(const std::vector<RewardData>& rewards);

 private:
  std::vector<Layout*> _rows;
  RewardTileView* _life = nullptr;
};

// Up to nine boosters in as many as three rows, which share its height, beside a heart when the product has a life.
class ShopBoosterObjectPositioner final : public UiComponent {
 public:
  static ShopBoosterObjectPositioner& Add(UiParent parent, float height);
  void Prepare(const std::vector<RewardData>& rewards);

  // How many stand in each row; none for more than nine.
  static std::vector<int> Distribute(int boosters, bool hasLife);

 private:
  Layout* _rows = nullptr;
  Node* _heartAndPlus = nullptr;
};

// The lettering of a slot grows with the slot's height, between two limits.
struct ShopTextItemPositioner {
  float FontSize(float slotHeight) const;

  float minSize = 0, minSizeAtHeight = 0;
  float maxSize = 0, maxSizeAtHeight = 0;
};

}  // namespace lark::services
