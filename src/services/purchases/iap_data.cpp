/*
 * Turns a catalogue asset into items and searches them by type or by store id, in file order. The
 * pointers returned lead into `items`, so they last only while that vector is left unchanged.
 */
#include "services/purchases/iap_data.h"

#include <algorithm>

#include "engine/core/assets.h"

namespace lark::services {
namespace {

IAPDataItem ReadItem(const Json& json, const std::string& idPrefix) {
  IAPDataItem item{.idPrefix = idPrefix,
                   .androidName = json.value("AndroidName", ""),
                   .iOSName = json.value("iOSName", ""),
                   .enumValue = json.at("EnumValue"),
                   .processingType = json.at("ProcessingType"),
                   .productType = json.at("ProductType")};
  // A product may have no rewards, but a reward without a type or an amount throws.
  for (const Json& reward : json.value("Rewards", Json::array())) {
    item.rewards.push_back({reward.at("Type"), reward.at("Amount")});
  }
  return item;
}

}  // namespace

std::string IAPDataItem::GetPrefixlessName(bool isIOS) const {
  const std::string& name = isIOS ? iOSName : androidName;
  const std::size_t lastDot = name.rfind('.');
  // With the prefix "shop.", "shop.coin_1" becomes "coin_1", while "pack.coin_1" lacks the prefix
  // and comes back whole.
  return name.find(idPrefix) != name.npos && lastDot != name.npos ? name.substr(lastDot + 1) : name;
}

bool IAPDataItem::Grants(InventoryItemType type) const {
  return std::ranges::find(rewards, type, &RewardData::type) != rewards.end();
}

IAPData IAPData::Load(std::string_view assetName) {
  const Json json = Assets::ReadJson(assetName);
  IAPData data{.androidIdPrefix = json.value("AndroidIdPrefix", ""), .iOSIdPrefix = json.value("iOSIdPrefix", "")};
  // Each item carries the prefix, so a copy taken out of the catalogue can still give its full
  // store id.
  for (const Json& item : json.at("Items")) data.items.push_back(ReadItem(item, data.androidIdPrefix));
  return data;
}

const IAPDataItem* IAPData::FindItemWithType(IAPItemType type) const {
  const auto item = std::ranges::find(items, type, &IAPDataItem::enumValue);
  return item == items.end() ? nullptr : &*item;
}

const IAPDataItem* IAPData::FindItemWithName(std::string_view productId) const {
  // Prefix and name are joined before comparing, so a bare "coin_1" does not find "shop.coin_1".
  const auto item = std::ranges::find(items, productId, &IAPDataItem::GetNameWithPrefix);
  return item == items.end() ? nullptr : &*item;
}

}  // namespace lark::services
