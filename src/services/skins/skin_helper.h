// The rules of skins: which are equipped, which are owned, and how they are come by. Owning a skin is holding its
// inventory item; the equipped ones are stored under the keys of the first builds.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "framework/inventory/inventory_item_type.h"
#include "services/skins/skin_data.h"

namespace lark::services {
enum class IAPItemType;
struct IAPTrack;
}  // namespace lark::services

namespace lark::services {

enum class SkinCardState { Locked = 0, AdClaim = 1, CoinClaim = 2, Selected = 3, Available = 4, IAP = 5 };

class SkinHelper {
 public:
  // Notifications show from this level on.
  static constexpr int kOpenLevel = 25;
  static constexpr std::array<UnlockedSkin, 3> kSubscriptionRewards = {
      {{SkinType::Vehicle, 2, 0}, {SkinType::Trail, 1, 0}, {SkinType::Environment, 4, 0}}};

  // Start-up hook, after the inventory's.
  static void Init();
  // Turns the first builds' list of unlocked skins, which for a new player holds the starter skins, into items.
  static void MigrateSkins();
  static void OnItemBought(const services::IAPTrack& track);

  // Skins are for players who came before the build that retired them, and for those who own one.
  static bool HasSkinFeature();
  static int GetEnabledBuildVersion() { return 292; }
  // The starter skins do not count.
  static bool IsAnySkinOwned();

  // ---- Equipping ----

  static EquippedSkin GetEquippedSkin(SkinType type) { return PersistenceManagerOld::GetEquippedSkin(type); }
  static void Equip(UnlockedSkin skin);
  static void UnlockAndEquipSkin(UnlockedSkin skin);
  // Raised before an equipped skin is stored.
  static Event<SkinType>& OnAnySkipEquip() { return PersistenceManagerOld::OnSkinEquip(); }

  // ---- The catalogue; an address outside it throws ----

  static const Skin& GetSkin(UnlockedSkin skin);
  static int GetCoinPriceForSkin(UnlockedSkin skin) { return GetSkin(skin).coinPrice; }
  static Sprite GetSpriteForSkin(UnlockedSkin skin) { return GetSkin(skin).sprite; }
  static std::string GetTitleForSkin(UnlockedSkin skin);
  static InventoryItemType ItemOf(UnlockedSkin skin);
  static std::optional<UnlockedSkin> SkinOf(InventoryItemType item);
  static bool IsSkin(InventoryItemType item) { return SkinOf(item).has_value(); }
  // Only the last skin of a group of vehicles or trails is sold in the store.
  static std::optional<services::IAPItemType> ProductOf(UnlockedSkin skin);

  // "group,index" and "kind,group,index".
  static std::string GetAnalyticsStringForEquippedSkin(SkinType type);
  static std::string GetAnalyticsStringForSkinType(UnlockedSkin skin);

  // ---- Cards ----

  static SkinCardState GetCardState(UnlockedSkin skin);
  // A skin has a notification while it is on sale for coins that the player has.
  static bool IsNotificationAvailableForSkin(UnlockedSkin skin);
  static bool IsNotificationAvailableForSkinType(SkinType type);
  static bool IsNotificationAvailable();

  // ---- The skin that the limited-time offer gives ----

  static InventoryItemType GetLimitedTimeOfferSkin();
  static Sprite GetLimitedTimeOfferSkinSprite();
  // The turn of the card that shows the skin fixes it, until ResetPersistedData.
  static void OnLimitedTimeOfferCardTurn(int rewardOrder);
  static void ResetPersistedData();

  // ---- Progress towards the next unlock ----

  // Null when none is left.
  static const SkinData* GetSkinBeingProgressed(int levelOffset);
  static bool HasUnlockedEverySkin() { return !GetSkinBeingProgressed(0); }
  static int GetLastUnlockedSkinLevel();
  // No level hands out a skin, so these three are fixed.
  static std::optional<UnlockedSkin> GetUnlockedSkinForLevel() { return std::nullopt; }
  static float GetFillAmountForLevel() { return 0.1f; }
  static float GetSkinUnlockProgression() { return 0.1f; }
};

}  // namespace lark::services
