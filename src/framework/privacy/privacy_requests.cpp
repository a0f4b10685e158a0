/*
 * Collects the player's identifiers and sends the erasure and portability requests to the backend.
 * Both requests start from the same filled-in base, add what is their own, and then wait for the
 * answer. A portability answer is checked and escaped before it leaves, so that screens can put
 * its address into markup. Exceptions are not caught here, so a caller has to handle them.
 */
#include "framework/privacy/privacy_requests.h"

#include "framework/backend/kivo_client.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/logging/log.h"
#include "framework/utility/system_info.h"
#include "platform/analytics_sdk.h"
#include "platform/attribution.h"
#include "platform/consent.h"
#include "platform/device.h"
#include "platform/url.h"

namespace lark::inline framework {
namespace {

// Works for any request type that has these fields, which keeps the two requests naming the player
// alike.
template <class Request>
Async<Request> Identified() {
  Request request;
  request.bundle = platform::Device().App().packageId;
  request.userId = KivoIdHelper::GetID();
  request.platform = KIVOSystemInfo::Platform();
  request.idfaOrGpsAdid = co_await KivoIdHelper::GetAdvertisingIdAsync();
  request.idfvOrAndroidId = KivoIdHelper::GetIdfvOrAndroidId();
  request.mmpId = platform::Attribution().InstallId();
  co_return request;
}

}  // namespace

Async<bool> PrivacyRequests::RequestErasure(std::string email) {
  RtbfRequest request = co_await Identified<RtbfRequest>();
  request.email = email;
  request.firebaseInstanceId = co_await platform::AnalyticsSdk().GetInstallationId();
  co_return (co_await KivoLiveOpsClient::RequestRtbfAsync(request)).isSuccess;
}

Async<std::optional<PortabilityResponse>> PrivacyRequests::RequestPortability() {
  PortabilityRequest request = co_await Identified<PortabilityRequest>();
  // Without an initialized consent SDK the field keeps its default and the request still goes out.
  if (platform::ConsentSdk().IsInitialized()) request.iabTcfString = co_await platform::ConsentSdk().GetTcfString();
  auto response = co_await KivoLiveOpsClient::RequestPortabilityAsync(request);
  if (!response) co_return std::nullopt;
  if (!response->url.starts_with("https://")) {
    Log::Error("Error in portability request: the answer's address is not an https one");
    co_return std::nullopt;
  }
  // The listed characters stay as they are. With % among them, an existing %20 does not turn into
  // %2520, while a quote, which is not listed, becomes %22.
  response->url = platform::PercentEncode(response->url, ":/?#[]@!$&()*+,;=%");
  co_return response;
}

}  // namespace lark::inline framework
