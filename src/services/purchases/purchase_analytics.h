// The analytics events of a purchase.
#pragma once

#include "services/purchases/iap_track.h"

namespace lark::services {

void SendPurchaseAttempt(const IAPTrack& track);
// An error is logged, never thrown: the player has paid by now.
void SendPurchaseApproved(const IAPTrack& track);
void SendPurchaseFailed(const IAPTrack& track, const platform::PurchaseFailure& failure);

}  // namespace lark::services
