/*
 * Shows a claim card while the ticket rules offer a free ticket, and pays the ticket out on a tap.
 * The ticket is granted as delayed, a copy of its picture flies to the shop's counter, and the
 * landing releases the amount. The shop's touches are off from the claim until the flight's end.
 * The claim is reported to the ticket adapter as soon as the flight has started.
 */
#include "services/shop/free_skip_ad_shop_item.h"

#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/curved_collect.h"
#include "framework/rewards/reward_flights.h"
#include "kit/kit.h"
#include "services/ads/skip_ad_ticket_adapter.h"
#include "services/shop/shop_stage.h"

namespace lark::services {

FreeSkipAdShopItem& FreeSkipAdShopItem::Add(UiParent parent, std::string name) {
  auto& plate = kit::Plate(parent, kit::Tone::Orange, {.size = {kit::kContentWidth, 250}}, {.shadow = true});
  plate.GetNode().name = std::move(name);
  auto& card = plate.GetNode().Add<FreeSkipAdShopItem>();
  Image& ticket = AddImage(plate, "icons/ticket", {.anchor = Anchor::Left, .at = {50, 0}, .size = Vec2(170)});
  kit::Sway(ticket);
  card._ticketImage = &ticket.GetRect();
  AddText(plate, "A free ticket, on us!", kit::Wrapped(kit::Outlined(60)),
          {.anchor = Anchor::Left, .at = {250, 0}, .size = {430, 0}});
  card._claimButton =
      &kit::Button(plate, "Claim", kit::Tone::Green, card.Bind(&FreeSkipAdShopItem::OnClaimClicked),
                   {.name = "FreeSkipAd", .place = {.anchor = Anchor::Right, .at = {-40, 0}, .size = {320, 150}}});
  // Listens for the claim event as well as checking at creation, so a claim made elsewhere updates
  // this card too.
  SkipAdTicketAdapter::OnFreeTicketClaimed().Subscribe(card, [&card] { card.UpdateActivity(); });
  card.UpdateActivity();
  return card;
}

void FreeSkipAdShopItem::UpdateActivity() { GetNode().SetActive(SkipAdTicketAdapter::ShouldShowFreeOnShop()); }

void FreeSkipAdShopItem::OnClaimClicked() {
  // Asks the rules again, so that a tap which comes after the offer has ended grants nothing.
  if (!SkipAdTicketAdapter::ShouldShowFreeOnShop()) return;
  AudioManager::PlayAudio(AudioType::Button);
  // Granted before the flight starts, so the player owns the ticket even if the flight never ends.
  // Being delayed, it must be matched by exactly one ReduceDelayed of 1, which each branch below
  // sees to.
  InventoryHelper::AddInventoryItem(InventoryItemType::SkipAdTicket, 1, "shop_free_skip_ad", "", /*delayed=*/true);
  ShopStage* shop = GetNode().FindInParents<ShopStage>();
  if (shop) {
    shop->SetClickable(false);
    // The copy is a single object with no delay, and the card's own picture stays where it is.
    CurvedCollect::NewCollect(*_ticketImage, shop->TicketTargetRect(), duration)
        .SetMultipleMove(FlyingCopyOf(*_ticketImage), 0, 1)
        .SetMovementCurve(moveCurve)
        .SetSpeedCurve(speedCurve)
        .SetSizeCurve(sizeCurve, SizeCurveType::Dependent)
        .SetDestroyOnComplete(true)
        .SetOnFirstMoveStart([](Node&) { AudioManager::PlayAudio(AudioType::x2Fly); })
        .SetOnSequenceComplete([screen = Ref(dynamic_cast<Component*>(shop))] {
          // The shop may have closed during the flight, so it is looked up again through the
          // reference. The ticket is released whether or not it is still there.
          if (auto* stage = screen.As<ShopStage>()) stage->SetClickable(true);
          InventoryHelper::ReduceDelayed(InventoryItemType::SkipAdTicket, 1);
        })
        .Play();
  } else {
    // Outside a shop there is no counter to fly to, so the ticket shows at once.
    InventoryHelper::ReduceDelayed(InventoryItemType::SkipAdTicket, 1);
  }
  SkipAdTicketAdapter::AfterClaimFreeTicketClaimed();
}

}  // namespace lark::services
