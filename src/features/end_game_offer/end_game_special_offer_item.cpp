/*
 * Builds, fills and pages a strip of product cards seen through a mask. DefineBanners registers a
 * template for each banner type, and it has to run before Prepare, which instantiates cards by
 * those names. Prepare clears the strip, adds one card and one dot per banner, and shows the node
 * if there is at least one. Swipes and the timer in Update both page through TrySwipeTo, which
 * slides the track and repaints the dots. RemoveBanners returns everything to the empty, hidden
 * state.
 */
#include "features/end_game_offer/end_game_special_offer_item.h"

#include "engine/core/enum_names.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "framework/utility/ui_swipe_detector.h"
#include "kit/kit.h"
#include "services/shop/product_cards.h"

namespace lark::features {

using namespace services;
namespace {

constexpr float kSwipeDuration = 0.3f;
constexpr float kSwipeOffset = 50;
// Counted from the start of a slide, because TrySwipeTo resets the clock as it starts one. With a
// slide of 0.3 seconds, a banner rests for about 0.7.
constexpr float kAutoSlideDuration = 1;
constexpr float kHeight = 470;
constexpr float kOverhang = 40;  // Room in the mask for a banner's sticker and shadow.

// The track moves left, hence the minus. A step is one content width plus the row's spacing, so
// index 2 lies two widths and 100 units to the left. The row in Add uses the same kSwipeOffset,
// and the two must stay equal or pages drift off centre.
float GetOffsetToIndex(int index) { return -static_cast<float>(index) * (kit::kContentWidth + kSwipeOffset); }

// The lambda keeps its own copy of the look, since it runs when a card is instantiated, long after
// this call has returned.
void Define(LevelFailBanners type, services::CardLook look) {
  look.shape = services::CardShape::Banner;
  Scene::DefineTemplate(EnumName(type), [look](Node& root) { BuildProductCard(root.Add<services::ShopItem>(), look); });
}

}  // namespace

void EndGameSpecialOfferItem::DefineBanners() {
  using enum LevelFailBanners;
  using kit::Tone;
  Define(EndGameSpecialOffer1, {.title = "Play On Offer", .picture = "rewards/coins_2", .tone = Tone::Orange});
  Define(EndGameSpecialOffer2, {.title = "Play On Offer", .picture = "rewards/coins_4", .tone = Tone::Teal});
  Define(EndGameSpecialOffer3, {.title = "Play On Offer", .picture = "rewards/coins_6", .tone = Tone::Purple});
  Define(GoldenPassEndGameSpecialOffer, {.title = "Golden Pass", .picture = "icons/crown", .tone = Tone::Gold});
}

EndGameSpecialOfferItem& EndGameSpecialOfferItem::Add(UiParent parent) {
  Node& node = AddRect(parent, "Banners", {.size = {kit::kContentWidth, kHeight}}).GetNode();
  auto& item = node.Add<EndGameSpecialOfferItem>();
  // The mask reaches 40 units beyond the node on each side, and the track inside is inset by the
  // same 40, so cards line up with the node while their edges can still stick out.
  auto& window = AddRect(node, "Window", Stretch(-kOverhang)).GetNode().Add<Mask>();
  item._bannerParent =
      &AddRow(AddRect(window, "Track", Stretch(kOverhang)), {.spacing = kSwipeOffset}, {.anchor = Anchor::TopLeft})
           .GetRect();
  item._dotParent = &AddRow(node, {.spacing = 18}, {.anchor = Anchor::Bottom, .at = {0, -24}}).GetNode();

  auto& swipes = node.Add<UISwipeDetector>();
  swipes.onSwipeRight.Subscribe(item, [&item] { item.TrySwipeTo(item._currentIndex + 1); });
  swipes.onSwipeLeft.Subscribe(item, [&item] { item.TrySwipeTo(item._currentIndex - 1); });
  return item;
}

void EndGameSpecialOfferItem::Prepare(const std::vector<EndGameBanner>& banners, services::LevelFailReason failReason,
                                      const Action& onBought) {
  RemoveBanners();
  const Action remove = Bind(&EndGameSpecialOfferItem::RemoveBanners);
  // Holds a copy of onBought, as the purchase ends after Prepare has returned. The banners go
  // last, because removing them destroys the card that the call came from.
  const Action onComplete = [onBought, remove] {
    Call(onBought);
    remove();
  };
  for (const EndGameBanner& banner : banners) {
    auto& card = Scene::Instantiate(EnumName(banner.bannerType), _bannerParent->GetNode()).Get<services::ShopItem>();
    card.Prepare(banner.iapItemType, failReason == services::LevelFailReason::Stuck ? "ego_stuck" : "end_game_offer",
                 onComplete, remove);
    _dots.push_back(&kit::Rounded(*_dotParent, {.size = Vec2(26)}, kWhite).GetNode());
  }
  _dotParent->SetActive(banners.size() > 1);
  GetNode().SetActive(!banners.empty());
  UpdateDots();
}

void EndGameSpecialOfferItem::RemoveBanners() {
  _bannerParent->GetNode().DestroyChildren();
  _dotParent->DestroyChildren();
  // These point at the nodes destroyed just above, and their number is also the page count, so
  // they must go together.
  _dots.clear();
  _currentIndex = 0;
  _secondsOnPage = 0;
  // Killed before the track is put back, or a slide still under way would move it off again.
  _paging.Kill();
  _bannerParent->SetAnchoredPosition({0, 0});
  GetNode().SetActive(false);
}

bool EndGameSpecialOfferItem::TrySwipeTo(int index) {
  if (index < 0 || index >= std::ssize(_dots)) return false;
  _secondsOnPage = 0;
  _currentIndex = index;
  UpdateDots();
  _paging.Kill();
  _paging = Tween(this).Slide(*_bannerParent, {GetOffsetToIndex(index), 0}, kSwipeDuration).Ease(Ease::Linear);
  return true;
}

void EndGameSpecialOfferItem::Update() {
  _secondsOnPage += Time::Delta();
  // Past the last banner the first has its turn. With three banners the index runs 0, 1, 2, 0; a
  // single banner slides to where it already is, which just restarts the clock.
  if (_secondsOnPage >= kAutoSlideDuration && !TrySwipeTo(_currentIndex + 1)) TrySwipeTo(0);
}

void EndGameSpecialOfferItem::UpdateDots() const {
  for (int i = 0; i < std::ssize(_dots); ++i) _dots[i]->Get<Image>().SetAlpha(i == _currentIndex ? 1 : 0.35f);
}

}  // namespace lark::features
