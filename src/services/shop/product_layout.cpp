/*
 * Turns a product's rewards into booster slots, a sign for lives and amount texts. For both
 * layouts Add builds the lasting frame once, and Prepare picks out the boosters, empties the rows
 * and fills them again. ShopBoosterLayout takes its slot heights from tables for one to six
 * boosters, whereas ShopBoosterObjectPositioner divides its own height among the rows that
 * Distribute asks for. Rewards that are neither boosters nor the layout's kind of life are passed
 * over, and the caller has to show them.
 */
#include "services/shop/product_layout.h"

#include <algorithm>
#include <array>

#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/kit.h"

namespace lark::services {
namespace {

constexpr float kSlotAspect = 0.8f;
constexpr float kSlotGap = 12;

// By the number of boosters, from one on.
constexpr std::array kSlotHeights{240.f, 240.f, 220.f, 116.f, 116.f, 116.f};
// Three boosters shrink from 220 to 180 to make room for the life slot. From four on there are two
// rows, and 116 + 8 + 116 is just kHeight.
constexpr std::array kSlotHeightsWithLife{240.f, 240.f, 180.f, 116.f, 116.f, 116.f};
// The row of each booster by its index: four boosters stand as three and one.
constexpr std::array kLineOfSlot{0, 0, 0, 1, 1, 1};

constexpr ShopTextItemPositioner kSlotLettering{
    .minSize = 26, .minSizeAtHeight = 70, .maxSize = 52, .maxSizeAtHeight = 220};

// The parameter is a copy, so the caller's rewards stay whole. The boosters keep their order.
std::vector<RewardData> BoostersOf(std::vector<RewardData> rewards) {
  std::erase_if(rewards, [](const RewardData& reward) { return !InventoryHelper::IsBoosterType(reward.type); });
  return rewards;
}

RewardTileView& AddSlot(UiParent parent, float height) {
  return RewardTile(parent, TileBacking::OnPaper, {.size = {height * kSlotAspect, height}});
}

RewardTileView& AddBooster(UiParent parent, float height, const RewardData& booster) {
  RewardTileView& slot = AddSlot(parent, height);
  slot.Show(booster);
  // A timed booster keeps its duration, which is no count.
  if (!InventoryHelper::IsTimedItem(booster.type)) {
    ShopTextItem{.text = &slot.amount, .isStartingWithX = true}.UpdateVisuals(booster);
  }
  return slot;
}

// The old slots must leave the layout now, though they last to the end of the frame.
void Empty(Node& node) {
  // The loop walks a copy of the child list, so a change to the list on the way cannot upset it.
  for (Node* child : std::vector(node.Children())) child->SetActive(false);
  node.DestroyChildren();
}

}  // namespace

// The ticket form wins over isStartingWithX. `text` must be set before either method is called.
void ShopTextItem::UpdateVisuals(const RewardData& reward) const {
  text->SetText(isSkipAdSpecialOffer ? fmt::format("x {}\nTickets", reward.amount)
                                     : (isStartingWithX ? "x" : "") + InventoryHelper::GetAmountString(reward));
}

void ShopTextItem::UpdateVisualsForSpecialOffer(const RewardData& reward) const {
  text->SetText(fmt::format("{}{}", isStartingWithX ? "x" : "", reward.amount));
}

ShopBoosterLayout& ShopBoosterLayout::Add(UiParent parent) {
  Layout& line = AddRow(parent, {.spacing = kSlotGap}, {.size = {0, kHeight}});
  auto& layout = line.GetNode().Add<ShopBoosterLayout>();
  Layout& column = AddColumn(line, {.spacing = 8});
  // The order counts: kLineOfSlot indexes these rows, and Prepare keeps the front one switched on.
  layout._rows = {&AddRow(column, {.spacing = kSlotGap}), &AddRow(column, {.spacing = kSlotGap})};
  layout._life = &AddSlot(line, kHeight);
  return layout;
}

void ShopBoosterLayout::Prepare(const std::vector<RewardData>& rewards) {
  const auto life = std::ranges::find(rewards, InventoryItemType::UnlimitedLifeTimed, &RewardData::type);
  const bool hasLife = life != rewards.end();
  _life->GetNode().SetActive(hasLife);
  if (hasLife) _life->Show(*life);

  for (Layout* row : _rows) {
    Empty(row->GetNode());
    row->GetNode().SetActive(row == _rows.front());
  }
  const std::vector<RewardData> boosters = BoostersOf(rewards);
  for (size_t i = 0; i < boosters.size(); ++i) {
    // The second row comes on with the fourth booster, so a lone row does not share the height
    // with an empty one.
    Layout& row = *_rows[kLineOfSlot.at(i)];
    row.GetNode().SetActive(true);
    // The height goes by the total, so all slots match. With no boosters the loop does not run and
    // size() - 1 cannot wrap; with more than six, at() throws.
    AddBooster(row, (hasLife ? kSlotHeightsWithLife : kSlotHeights).at(boosters.size() - 1), boosters[i]);
  }
}

ShopBoosterObjectPositioner& ShopBoosterObjectPositioner::Add(UiParent parent, float height) {
  Layout& line = AddRow(parent, {.spacing = kSlotGap}, {.size = {0, height}});
  auto& positioner = line.GetNode().Add<ShopBoosterObjectPositioner>();
  positioner._rows = &AddColumn(line);
  positioner._heartAndPlus = &AddRow(line, {.spacing = kSlotGap}).GetNode();
  AddImage(*positioner._heartAndPlus, "glyphs/plus", {.size = Vec2(height * 0.2f)}, kit::kSoftInk);
  AddImage(*positioner._heartAndPlus, "icons/heart", {.size = Vec2(height * 0.6f)});
  return positioner;
}

// Earlier rows take the remainder. Seven boosters stand as 4 and 3, but beside a heart, where a
// row has less width, as 3, 2 and 2. The counts add up to the number of boosters, which Prepare
// relies on when it steps through them.
std::vector<int> ShopBoosterObjectPositioner::Distribute(int boosters, bool hasLife) {
  constexpr int kMostBoosters = 9;
  if (boosters < 1 || boosters > kMostBoosters) return {};
  const int rows = boosters <= (hasLife ? 2 : 3) ? 1 : boosters <= (hasLife ? 6 : 8) ? 2 : 3;
  std::vector<int> counts;
  for (int row = 0; row < rows; ++row) counts.push_back(boosters / rows + (row < boosters % rows));
  return counts;
}

void ShopBoosterObjectPositioner::Prepare(const std::vector<RewardData>& rewards) {
  const bool hasLife = std::ranges::count(rewards, InventoryItemType::Life, &RewardData::type) > 0;
  _heartAndPlus->SetActive(hasLife);
  Empty(_rows->GetNode());

  const std::vector<RewardData> boosters = BoostersOf(rewards);
  const std::vector<int> counts = Distribute(static_cast<int>(boosters.size()), hasLife);
  auto booster = boosters.begin();
  for (const int count : counts) {
    // Within this loop there is at least one row, so the division is sound. A height of 218 gives
    // two rows of 109.
    const float height = GetRect().Height() / static_cast<float>(counts.size());
    Layout& row = AddRow(*_rows, {.spacing = kSlotGap});
    for (int i = 0; i < count; ++i) {
      AddBooster(row, height, *booster++).amount.SetStyle(kit::Plain(kSlotLettering.FontSize(height)));
    }
  }
}

float ShopTextItemPositioner::FontSize(float slotHeight) const {
  // Equal heights would make the division below one by zero.
  if (minSizeAtHeight == maxSizeAtHeight) return minSize;
  // With limits of 26 at 70 and 52 at 220, a slot of 145 is halfway and gets 39. Heights outside
  // the limits get the nearer size.
  return minSize + (maxSize - minSize) * Clamp01((slotHeight - minSizeAtHeight) / (maxSizeAtHeight - minSizeAtHeight));
}

}  // namespace lark::services
