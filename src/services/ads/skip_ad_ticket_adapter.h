// A skip-ad ticket stands in for one rewarded ad. This decides who is offered a free one in the shop: everyone, once,
// from kFreeStartLevel on, unless they bought tickets before then.
#pragma once

#include "engine/core/event.h"

namespace lark::services {

// From a rewarded request that a ticket pays for to its answer: the time it takes to tear the ticket.
inline constexpr float kSkipAdAnimDuration = 1.16f;

class SkipAdTicketAdapter {
 public:
  static constexpr int kFreeStartLevel = 37;

  // Start-up hook.
  static void RegisterToIAPHelper();

  static int SkipAdTicket();
  static void SetSkipAdTicket(int count);
  static void OnSkipAdBought();

  static bool ShouldShowFreeOnShop();
  // The shop's card calls it once it has granted the ticket.
  static void AfterClaimFreeTicketClaimed();
  static Event<>& OnFreeTicketClaimed();
};

}  // namespace lark::services
