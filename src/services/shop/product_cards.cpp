/*
 * Fills a product card and leaves in it what ShopItem::Prepare works with later: the price button
 * and the showRewards callback. Building draws what the look alone decides, while amounts,
 * boosters and further rewards wait until the callback gets the product's rewards. The callbacks
 * hold references or pointers to views inside the card, so they are good for as long as those
 * views live. Rewards without a place of their own on strips, bundles and banners become tiles in
 * a row at the end.
 */
#include "services/shop/product_cards.h"

#include <algorithm>

#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/kit.h"
#include "services/shop/product_layout.h"

namespace lark::services {
namespace {

using enum InventoryItemType;
using Rewards = std::vector<RewardData>;

constexpr float kRim = 14;
constexpr float kLip = 14;
constexpr float kRadius = 52;
constexpr Vec2 kTileSize{336, 500};
constexpr float kStripHeight = 236;
constexpr float kBundleHeight = 490;
constexpr float kBannerHeight = 450;
constexpr Vec2 kPriceSize{310, 136};
// Holds the button: its offset of 14 + 16 and its height of 136 make 166 of the 178.
constexpr float kPriceBand = 178;  // The coloured part under the paper.

const RewardData* Find(const Rewards& rewards, InventoryItemType type) {
  const auto found = std::ranges::find(rewards, type, &RewardData::type);
  return found == rewards.end() ? nullptr : &*found;
}

// Answers the paper, which is all of the plate but its rim and these margins.
Image& AddPlateAndPaper(ShopItem& card, const CardLook& look, Vec2 size, float right, float bottom) {
  // The size comes first, since the builders read the paper's Width() or Height() right afterwards
  // and lay out by it. For a tile of 336 by 500 the paper is 308 by 308.
  card.GetRect().SetPlace({.size = {look.width > 0 ? look.width : size.x, size.y}});
  kit::Plate(card, look.tone, Stretch(), {.radius = kRadius, .lip = kLip, .shadow = true});
  // The radius shrinks by the rim, 52 - 14 = 38, which keeps the inner corners concentric with the
  // plate's.
  return kit::Rounded(card, Stretch({kRim, kRim, right, bottom}), kit::kPaper, kRadius - kRim);
}

void AddPicture(UiParent parent, const CardLook& look, Place place) {
  RectTransform& frame = AddRect(parent, "Picture", place);
  kit::Glow(frame, {.size = place.size * 1.3f}, kit::PaletteOf(kit::Tone::Gold).light.WithAlpha(0.8f));
  AddImage(frame, look.picture, {.size = place.size});
}

void AddPriceButton(ShopItem& card, const Place& place) {
  // Label and action are empty here. ShopItem::Prepare sets the price and adds the listener
  // through card.button, so the card must be built before it is prepared.
  card.button = &kit::Button(card, "", kit::Tone::Green, {}, {.name = card.GetNode().name, .place = place});
}

void AddTag(ShopItem& card, const CardLook& look) {
  if (look.tag.empty()) return;
  // Centred 104 from the left and 240 wide, the unturned pill reaches 16 past the card's left
  // edge. The central pivot lets it tilt in place.
  Node& tag =
      kit::Holder(kit::Pill(card, look.tag, kit::Tone::Red,
                            {.anchor = Anchor::TopLeft, .at = {104, -14}, .size = {240, 66}, .pivot = kCenterPivot}));
  tag.SetLocalEuler({0, 0, 7});
}

// A tile for each reward that no other part of the card shows.
void ShowTheRest(Layout& row, const Rewards& rewards, float height,
                 const std::function<bool(InventoryItemType)>& isShown) {
  row.GetNode().DestroyChildren();
  bool isAny = false;
  for (const RewardData& reward : rewards) {
    if (isShown(reward.type)) continue;
    RewardTile(row, TileBacking::OnPaper, {.size = {height * 0.8f, height}}).Show(reward);
    isAny = true;
  }
  // An empty row is switched off, or it would still claim the spacing of the layout around it.
  row.GetNode().SetActive(isAny);
}

void BuildTile(ShopItem& card, const CardLook& look) {
  Image& paper = AddPlateAndPaper(card, look, kTileSize, kRim, kPriceBand);
  const float width = paper.GetRect().Width();
  AddPriceButton(card, {.anchor = Anchor::Bottom, .at = {0, kLip + 16}, .size = {width - 16, kPriceSize.y}});
  // On a tile with a picture the title is a placeholder that showRewards replaces with the first
  // reward's text. Without a picture the title stays, and the boosters fill the space above it.
  Text& caption = AddText(paper, look.title, kit::Plain(look.picture ? 62 : 50),
                          {.anchor = Anchor::Bottom, .at = {0, 8}, .size = {width - 24, 80}});
  if (!look.picture) {
    auto& boosters = ShopBoosterLayout::Add(kit::FitBox(paper, Stretch({16, 16, 16, 84})));
    card.showRewards = [&boosters](const Rewards& rewards) { boosters.Prepare(rewards); };
    return;
  }
  // The picture is 216 wide on a standard tile, where 308 - 24 leaves room to spare. A look with
  // width 250 has a paper of 222 and gets 198.
  AddPicture(paper, look, {.at = {0, 38}, .size = Vec2(std::min(width - 24, 216.f))});
  card.showRewards = [&caption](const Rewards& rewards) {
    if (!rewards.empty()) caption.SetText(rewards.front().GetText());
  };
}

void BuildStrip(ShopItem& card, const CardLook& look) {
  // The right margin is the button's 310 plus 22 on either side of it. The button is also raised
  // by half the lip, which puts it level with the middle of the paper.
  Image& paper = AddPlateAndPaper(card, look, {kit::kContentWidth, kStripHeight}, kPriceSize.x + 44, kRim + kLip);
  AddPriceButton(card, {.anchor = Anchor::Right, .at = {-22, kLip / 2}, .size = kPriceSize});
  AddPicture(paper, look, {.anchor = Anchor::Left, .at = {22, 0}, .size = Vec2(164)});
  Layout& line = AddRow(kit::FitBox(paper, Stretch({200, 10, 16, 10})), {.spacing = 48});
  Layout& words = AddColumn(line, {});
  if (!look.title.empty()) AddText(words, look.title, kit::Plain(60));
  // This one text has two uses: the fixed small print if the look has a note, otherwise the amount
  // that showRewards writes.
  Text& amount = AddText(words, look.note, look.note.empty() ? kit::Plain(60) : kit::Plain(40, kit::kSoftInk));
  Layout& rest = AddRow(line, {.spacing = 12});

  // hasNote is copied because the look is a reference that need not outlive the building.
  card.showRewards = [&amount, &rest, hasNote = !look.note.empty()](const Rewards& rewards) {
    if (rewards.empty()) return;
    // Tickets are the main reward wherever they stand in the list. Coins followed by 5 tickets
    // give the text "x 5" over "Tickets", and the coins become a tile of 136 by 170.
    const RewardData* tickets = Find(rewards, SkipAdTicket);
    const RewardData& main = tickets ? *tickets : rewards.front();
    if (!hasNote) ShopTextItem{.text = &amount, .isSkipAdSpecialOffer = tickets != nullptr}.UpdateVisuals(main);
    ShowTheRest(rest, rewards, 170, [&](InventoryItemType type) { return type == main.type; });
  };
}

void BuildBundle(ShopItem& card, const CardLook& look) {
  const bool isBanner = look.shape == CardShape::Banner;
  Image& paper =
      AddPlateAndPaper(card, look, {kit::kContentWidth, isBanner ? kBannerHeight : kBundleHeight}, kRim, kPriceBand);
  const float height = paper.GetRect().Height();
  AddPriceButton(card, {.anchor = Anchor::BottomRight, .at = {-22, kLip + 16}, .size = kPriceSize});
  // The title lies on the coloured band and ends 345 before the card's right edge, clear of the
  // 332 that the price button takes.
  AddText(card, look.title, kit::Aligned(kit::Outlined(74, look.tone), TextAlign::Left),
          {.anchor = Anchor::BottomEdge, .at = {-150, kLip + 30}, .size = {-390, 110}});

  AddPicture(paper, look, {.anchor = Anchor::Left, .at = {190, 14}, .size = Vec2(height - 44), .pivot = kCenterPivot});
  const ShopTextItem coins{&AddText(paper, "", kit::Outlined(height * 0.25f),
                                    {.anchor = Anchor::BottomLeft, .at = {20, 4}, .size = {340, height * 0.32f}})};
  Layout& line = AddRow(kit::FitBox(paper, Stretch({380, 16, 24, 16})), {.spacing = 12});
  // The paper is 298 high in a bundle and 258 in a banner, so slots are 240 and 218 high.
  const float slotHeight = std::min(height - 40, ShopBoosterLayout::kHeight);
  auto* positioner = isBanner ? &ShopBoosterObjectPositioner::Add(line, slotHeight) : nullptr;
  auto* layout = isBanner ? nullptr : &ShopBoosterLayout::Add(line);
  Layout& rest = AddRow(line, {.spacing = 12});

  // The coins item and both pointers are copied, since those locals end with this function. One of
  // the pointers is null, and isBanner picks the other.
  card.showRewards = [=, &rest](const Rewards& rewards) {
    if (const RewardData* reward = Find(rewards, Currency1)) coins.UpdateVisuals(*reward);
    isBanner ? positioner->Prepare(rewards) : layout->Prepare(rewards);
    ShowTheRest(rest, rewards, slotHeight, [=](InventoryItemType type) {
      // This must match what the chosen layout draws. A banner's heart stands for Life and a
      // bundle's slot for UnlimitedLifeTimed, so the life that the layout does not draw gets a
      // tile.
      return type == Currency1 || InventoryHelper::IsBoosterType(type) ||
             type == (isBanner ? Life : UnlimitedLifeTimed);
    });
  };
}

}  // namespace

void BuildProductCard(ShopItem& card, const CardLook& look) {
  switch (look.shape) {
    case CardShape::Tile:
      BuildTile(card, look);
      break;
    case CardShape::Strip:
      BuildStrip(card, look);
      break;
    case CardShape::Bundle:
    case CardShape::Banner:
      BuildBundle(card, look);
      break;
  }
  AddTag(card, look);
}

}  // namespace lark::services
