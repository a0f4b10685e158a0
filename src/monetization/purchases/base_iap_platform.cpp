/*
 * Takes a purchase from the request to its grant or failure. StartPurchase refuses what cannot be
 * bought now, and Open saves a track, asks the store and keeps the track in _inFlight. The store's
 * answer takes that track out again, or rebuilds it from the saved data if this run did not begin
 * the purchase. The grant, the subscription hooks and the callbacks then work from the track.
 */
#include "monetization/purchases/base_iap_platform.h"

#include <algorithm>

#include "engine/core/guid.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/logging/log.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "monetization/purchases/iap_track_save_system.h"
#include "monetization/purchases/price_text.h"
#include "monetization/purchases/purchase_adapters.h"
#include "monetization/purchases/purchase_analytics.h"
#include "monetization/purchases/purchase_message_parameters.h"

namespace lark::monetization {
namespace {

ParameterValue ToParameterValue(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_boolean()) return value.get<bool>();
  // Floats are tested before numbers in general, because is_number() is true for them too and
  // would cut 1.5 down to 1.
  if (value.is_number_float()) return value.get<double>();
  if (value.is_number()) return value.get<std::int64_t>();
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// For a purchase that an earlier app run began.
IAPTrack RestoreTrack(const std::string& productId) {
  const auto orPending = [](const std::string& text) { return text.empty() ? "pending" : text; };
  const IAPTrackData saved = IAPTrackSaveSystem::GetIAPTrackDataByProductId(productId);
  IAPTrack track{orPending(saved.currentPurchaseUuid), orPending(saved.purchaseSource)};
  // With exceptions turned off, broken or empty text parses to a discarded value, which is no
  // object, so the track simply gets no extra parameters.
  if (const Json extra = Json::parse(saved.additionalParametersJson, nullptr, false); extra.is_object()) {
    for (const auto& [key, value] : extra.items()) track.additionalParameters.Set(key, ToParameterValue(value));
  }
  return track;
}

}  // namespace

void BaseIAPPlatform::StartPurchase(IAPItemType type, const std::string& source,
                                    const IAPHelper::OnComplete& onComplete, Parameters additionalParameters) {
  try {
    const IAPDataItem* item = IAPHelper::FindItem(type);
    // The store is asked only for a known item and once it is ready; the branches below then log
    // which condition failed.
    const auto product = item && _isReady ? platform::Billing().FindProduct(item->GetNameWithPrefix()) : std::nullopt;
    if (!item) {
      Log::Error("Undefined item tried to start purchase");
    } else if (!_isReady) {
      Log::Info("IAP Failed: Not initialized.");
    } else if (!product || !product->availableToPurchase) {
      Log::Info("IAP Failed: Product is not found or not available for purchase");
    } else if (_inFlight.contains(product->id)) {
      // Tracks are kept by product id, so a second purchase of the same product would have no
      // entry of its own.
      Log::Info("IAP Failed: A purchase of {} is still open or pending", product->id);
    } else {
      // Open runs inside the try, so an error there also ends in the Fail result below. After a
      // normal return the result comes later, with the store's answer.
      return Open({NewGuid(), source, *product, onComplete, *item, false, std::move(additionalParameters)});
    }
  } catch (const std::exception& error) {
    Log::Error("IAP Failed: Exception during purchase: {}", error.what());
  }
  Call(onComplete, IAPResultType::Fail);
}

void BaseIAPPlatform::Open(const IAPTrack& track) {
  const std::string& productId = track.product.id;
  // Saved before the store is asked, so that a purchase answered in a later app run can still be
  // traced to its source.
  IAPTrackSaveSystem::SaveIAPTrack(productId, track);
  SendPurchaseAttempt(track);
  platform::Billing().Purchase(productId);
  // Last, so that an error above leaves nothing behind. The store never answers inside the call.
  _inFlight.emplace(productId, track);
  ActivatePurchaseCanvas();
}

std::string BaseIAPPlatform::GetPriceString(IAPItemType type) const {
  // An unready store and a product it does not list both give the unknown price, whereas a type
  // missing from the catalogue is an error.
  if (!_isReady) return kUnknownPrice;
  const IAPDataItem* item = IAPHelper::FindItem(type);
  Require(item, "The catalogue has no product {}", EnumName(type));
  const std::optional<platform::Product> product = platform::Billing().FindProduct(item->GetNameWithPrefix());
  return product ? FormatPrice(*product) : kUnknownPrice;
}

const IAPDataItem* BaseIAPPlatform::FindItemOfAnyVersion(const std::string& productId) {
  const IAPDataItem* item = nullptr;
  Guard([&] { item = IAPHelper::FindItem(productId); });
  // The lookup in force has priority; the other versions are searched only if it found nothing,
  // which keeps products of older catalogues deliverable.
  for (const IAPData& version : IAPHelper::AllData()) {
    if (!item) item = version.FindItemWithName(productId);
  }
  return item;
}

IAPTrack BaseIAPPlatform::TakeTrack(const platform::Product& product) {
  // Extracting removes the entry, which also allows the product to be bought again.
  auto entry = _inFlight.extract(product.id);
  IAPTrack track = entry ? std::move(entry.mapped()) : RestoreTrack(product.id);
  track.product = product;
  return track;
}

void BaseIAPPlatform::ProcessItemBought(const platform::Product& product, const IAPDataItem& item) {
  IAPTrack track = TakeTrack(product);
  track.boughtItem = item;
  // Each step has its own guard, so an error in one does not keep the following ones from running,
  // such as hiding the canvas or telling the caller.
  Guard([&] { Grant(track); });
  IAPHelper::TriggerOnItemBought(track);
  if (track.boughtItem.productType == platform::ProductType::Subscription) {
    const SubscriptionAdapter& adapter = SubscriptionAdapter::Get();
    const IAPItemType type = track.boughtItem.enumValue;
    if (const auto old = _termEnds.find(product.id); old != _termEnds.end()) {
      // _termEnds still holds the end known before this purchase. An old end of 1000 with now at
      // 1500 closes the old term at 1000; a renewal at 800 closes it at 800.
      const std::int64_t ranUntil = std::min<std::int64_t>(old->second, DateTimeUtils::GetSecondsSinceEpochUTC());
      Guard([&] { Call(adapter.endSubscriptionTerm, type, static_cast<int>(ranUntil)); });
    }
    Guard([&] { Call(adapter.processSubscriptionPurchase, type, false, track); });
    // Read again only now, since the step above needed the old ends; the next renewal will compare
    // with these.
    Guard([&] { ReadTermEnds(); });
  }
  DeactivatePurchaseCanvas();
  Guard([&] { Call(track.onPurchaseComplete, IAPResultType::Success); });
  SendPurchaseApproved(track);
}

void BaseIAPPlatform::Grant(const IAPTrack& track) {
  // Custom items are left to the processor registered for their type; the others are paid out as
  // inventory rewards.
  if (track.boughtItem.processingType != IAPDataItemProcessingType::Custom) return ProcessInventoryRewards(track);
  Call(IAPCustomProcessors::Get().processors[track.boughtItem.enumValue], true);
}

void BaseIAPPlatform::ProcessInventoryRewards(const IAPTrack& track) {
  InventoryHelper::AddInventoryItems(track.boughtItem.rewards, "iap-" + track.purchaseSource, track.product.id);
}

void BaseIAPPlatform::ProcessPurchaseFailed(const platform::Product& product,
                                            const platform::PurchaseFailure& failure) {
  const IAPTrack track = TakeTrack(product);
  Guard([&] { SendPurchaseFailed(track, failure); });
  DeactivatePurchaseCanvas();
  Call(track.onPurchaseComplete, IAPResultType::Fail);
}

void BaseIAPPlatform::ReadTermEnds() {
  _termEnds.clear();
  for (const auto& [productId, expiryTime] : platform::Billing().Subscriptions()) {
    // A product listed twice keeps its later end: 100 and 300 give 300. A new key starts at 0.
    _termEnds[productId] = std::max(_termEnds[productId], expiryTime);
  }
}

void BaseIAPPlatform::ShowPendingScreen() {
  Log::Info("ShowPendingScreen");
  // The canvas goes, but the track stays in _inFlight, so the product cannot be bought again until
  // the store reports success or failure.
  DeactivatePurchaseCanvas();
  ScreenManager::ShowScreen(ScreenType::PurchaseSuccess, PurchaseMessageParameters("Your purchase is pending!"));
}

void BaseIAPPlatform::ActivatePurchaseCanvas() {
  if (_purchaseCanvas) _purchaseCanvas->SetActive(true);
}

void BaseIAPPlatform::DeactivatePurchaseCanvas() {
  if (_purchaseCanvas) _purchaseCanvas->SetActive(false);
}

}  // namespace lark::monetization
