/*
 * Builds reward tiles and rows of them. A tile is laid out empty and filled by Show; a row makes
 * new tiles on each Show, sized to its own height.
 */
#include "framework/rewards/reward_tiles.h"

#include "engine/ui/text.h"
#include "framework/screens/sprite_library.h"
#include "kit/labels.h"
#include "kit/surfaces.h"
#include "kit/theme.h"

namespace lark::inline framework {
namespace {

constexpr Vec2 kTileSize{236, 280};

}  // namespace

void RewardTileView::Show(const RewardData& reward) {
  // NoAds is owned or not, so it shows no amount.
  const bool hasAmount = reward.type != InventoryItemType::NoAds;
  Show(SpriteLibraryHelper::GetSprite(reward.type), hasAmount ? reward.GetText() : "");
}

void RewardTileView::Show(Sprite picture, std::string text) {
  icon.SetSprite(picture).SetEnabled(static_cast<bool>(picture));
  amount.SetText(std::move(text));
}

RewardTileView& RewardTile(UiParent parent, TileBacking backing, const Place& place) {
  RectTransform& rect = AddRect(parent, "RewardTile", kit::Sized(place, kTileSize));
  // The measures below are shares of the real height, so a tile scales as a whole: at 280 the icon
  // is 179.2 and the lettering 61.6.
  const float height = rect.Height();
  if (backing != TileBacking::None) {
    kit::Rounded(rect, Stretch(), backing == TileBacking::OnPaper ? kit::kDarkPaper : kWhite.WithAlpha(0.14f),
                 height * 0.18f);
  }
  Image& icon = AddImage(rect, {}, {.at = {0, height * 0.11f}, .size = Vec2(height * 0.64f)});
  icon.SetEnabled(false);
  const kit::Tone lettering = backing == TileBacking::OnPaper ? kit::Tone::White : kit::Tone::Ink;
  Text& amount = AddText(rect, "", kit::Outlined(height * 0.22f, lettering),
                         {.anchor = Anchor::BottomEdge, .at = {0, height * 0.03f}, .size = {-16, height * 0.3f}});
  return rect.GetNode().Add<RewardTileView>(icon, amount);
}

void RewardRowView::Show(const std::vector<RewardData>& rewards) {
  // The tiles die with their nodes, so pointers taken from Tiles() earlier must not be used after
  // this.
  _row.GetNode().DestroyChildren();
  _tiles.clear();
  // Keeps the proportions: a row 140 high gives 140 / 280 = 0.5, so tiles of 118 by 140.
  const Vec2 size = kTileSize * (GetRect().Height() / kTileSize.y);
  for (const RewardData& reward : rewards)
    _tiles.emplace_back(&RewardTile(_row, _backing, {.size = size}))->Show(reward);
}

RewardRowView& RewardRow(UiParent parent, TileBacking backing, const Place& place) {
  RectTransform& box = kit::FitBox(parent, kit::Sized(place, {kit::kBodyWidth, kTileSize.y}));
  return box.GetNode().Add<RewardRowView>(AddRow(box, {.spacing = 28}), backing);
}

}  // namespace lark::inline framework
