/*
 * Supplies the words and picture for each offer product and builds the decorated pieces that offer
 * screens are put together from. SpecialOfferLook::Of is a plain lookup; the Add functions create
 * nodes under the given parent. Those for coins and life return a text that is still empty, which
 * the caller fills once it knows the rewards.
 */
#include "services/special_offers/special_offer_looks.h"

#include "kit/kit.h"
#include "services/purchases/iap_item_type.h"

namespace lark::services {
namespace {

constexpr Vec2 kStampSize{280, 280};
constexpr float kStampTilt = 14;
// Far enough in that the stamp, pulsing, stays on the narrowest screen, and high enough to keep off the title.
constexpr Vec2 kStampAt{100, 60};
constexpr float kCoinsSize = 120;
constexpr Vec2 kLifeTileSize{200, 240};

}  // namespace

SpecialOfferLook SpecialOfferLook::Of(IAPItemType product) {
  switch (product) {
    case IAPItemType::special_offer_1:
      return {"No Ads Bundle", "offers/no_ads_bundle", "No Ads!", "No banners, no ad breaks, for good"};
    case IAPItemType::only_noads_offer:
      return {"Remove Ads", "icons/no_ads", "No Ads!", "No banners, no ad breaks, for good"};
    case IAPItemType::special_offer_2:
    case IAPItemType::special_offer_3:
      return {"Special Offer", "offers/bundle_small", "Special!", ""};
    case IAPItemType::special_offer_4:
    case IAPItemType::special_offer_5:
      return {"Special Offer", "offers/bundle_large", "Best Value", ""};
    // Takes special_offer_6 and special_offer_7, and any product without a case above.
    default:
      return {"Mega Offer", "offers/bundle_mega", "Best Value", ""};
  }
}

Text& AddOfferStamp(UiParent frame, std::string text) {
  RectTransform& stamp =
      AddRect(frame, "Stamp", {.anchor = Anchor::TopLeft, .at = kStampAt, .size = kStampSize, .pivot = kCenterPivot});
  // Keeps a layout on the frame from moving the stamp off its corner.
  stamp.SetIgnoreLayout();
  stamp.GetNode().SetLocalEuler({0, 0, kStampTilt});
  // The stamp is decoration, so its picture must not swallow taps meant for what lies beneath.
  AddImage(stamp, "offers/stamp", {.size = kStampSize}).SetBlocksTouches(false);
  Text& words = AddText(stamp, std::move(text), kit::Outlined(64, kit::Tone::Red), {.size = {220, 130}});
  kit::Pulse(stamp, 0.06f, 1.4f);
  return words;
}

// The parts scale with height: at 520 the sunburst is 416, the burst 468 and the drawing about 406
// across. The hero itself is returned, not the burst, so that a caller can anchor more to its full
// width, as AddOfferCoins does at the bottom.
RectTransform& AddOfferHero(UiParent parent, Sprite picture, float height) {
  RectTransform& hero = AddRect(parent, "Hero", {.size = {kit::kBodyWidth, height}});
  kit::Sunburst(hero, {.size = Vec2(height * 0.8f)}, kit::PaletteOf(kit::Tone::Gold).light.WithAlpha(0.7f));
  RectTransform& burst = kit::Burst(hero, {.at = {0, 30}, .size = Vec2(height * 0.9f)});
  Image& drawing = AddImage(burst, std::move(picture), {.size = Vec2(height * 0.78f)}).SetBlocksTouches(false);
  kit::Bob(drawing, 10);
  kit::Sparkles(hero, {kit::kBodyWidth * 0.8f, height * 0.8f});
  return hero;
}

Text& AddOfferCoins(UiParent hero) {
  Layout& line = kit::Row(hero, {.spacing = 16}, {.anchor = Anchor::Bottom, .at = {0, -10}});
  AddImage(line, "icons/coin", {.size = Vec2(kCoinsSize)});
  return AddText(line, "", kit::Outlined(kCoinsSize, kit::Tone::Gold), {.size = {0, kCoinsSize * 1.1f}});
}

// The text is a direct child of the tile, so hiding its Holder hides heart and plate with it.
Text& AddOfferLife(UiParent parent) {
  kit::PlateView& tile = kit::Plate(parent, kit::Tone::Red, {.size = kLifeTileSize}, {.radius = 40, .lip = 12});
  AddImage(tile, "icons/heart_unlimited", {.at = {0, 30}, .size = Vec2(150)});
  return AddText(tile, "", kit::Outlined(48, kit::Tone::Red),
                 {.anchor = Anchor::Bottom, .at = {0, 18}, .size = {180, 60}});
}

}  // namespace lark::services
