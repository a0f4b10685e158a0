/*
 * Builds the content of the tooltips and hands it to TooltipHelper::Show as a function. That
 * function runs before Show returns, or not at all when the tap is refused, which is why the
 * lambdas may capture the arguments by reference.
 */
#include "services/tooltips/tooltips.h"

#include "framework/rewards/reward_tiles.h"
#include "framework/screens/sprite_library.h"
#include "kit/kit.h"
#include "services/tooltips/tooltip_view.h"

namespace lark::services {
namespace {

constexpr float kTextSize = 52, kMaxTextWidth = 720;
constexpr Vec2 kTileSize{160, 200};
constexpr std::size_t kRewardsPerRow = 4;

// As wide as its words, up to a width at which it wraps.
void AddWords(UiParent parent, const std::string& words) {
  Text& text = AddText(parent, words, kit::Plain(kTextSize));
  // Measured unwrapped first: words 500 wide keep that width, while words 900 wide are wrapped at
  // 720.
  if (text.PreferredSize().x <= kMaxTextWidth) return;
  text.SetStyle(kit::Wrapped(text.Style()));
  text.GetRect().SetPlace({.size = {kMaxTextWidth, 0}});
}

void AddPictureAndWords(UiParent parent, Sprite picture, const std::string& words) {
  Layout& row = kit::Row(parent, {.spacing = 24});
  AddImage(row, picture, {.size = Vec2(140)});
  AddWords(row, words);
}

}  // namespace

void RewardTooltip::ShowTooltip(const TooltipPlacement& placement, const std::vector<RewardData>& rewards,
                                TooltipViewType look) {
  TooltipHelper::Show(look, placement, [&](Node& content) {
    // Rounds up, and the tiles are then shared out evenly: five rewards give (5 + 3) / 4 = 2 rows
    // of up to (5 + 1) / 2 = 3, so 3 and 2 instead of 4 and 1. An empty list gives 0 rows, but the
    // loop that divides by them does not run.
    const std::size_t rows = (rewards.size() + kRewardsPerRow - 1) / kRewardsPerRow;
    Layout* row = nullptr;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      if (i % ((rewards.size() + rows - 1) / rows) == 0) row = &kit::Row(content, {.spacing = 10});
      // The row is chosen before the plus is added, so a second row begins with the plus that
      // joins it to the first.
      if (i > 0) AddImage(*row, "glyphs/plus", {.size = Vec2(48)}, kit::kSoftInk).GetNode().name = "Plus";
      auto& tile = RewardTile(*row, TileBacking::None, {.size = kTileSize});
      tile.Show(SpriteLibraryHelper::GetSprite(rewards[i].type, SpriteStyle::Ribbon), rewards[i].GetText());
    }
  });
}

void MultiplierTooltip::ShowTooltip(const TooltipPlacement& placement, int seconds, SpriteType trophy) {
  // Whole minutes only, with the rest dropped: 1800 and 1859 seconds both read as 30.
  TooltipHelper::Show(TooltipViewType::Default, placement, [&](Node& content) {
    AddPictureAndWords(content, SpriteLibraryHelper::GetSprite(trophy),
                       fmt::format("Win double trophies\nfor {} min!", seconds / 60));
  });
}

void TimeLimitedBoosterTooltip::ShowTooltip(const TooltipPlacement& placement) {
  TooltipHelper::Show(TooltipViewType::Default, placement, [](Node& content) {
    AddPictureAndWords(content, "icons/clock", "One free use each level\nuntil the time is up!");
  });
}

void DescriptionTooltip::ShowTooltip(const TooltipPlacement& placement, const std::string& text, TooltipViewType look) {
  TooltipHelper::Show(look, placement, [&](Node& content) { AddWords(content, text); });
}

}  // namespace lark::services
