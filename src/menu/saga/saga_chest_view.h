// The gift box of the level map's chest, as it stands on the menu and as it opens on its screen. Its clips are the
// animator states "SagaIdle", "SagaFall" (it drops into place), "Collect" and "Collect2" (the lid springs off and one
// or two rewards rise out).
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/inventory/reward_data.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::menu {

class SagaChestView final : public UiComponent {
 public:
  static constexpr int kRewardSlots = 2;

  static SagaChestView& Create(UiParent parent, float size, const Place& place = {});

  explicit SagaChestView(float size) : _size(size) {}

  // Answers the seconds that the clip lasts.
  float Play(std::string_view state);
  // Fills the labels that rise at the opening; answers how many it used.
  int SetRewards(const std::vector<RewardData>& rewards);
  RectTransform& Box() const { return *_box; }

 private:
  void OnAttached() override;
  void AddOpening(std::string name, int count);

  float _size;
  RectTransform* _box = nullptr;
  Node *_lid = nullptr, *_glow = nullptr;
  Image* _lidImage = nullptr;
  std::vector<RewardTileView*> _rewards;
  Animator* _animator = nullptr;
};

}  // namespace lark::menu
