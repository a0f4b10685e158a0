/*
 * Sends the analytics events for a purchase's attempt, approval and failure. The three start from
 * the same set of parameters, so that they can be matched by the attempt's uuid, and approval and
 * failure then add their own. Approval also digs the order id out of the store receipt and tells
 * the attribution service.
 */
#include "services/purchases/purchase_analytics.h"

#include "engine/core/outside_json.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/levels/game_controller_data.h"
#include "framework/logging/log.h"
#include "platform/attribution.h"

namespace lark::services {
namespace {

Parameters SharedParameters(const IAPTrack& track) {
  Parameters parameters{{"item_id", track.product.id},
                        {"item_price", track.product.localizedPrice},
                        {"purchase_currency", track.product.isoCurrencyCode},
                        {"purchase_attempt_uuid", track.currentPurchaseUuid},
                        {"purchase_source", GameControllerData::GetSourcePrefix() + track.purchaseSource}};
  // The track's own extras go in after the fixed parameters.
  for (const auto& [key, value] : track.additionalParameters) parameters.Add(key, value);
  return parameters;
}

// A receipt is a JSON text inside a JSON text inside a JSON text.
std::string ReadOrderId(std::string text) {
  // Each round opens one layer and makes its text the input of the next: the receipt gives
  // Payload, Payload gives json, and json gives orderId. An empty text, a missing member or one
  // that isn't a string ends the walk with "-1".
  for (const char* member : {"Payload", "json", "orderId"}) {
    const Json json = text.empty() ? Json() : ParseOutsideJson(text);
    if (!json.contains(member) || !json.at(member).is_string()) return "-1";
    text = json.at(member);
  }
  // Reached when orderId was present; an empty one is reported as a redeemed code.
  return text.empty() ? "redeem_code" : text;
}

}  // namespace

void SendPurchaseAttempt(const IAPTrack& track) {
  AnalyticsManager::SendEvent("purchase_attempt", SharedParameters(track));
}

void SendPurchaseApproved(const IAPTrack& track) {
  // Reading the receipt is inside the try as well. Events sent before an error stay sent.
  try {
    Parameters parameters = SharedParameters(track);
    parameters.Add("order_id", ReadOrderId(track.product.receipt));
    AnalyticsManager::SendEvent("purchase_approved", parameters);
    AnalyticsManager::SendEvent("in_app_purchase", parameters);
    // This event carries the product in its name and has no parameters.
    const std::string productEvent = "purchase_" + track.boughtItem.GetPrefixlessName();
    AnalyticsManager::SendEvent(productEvent);
    platform::Attribution().SendEvent(productEvent);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    Log::Error("failed sending analytics. {}", EnumName(track.boughtItem.enumValue));
  }
}

void SendPurchaseFailed(const IAPTrack& track, const platform::PurchaseFailure& failure) {
  Parameters parameters = SharedParameters(track);
  parameters.Add("fail_reason", failure.reason);
  parameters.Add("fail_message", failure.message);
  AnalyticsManager::SendEvent("purchase_failed", std::move(parameters));
}

}  // namespace lark::services
