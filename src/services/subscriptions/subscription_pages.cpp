/*
 * Lays both pages side by side on one track and turns them by moving that track behind a mask one
 * page wide. Add builds the nodes and ends on the monthly page, but leaves the prices and rewards
 * to Refresh and the clicks and swipes to its caller. The flag _isLeft names the page that is
 * shown or being turned to, and SlideTo and JumpLeft change it together with the arrows.
 */
#include "services/subscriptions/subscription_pages.h"

#include "framework/rewards/reward_tiles.h"
#include "framework/utility/ui_swipe_detector.h"
#include "kit/kit.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/shop_item.h"
#include "services/subscriptions/subscription_helper.h"

namespace lark::services {
namespace {

constexpr float kPageGap = 60;
constexpr float kSlideSeconds = 0.35f;
constexpr float kArrowSize = 120;
// The page's picture shines, as the pictures of the other offers do.
constexpr float kPictureBurst = 270;

struct PageLook {
  const char* heading;
  const char* picture;
  const char* promise;
  kit::Tone tone;
};

constexpr PageLook kMonthlyLook{"Monthly", "icons/membership", "No ads while you are a member", kit::Tone::Orange};
constexpr PageLook kLifetimeLook{"Lifetime", "icons/crown", "No ads, for good", kit::Tone::Purple};

// The parts of a built page that are needed later: Refresh fills both, and callers listen to the
// button.
struct Page {
  kit::ButtonView* buy;
  RewardRowView* rewards;
};

Page AddPage(Layout& track, float width, const PageLook& look, std::string buttonName) {
  auto& plate =
      kit::Plate(track, kit::Tone::White, {.size = {width, SubscriptionPages::kHeight - 40}}, {.shadow = true});
  Layout& column = kit::Column(plate, {.spacing = 16, .padding = {0, 30}}, Stretch());
  kit::Ribbon(column, look.heading, look.tone, {.size = {width - 120, 130}});
  kit::Hero(column, look.picture, {.size = Vec2(kPictureBurst)});
  AddText(column, look.promise, kit::Wrapped(kit::Plain(kit::kBodySize)), {.size = {width - 80, 0}});
  AddText(column, "And every week:", kit::Plain(kit::kSmallSize, kit::kSoftInk), {.size = {width - 80, 56}});
  auto& rewards = RewardRow(column, TileBacking::OnPaper, {.size = {width - 80, 190}});
  // The action is left empty, so a click buys nothing until the owner adds its listener.
  auto& buy = kit::Button(column, "", kit::Tone::Green, {},
                          {.name = std::move(buttonName), .place = {.size = {width - 140, 160}}});
  return {&buy, &rewards};
}

}  // namespace

SubscriptionPages& SubscriptionPages::Add(UiParent parent, float width) {
  RectTransform& frame = AddRect(parent, "SubscriptionPages", {.size = {width, SubscriptionPages::kHeight}});
  auto& pages = frame.GetNode().Add<SubscriptionPages>();
  // The mask hides whichever page lies outside the window. The arrows are added to the frame
  // instead, so it does not cut them.
  auto& window = AddRect(frame, "Window", Stretch()).GetNode().Add<Mask>();
  Layout& track = AddRow(window, {.spacing = kPageGap}, {.anchor = Anchor::Left});
  pages._track = &track.GetRect();
  // One turn is a page and its gap: with a width of 900 the step is 960, and the track at x = -960
  // has the lifetime page at the window's left edge.
  pages._pageStep = width + kPageGap;
  const Page monthly = AddPage(track, width, kMonthlyLook, "Monthly");
  const Page lifetime = AddPage(track, width, kLifetimeLook, "Lifetime");
  pages.monthly = monthly.buy;
  pages._monthlyRewards = monthly.rewards;
  pages.lifetime = lifetime.buy;
  pages._lifetimeRewards = lifetime.rewards;

  const auto arrow = [&](std::string name, Sprite glyph, Anchor side, float x) {
    // With its pivot in the centre and x at 10 or -10, an arrow 120 wide reaches 50 units past the
    // frame's edge.
    return &kit::RoundButton(frame, std::move(name), glyph, kit::Tone::Blue, {},
                             {.anchor = side, .at = {x, 40}, .size = Vec2(kArrowSize), .pivot = kCenterPivot});
  };
  pages.left = arrow("Left", "glyphs/left", Anchor::Left, 10);
  pages.right = arrow("Right", "glyphs/right", Anchor::Right, -10);
  pages.swipes = &frame.GetNode().Add<UISwipeDetector>();
  // Comes last, because it uses the track and both arrows set above.
  pages.JumpLeft();
  return pages;
}

void SubscriptionPages::Refresh() {
  ShowStorePrice(*monthly, IAPItemType::limited_sub, {}, " / Monthly");
  ShowStorePrice(*lifetime, IAPItemType::lifetime_sub, {}, " / Lifetime");
  _monthlyRewards->Show(SubscriptionHelper::GetSubscriptionRewards(IAPItemType::limited_sub));
  _lifetimeRewards->Show(SubscriptionHelper::GetSubscriptionRewards(IAPItemType::lifetime_sub));
}

void SubscriptionPages::ShowLeft() {
  // _isLeft changes when a slide starts, not when it ends, so a repeated tap does not restart the
  // slide, while the opposite arrow can turn back halfway.
  if (!_isLeft) SlideTo(true);
}

void SubscriptionPages::ShowRight() {
  if (_isLeft) SlideTo(false);
}

void SubscriptionPages::JumpLeft() {
  // A slide still running would go on moving the track after it has been put in place.
  _sliding.Kill();
  _isLeft = true;
  _track->SetAnchoredPosition({0, 0});
  left->GetNode().SetActive(false);
  right->GetNode().SetActive(true);
}

void SubscriptionPages::SlideTo(bool toLeft) {
  _isLeft = toLeft;
  left->GetNode().SetActive(!toLeft);
  right->GetNode().SetActive(toLeft);
  _sliding.Kill();
  // Starts from wherever the track is now, so a turn interrupted halfway does not jump. OutBack
  // overshoots the page slightly before it settles.
  _sliding = Tween(this).Slide(*_track, {toLeft ? 0 : -_pageStep, 0}, kSlideSeconds).Ease(Ease::OutBack);
}

}  // namespace lark::services
