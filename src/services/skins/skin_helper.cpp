/*
 * Decides what a skin's card offers and what the player owns, over one fixed table that pairs skin
 * addresses with inventory items. Ownership is read from and written to the inventory, while the
 * equipped skin goes to the older persistence store, so granting and equipping are separate steps.
 * Store purchases arrive through the event that Init subscribes to. The skin of the limited-time
 * offer is worked out from what the player lacks until a card turn stores it; from then on the
 * stored one is used.
 */
#include "services/skins/skin_helper.h"

#include <algorithm>
#include <map>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/persistence/stored_json.h"
#include "services/purchases/iap_helper.h"

namespace lark::services {
namespace {

using enum InventoryItemType;
using services::IAPItemType;

constexpr int kGroups = 6;
constexpr int kStoreSkinIndex = 2;
constexpr int kSkinCardOrder = 2;  // of the limited-time offer's cards

// clang-format off
constexpr InventoryItemType kVehicleItems[kGroups][3] = {
    {VehicleStarter1, VehicleStarter2, Vehicle0}, {VehicleSporty1, VehicleSporty2, Vehicle1},
    {VehicleLuxury1,  VehicleLuxury2,  Vehicle2}, {VehicleMini1,   VehicleMini2,   Vehicle3},
    {VehicleBull1,    VehicleBull2,    Vehicle4}, {VehicleLandy1,  VehicleLandy2,  Vehicle5}};
constexpr InventoryItemType kTrailItems[kGroups][3] = {
    {TrailNone,       TrailStarter,    Trail0},   {TrailTurbo1,    TrailTurbo2,    Trail1},
    {TrailRainbow1,   TrailRainbow2,   Trail2},   {TrailElectric1, TrailElectric2, Trail3},
    {TrailDiscoStar1, TrailDiscoStar2, Trail4},   {TrailSpring1,   TrailSpring2,   Trail5}};
// clang-format on
constexpr InventoryItemType kEnvironmentItems[kGroups] = {EnvironmentStarter,     EnvironmentRural,
                                                          EnvironmentCobblestone, EnvironmentSnowy,
                                                          EnvironmentGreenCity,   EnvironmentLava};

constexpr std::array kLimitedTimeOfferRewardSequence = {VehicleMini1, VehicleSporty1, VehicleLandy2, VehicleBull1};

const PersistedItem<std::string> kPersistedItem{"SkinHelperPersistedItem", ""};
constexpr const char* kOfferSkinField = "LimitedTimeOfferSkinType";

// Built once from the three tables above. Vehicles and trails have three entries to a group,
// grounds have one at index 0, so looking up a ground with any other index finds nothing.
const std::map<UnlockedSkin, InventoryItemType>& SkinItems() {
  static const auto items = [] {
    std::map<UnlockedSkin, InventoryItemType> all;
    for (int group = 0; group < kGroups; ++group) {
      for (int index = 0; index < 3; ++index) {
        all[{SkinType::Vehicle, group, index}] = kVehicleItems[group][index];
        all[{SkinType::Trail, group, index}] = kTrailItems[group][index];
      }
      all[{SkinType::Environment, group, 0}] = kEnvironmentItems[group];
    }
    return all;
  }();
  return items;
}

bool Holds(InventoryItemType item) { return InventoryHelper::GetInventoryItem(item) > 0; }

// A skin is owned once: whatever brings it again gives nothing more.
void AddUnlessHeld(InventoryItemType item, const char* source) {
  if (!Holds(item)) InventoryHelper::AddInventoryItem(item, 1, source);
}

void StoreOfferSkin(int item) { PersistenceManager::Set(kPersistedItem, Json{{kOfferSkinField, item}}.dump()); }

// 0 until one is fixed.
int StoredOfferSkin() {
  // Writes a zero record when nothing is stored yet, so that the read below has a JSON object to
  // look in.
  if (PersistenceManager::Get(kPersistedItem).empty()) StoreOfferSkin(0);
  return ReadStoredJson(kPersistedItem).value(kOfferSkinField, 0);
}

// Takes the first entry at or above the level, which is the nearest one only because the list is
// in the order of levels. With entries at 30 and 40, level 30 still finds 30, and level 31 finds
// 40.
auto FindNextUnlock(int level) {
  return std::ranges::find_if(NextSkinUnlock::All(), [&](const NextSkinUnlock& item) { return item.level >= level; });
}

}  // namespace

void SkinHelper::Init() {
  services::IAPHelper::OnItemBought().Subscribe(OnItemBought);
  MigrateSkins();
}

void SkinHelper::MigrateSkins() {
  for (const UnlockedSkin skin : PersistenceManagerOld::GetUnlockedSkinData()) {
    AddUnlessHeld(ItemOf(skin), "skin_migration");
  }
}

// The switch grants and equips the skins that belong to a product by rule. The loop after it runs
// for those products too, and equips the first skin among the listed rewards without granting it.
void SkinHelper::OnItemBought(const services::IAPTrack& track) {
  switch (track.boughtItem.enumValue) {
    case IAPItemType::limited_sub:
    case IAPItemType::lifetime_sub:
      std::ranges::for_each(kSubscriptionRewards, UnlockAndEquipSkin);
      break;
    case IAPItemType::limited_time_offer_3:
    case IAPItemType::limited_time_offer_5:
    case IAPItemType::limited_time_offer_6:
    case IAPItemType::limited_time_offer_7:
      UnlockAndEquipSkin(SkinOf(GetLimitedTimeOfferSkin()).value());
      break;
    default:
      break;
  }
  for (const RewardData& reward : track.boughtItem.rewards) {
    if (const auto skin = SkinOf(reward.type)) return Equip(*skin);
  }
}

bool SkinHelper::HasSkinFeature() {
  return VersionHelper::GetInstallVersion() < GetEnabledBuildVersion() || IsAnySkinOwned();
}

bool SkinHelper::IsAnySkinOwned() {
  return std::ranges::any_of(SkinItems(), [](const auto& entry) {
    const auto& [skin, item] = entry;
    return (skin.groupIndex != 0 || skin.skinIndex != 0) && Holds(item);
  });
}

void SkinHelper::Equip(UnlockedSkin skin) {
  PersistenceManagerOld::SetEquippedSkin({skin.groupIndex, skin.skinIndex}, skin.type);
}

void SkinHelper::UnlockAndEquipSkin(UnlockedSkin skin) {
  AddUnlessHeld(ItemOf(skin), "skin_select");
  Equip(skin);
}

const Skin& SkinHelper::GetSkin(UnlockedSkin skin) {
  return SkinData::Of(skin.type).skinGroups.at(skin.groupIndex).skins.at(skin.skinIndex);
}

std::string SkinHelper::GetTitleForSkin(UnlockedSkin skin) {
  return IsEnumMember(skin.type) ? SkinData::Of(skin.type).skinGroups.at(skin.groupIndex).groupName : "";
}

InventoryItemType SkinHelper::ItemOf(UnlockedSkin skin) {
  Require(SkinItems().contains(skin), "There is no skin {}", GetAnalyticsStringForSkinType(skin));
  return SkinItems().at(skin);
}

std::optional<UnlockedSkin> SkinHelper::SkinOf(InventoryItemType item) {
  for (const auto& [skin, itsItem] : SkinItems()) {
    if (itsItem == item) return skin;
  }
  return std::nullopt;
}

std::optional<IAPItemType> SkinHelper::ProductOf(UnlockedSkin skin) {
  // The products are reached by counting on from the first one, so the enum must list the six
  // vehicles and the six trails each in group order: group 3 of the trails gives trail_0 + 3.
  // Grounds drop out here, since they have no index 2.
  if (skin.skinIndex != kStoreSkinIndex || !SkinItems().contains(skin)) return std::nullopt;
  const IAPItemType first = skin.type == SkinType::Vehicle ? IAPItemType::vehicle_0 : IAPItemType::trail_0;
  return static_cast<IAPItemType>(static_cast<int>(first) + skin.groupIndex);
}

std::string SkinHelper::GetAnalyticsStringForEquippedSkin(SkinType type) {
  const EquippedSkin skin = GetEquippedSkin(type);
  return fmt::format("{},{}", skin.groupIndex, skin.skinIndex);
}

std::string SkinHelper::GetAnalyticsStringForSkinType(UnlockedSkin skin) {
  return fmt::format("{},{},{}", static_cast<int>(skin.type), skin.groupIndex, skin.skinIndex);
}

SkinCardState SkinHelper::GetCardState(UnlockedSkin skin) {
  // By SkinClaimType.
  constexpr std::array kClaimStates = {SkinCardState::CoinClaim, SkinCardState::IAP, SkinCardState::Available,
                                       SkinCardState::AdClaim};
  // The order of the tests matters. Wearing a skin comes before owning it, and owning it before
  // the level, so a skin bought in the store or granted by a subscription below its unlock level
  // can still be selected. An unowned skin whose level has been reached takes its state from the
  // claim type, and AutoUnlock gives Available without an item being held.
  if (GetEquippedSkin(skin.type) == EquippedSkin{skin.groupIndex, skin.skinIndex}) return SkinCardState::Selected;
  if (Holds(ItemOf(skin))) return SkinCardState::Available;
  if (LevelHelper::GetLevelIndex() < GetSkin(skin).unlockLevel) return SkinCardState::Locked;
  return kClaimStates.at(static_cast<std::size_t>(GetSkin(skin).claimType));
}

bool SkinHelper::IsNotificationAvailableForSkin(UnlockedSkin skin) {
  return GetCardState(skin) == SkinCardState::CoinClaim &&
         InventoryHelper::HasEnoughAmount(Currency1, GetCoinPriceForSkin(skin));
}

bool SkinHelper::IsNotificationAvailableForSkinType(SkinType type) {
  return std::ranges::any_of(SkinItems(), [&](const auto& entry) {
    return entry.first.type == type && IsNotificationAvailableForSkin(entry.first);
  });
}

bool SkinHelper::IsNotificationAvailable() {
  return LevelHelper::GetLevelIndex() >= kOpenLevel &&
         std::ranges::any_of(EnumValues<SkinType>(), IsNotificationAvailableForSkinType);
}

InventoryItemType SkinHelper::GetLimitedTimeOfferSkin() {
  // A stored choice wins. Without one, the first skin in the sequence that the player lacks is
  // offered: a player who holds just VehicleMini1 gets VehicleSporty1, and one who holds all four
  // gets VehicleMini1 again. The answer therefore moves on once the skin is granted, unless it has
  // been fixed.
  if (const int fixed = StoredOfferSkin()) return static_cast<InventoryItemType>(fixed);
  const auto lacking = std::ranges::find_if_not(kLimitedTimeOfferRewardSequence, Holds);
  return lacking != kLimitedTimeOfferRewardSequence.end() ? *lacking : kLimitedTimeOfferRewardSequence.front();
}

Sprite SkinHelper::GetLimitedTimeOfferSkinSprite() {
  return GetSpriteForSkin(SkinOf(GetLimitedTimeOfferSkin()).value());
}

void SkinHelper::OnLimitedTimeOfferCardTurn(int rewardOrder) {
  // Storing the current answer keeps the skin on the card and the one granted by the purchase the
  // same, even if the inventory changes between the two.
  if (rewardOrder == kSkinCardOrder) StoreOfferSkin(static_cast<int>(GetLimitedTimeOfferSkin()));
}

void SkinHelper::ResetPersistedData() { StoreOfferSkin(0); }

const SkinData* SkinHelper::GetSkinBeingProgressed(int levelOffset) {
  const auto next = FindNextUnlock(LevelHelper::GetLevelIndex() + levelOffset);
  return next == NextSkinUnlock::All().end() ? nullptr : &SkinData::Of(next->skinType);
}

int SkinHelper::GetLastUnlockedSkinLevel() {
  const auto next = FindNextUnlock(LevelHelper::GetLevelIndex());
  return next == NextSkinUnlock::All().begin() || next == NextSkinUnlock::All().end() ? 0 : std::prev(next)->level;
}

}  // namespace lark::services
