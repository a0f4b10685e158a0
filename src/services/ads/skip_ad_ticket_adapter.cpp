/*
 * Keeps two stored flags that, with the level index, decide whether the shop offers its free
 * ticket. A purchase that grants tickets may set the first, and claiming the free one sets the
 * second and raises an event. The ticket count itself lives in the inventory and is merely passed
 * through here.
 */
#include "services/ads/skip_ad_ticket_adapter.h"

#include "framework/debug/debug_options.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "services/purchases/iap_helper.h"

namespace lark::services {
namespace {

const PersistedItem<bool> kBoughtBeforeStartLevel{"SkipAdBoughtBeforeStartLevel", false};
const PersistedItem<bool> kFreeTicketClaimed{"FreeSkipAdTicketClaimed", false};

struct State {
  Event<> onFreeTicketClaimed;
};

void OnItemBought(const IAPTrack& track) {
  if (track.boughtItem.Grants(InventoryItemType::SkipAdTicket)) SkipAdTicketAdapter::OnSkipAdBought();
}

}  // namespace

void SkipAdTicketAdapter::RegisterToIAPHelper() {
  IAPHelper::OnItemBought().Subscribe(&OnItemBought);
  DebugOptions::Category("Inventory").Value("SkipAdTicket", &SkipAdTicket, &SetSkipAdTicket);
}

int SkipAdTicketAdapter::SkipAdTicket() { return InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket); }

void SkipAdTicketAdapter::SetSkipAdTicket(int count) {
  InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, count);
}

void SkipAdTicketAdapter::OnSkipAdBought() {
  // A purchase at level index 36 rules the free ticket out, while one at 37 leaves the offer open.
  if (LevelHelper::GetLevelIndex() < kFreeStartLevel) PersistenceManager::Set(kBoughtBeforeStartLevel, true);
}

bool SkipAdTicketAdapter::ShouldShowFreeOnShop() {
  return LevelHelper::GetLevelIndex() >= kFreeStartLevel && !PersistenceManager::Get(kBoughtBeforeStartLevel) &&
         !PersistenceManager::Get(kFreeTicketClaimed);
}

void SkipAdTicketAdapter::AfterClaimFreeTicketClaimed() {
  // Stored before the event is raised, so a listener that asks ShouldShowFreeOnShop gets false.
  PersistenceManager::Set(kFreeTicketClaimed, true);
  OnFreeTicketClaimed().Raise();
}

Event<>& SkipAdTicketAdapter::OnFreeTicketClaimed() { return RunState<State>().onFreeTicketClaimed; }

}  // namespace lark::services
