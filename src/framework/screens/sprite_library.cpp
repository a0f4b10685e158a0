/*
 * Turns an item into a sprite type and a sprite type into a picture, by searching two constant
 * tables from the top. An updater remembers a type and style and draws the result on the Image
 * beside it. A container gathers the updaters below it and hands them the boosters of a reward
 * list. Gathering has to come first, because the update walks only the list that the last
 * gathering left.
 */
#include "framework/screens/sprite_library.h"

#include <algorithm>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/ui/image.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/logging/log.h"

namespace lark::inline framework {
namespace {

// A row may leave out its third value, and then the ribbon shows the same picture as elsewhere.
struct SpriteData {
  SpriteType type;
  const char* sprite;
  const char* onRibbon = sprite;
};

// The search stops at the first match, so a second row for the same type would never be reached.
// Apart from that the order of rows is free. A new SpriteType needs a row here, or GetSprite logs
// an error for it.
constexpr SpriteData kLibrary[] = {
    {SpriteType::Currency1, "icons/coin", "rewards/coins_2"},
    {SpriteType::Booster1, "icons/helicopter"},
    {SpriteType::Booster1Timed, "rewards/helicopter_timed"},
    {SpriteType::Booster2, "icons/hint"},
    {SpriteType::Booster2Timed, "rewards/hint_timed"},
    {SpriteType::Booster3, "icons/magnet"},
    {SpriteType::Booster3Timed, "rewards/magnet_timed"},
    {SpriteType::NoAds, "icons/no_ads"},
    {SpriteType::X2Multiplier, "icons/x2"},
    {SpriteType::Life, "icons/heart"},
    {SpriteType::UnlimitedLifeTimed, "icons/heart_unlimited"},
    {SpriteType::StarCollection, "icons/star"},
    {SpriteType::SkipAdClicked, "icons/ticket"},
    {SpriteType::StarCollectionChestSmall, "rewards/chest_blue"},
    {SpriteType::StarCollectionChestMedium, "rewards/chest_purple"},
    {SpriteType::StarCollectionChestBig, "rewards/chest_gold"},
    {SpriteType::BronzeTrophy, "rewards/trophy_bronze"},
    {SpriteType::SilverTrophy, "rewards/trophy_silver"},
    {SpriteType::GoldTrophy, "icons/trophy"},
    {SpriteType::PlatinumTrophy, "rewards/trophy_platinum"},
    {SpriteType::RubyTrophy, "rewards/trophy_ruby"},
    {SpriteType::LegendTrophy, "rewards/trophy_legend"},
    {SpriteType::Currency1Ribbon, "rewards/coins_2"},
    {SpriteType::Booster1Ribbon, "icons/helicopter"},
    {SpriteType::Booster2Ribbon, "icons/hint"},
    {SpriteType::Booster3Ribbon, "icons/magnet"},
    {SpriteType::Booster1WhiteBackground, "icons/helicopter"},
    {SpriteType::Booster2WhiteBackground, "icons/hint"},
    {SpriteType::Booster3WhiteBackground, "icons/magnet"},
    {SpriteType::CurrencyPack1, "rewards/coins_1"},
    {SpriteType::CurrencyPack2, "rewards/coins_2"},
    {SpriteType::CurrencyPack3, "rewards/coins_3"},
    {SpriteType::CurrencyPack4, "rewards/coins_4"},
    {SpriteType::CurrencyPack5, "rewards/coins_5"},
    {SpriteType::CurrencyPack6, "rewards/coins_6"},
    {SpriteType::SkipAdTicketPack, "rewards/ticket_pack"},
    {SpriteType::CurrencyChest1, "rewards/chest_wood"},
    {SpriteType::CurrencyChest2, "rewards/chest_wood_open"},
    {SpriteType::CurrencyChest3, "rewards/chest_blue"},
    {SpriteType::CurrencyChest4, "rewards/chest_blue_open"},
    {SpriteType::CurrencyChest5, "rewards/chest_purple"},
    {SpriteType::CurrencyChest6, "rewards/chest_purple_open"},
    {SpriteType::CurrencyChest7, "rewards/chest_red"},
    {SpriteType::CurrencyChest8, "rewards/chest_red_open"},
    {SpriteType::Booster1Offset, "icons/helicopter"},
    {SpriteType::Booster2Offset, "icons/hint"},
    {SpriteType::Booster3Offset, "icons/magnet"},
    {SpriteType::WheelSpinTicket, "icons/wheel_ticket"},
    {SpriteType::PreBooster1, "icons/rocket"},
    {SpriteType::PreBooster2, "icons/fuel"},
    {SpriteType::PreBooster3, "icons/shield"},
    {SpriteType::Booster4, "icons/cone"},
    {SpriteType::Booster4Timed, "rewards/cone_timed"},
    {SpriteType::GoldenPassFreeChest1, "rewards/chest_wood"},
    {SpriteType::GoldenPassFreeChest2, "rewards/chest_blue"},
    {SpriteType::GoldenPassGoldChest1, "rewards/chest_purple"},
    {SpriteType::GoldenPassGoldChest2, "rewards/chest_red"},
    {SpriteType::GoldenPassGoldChest3, "rewards/chest_gold"},
    {SpriteType::Energy, "icons/energy"},
};

struct ItemPicture {
  InventoryItemType item;
  SpriteType sprite;
};

// Several items may share one picture: PreBooster1 and PreBooster1Timed both lead to
// SpriteType::PreBooster1. The result is looked up again in kLibrary, so an item's picture needs a
// row in both tables.
constexpr ItemPicture kItemPictures[] = {
    {InventoryItemType::Currency1, SpriteType::Currency1},
    {InventoryItemType::Booster1, SpriteType::Booster1},
    {InventoryItemType::Booster1Timed, SpriteType::Booster1Timed},
    {InventoryItemType::Booster2, SpriteType::Booster2},
    {InventoryItemType::Booster2Timed, SpriteType::Booster2Timed},
    {InventoryItemType::Booster3, SpriteType::Booster3},
    {InventoryItemType::Booster3Timed, SpriteType::Booster3Timed},
    {InventoryItemType::Booster4, SpriteType::Booster4},
    {InventoryItemType::Booster4Timed, SpriteType::Booster4Timed},
    {InventoryItemType::NoAds, SpriteType::NoAds},
    {InventoryItemType::X2Multiplier, SpriteType::X2Multiplier},
    {InventoryItemType::Life, SpriteType::Life},
    {InventoryItemType::UnlimitedLifeTimed, SpriteType::UnlimitedLifeTimed},
    {InventoryItemType::SkipAdTicket, SpriteType::SkipAdTicketPack},
    {InventoryItemType::PreBooster1, SpriteType::PreBooster1},
    {InventoryItemType::PreBooster2, SpriteType::PreBooster2},
    {InventoryItemType::PreBooster3, SpriteType::PreBooster3},
    {InventoryItemType::PreBooster1Timed, SpriteType::PreBooster1},
    {InventoryItemType::PreBooster2Timed, SpriteType::PreBooster2},
    {InventoryItemType::PreBooster3Timed, SpriteType::PreBooster3},
    {InventoryItemType::WheelSpinTicket, SpriteType::WheelSpinTicket},
    {InventoryItemType::Energy, SpriteType::Energy},
};

// Goes depth first, a node before its children and the children in their order, which fixes the
// order in which slots are filled later. An inactive child is skipped with all that lies below it,
// while the starting node is not tested.
void CollectUpdaters(const Node& node, std::vector<Ref<SpriteUpdater>>& into) {
  if (auto* updater = node.Find<SpriteUpdater>()) into.emplace_back(updater);
  for (const Node* child : node.Children()) {
    if (child->IsActive()) CollectUpdaters(*child, into);
  }
}

}  // namespace

Sprite SpriteLibraryHelper::GetSprite(SpriteType type, SpriteStyle style) {
  const auto* entry = std::ranges::find(kLibrary, type, &SpriteData::type);
  if (entry == std::end(kLibrary)) {
    Log::Error("Sprite {} not found in {} SpriteLibrary", EnumName(type), EnumName(style));
    return {};
  }
  // Only Ribbon has a column of its own; WhiteBackground and Shine get the same picture as
  // Default. Currency1 gives "rewards/coins_2" for Ribbon and "icons/coin" for the other three.
  return style == SpriteStyle::Ribbon ? entry->onRibbon : entry->sprite;
}

Sprite SpriteLibraryHelper::GetSprite(InventoryItemType type, SpriteStyle style) {
  return GetSprite(GetSpriteType(type), style);
}

SpriteType SpriteLibraryHelper::GetSpriteType(InventoryItemType type) {
  const auto* entry = std::ranges::find(kItemPictures, type, &ItemPicture::item);
  // Unlike a sprite type without a picture, an item without a row is refused here, so the
  // GetSprite overload for items never reaches its own lookup.
  Require(entry != std::end(kItemPictures), "{} has no sprite type", EnumName(type));
  return entry->sprite;
}

bool SpriteLibraryHelper::IsBoosterSpriteType(SpriteType type) {
  // The test goes by the enum's numbers: 1 to 6 for the boosters and 140 to 142 for the
  // pre-boosters. A value added inside either range counts as a booster at once, whatever its
  // name. Booster1Ribbon at 81 and Booster4 at 150 lie outside.
  return (type >= SpriteType::Booster1 && type <= SpriteType::Booster3Timed) ||
         (type >= SpriteType::PreBooster1 && type <= SpriteType::PreBooster3);
}

void SpriteUpdater::UpdateSprite() {
  if (auto* image = GetNode().Find<Image>()) {
    image->SetSprite(SpriteLibraryHelper::GetSprite(_type, _style));
  } else {
    Log::Error("SpriteUpdater requires an Image component");
  }
}

void SpriteUpdater::UpdateSprite(SpriteType type, SpriteStyle style) {
  // Both are stored before drawing, so IsBoosterSprite answers for the new type even when the node
  // has no Image to draw on.
  _type = type;
  _style = style;
  UpdateSprite();
}

void SpriteUpdaterContainer::CollectSpriteUpdaterItems() {
  // Starting from an empty list keeps a repeated call from holding an updater twice. Children
  // added or switched on afterwards are not slots until this runs again.
  _items.clear();
  CollectUpdaters(GetNode(), _items);
}

void SpriteUpdaterContainer::UpdateSprites(const std::vector<RewardData>& rewards) {
  // The position only moves forward, so one call fills a slot at most once. With slots showing
  // Life, Booster1 and Booster2, the first booster reward goes to the second slot, the next to the
  // third, and a further one ends the method.
  auto slot = _items.begin();
  for (const RewardData& reward : rewards) {
    // A reward that is no booster uses up no slot.
    if (!InventoryHelper::IsBoosterType(reward.type)) continue;
    // Slots are chosen by the picture they hold now, not by the reward. The list holds references,
    // so each is tested before use and an empty one is passed over.
    slot = std::find_if(slot, _items.end(), [](const auto& item) { return item && item->IsBoosterSprite(); });
    if (slot == _items.end()) return;
    (*slot++)->UpdateSprite(SpriteLibraryHelper::GetSpriteType(reward.type), SpriteStyle::Default);
  }
}

}  // namespace lark::inline framework
