// Rewards as pictures with their amounts.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "framework/inventory/reward_data.h"
#include "kit/views.h"

namespace lark::inline framework {

// What a tile stands on decides its backing.
enum class TileBacking { None, OnPaper, OnDark };

class RewardTileView : public UiComponent {
 public:
  RewardTileView(Image& icon, Text& amount) : icon(icon), amount(amount) {}

  void Show(const RewardData& reward);
  void Show(Sprite picture, std::string text);

  Image& icon;
  Text& amount;
};

// Empty until Show is called.
RewardTileView& RewardTile(UiParent parent, TileBacking backing = TileBacking::OnPaper, const Place& place = {});

// Tiles side by side, which shrink together when there are too many for the place.
class RewardRowView : public UiComponent {
 public:
  RewardRowView(Layout& row, TileBacking backing) : _row(row), _backing(backing) {}

  // Replaces what it showed.
  void Show(const std::vector<RewardData>& rewards);
  const std::vector<RewardTileView*>& Tiles() const { return _tiles; }

 private:
  Layout& _row;
  TileBacking _backing;
  std::vector<RewardTileView*> _tiles;
};

RewardRowView& RewardRow(UiParent parent, TileBacking backing = TileBacking::OnPaper, const Place& place = {});

}  // namespace lark::inline framework
