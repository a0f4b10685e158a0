/*
 * Takes one answer per showing. Prepare unlocks the stars, a click locks them and starts a pause,
 * and CheckForStoreReview then either hands over to the store or thanks the player until a second
 * timer closes the screen. _answer holds whichever timer is pending, so killing it is enough to
 * cancel the rest. Both routes, and the cancel button, end in TriggerOnComplete, which the waiting
 * flow step needs to go on.
 */
#include "menu/rate_us/rate_us_screen.h"

#include "framework/analytics/analytics_manager.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "menu/rate_us/rate_us_manager.h"

namespace lark::menu {
namespace {

constexpr float kStarSize = 150;
constexpr float kLitStarScale = 1.25f;

}  // namespace

void RateUsFlowItem::Process(Action onComplete) {
  // The flow waits for this callback, so a step that is not due completes at once.
  if (!RateUsManager::ShouldShowRateUs()) return Call(onComplete);
  ScreenManager::ShowScreen(ScreenType::RateUsScreen, std::move(onComplete));
}

void RateUsScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Rate Us", Bind(&RateUsScreen::CancelButtonClick));
  kit::Hero(popup.body, "icons/star");
  _areYouEnjoyingText = &kit::Paragraph(popup.body, "Are you enjoying the game?").GetNode();
  _rateUsText = &kit::Caption(popup.body, "Tap a star to rate us!").GetNode();
  _thankYouText = &kit::Paragraph(popup.body, "Thank you for your feedback!").GetNode();

  Layout& row = kit::Row(popup.body, {.spacing = 18});
  _allStarObject = &row.GetNode();
  for (int i = 0; i < kStarCount; ++i) {
    kit::ButtonView& star =
        kit::Tappable(row, fmt::format("Star{}", i + 1), Bind([this, i] { ClickStar(i); }), {.size = Vec2(kStarSize)});
    // A faint star stays visible underneath; the bright copy above it is lit and put out through
    // its alpha.
    AddImage(star.Face(), "icons/star", Stretch(), Rgb(0x22305a, 0.18f));
    _activeStars[i] = &AddImage(star.Face(), "icons/star", Stretch());
    _stars[i] = &star;
  }
  kit::Spacer(popup.body, 12);
}

void RateUsScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  // A timer left from an earlier showing would otherwise answer in this one.
  _answer.Kill();
  _isOkForStoreReview = false;
  _allStarObject->SetActive(true);
  _rateUsText->SetActive(true);
  _areYouEnjoyingText->SetActive(true);
  _thankYouText->SetActive(false);
  for (int i = 0; i < kStarCount; ++i) {
    _stars[i]->SetInteractable(true);
    _activeStars[i]->SetAlpha(0);
  }
}

void RateUsScreen::ClickStar(int clickedStarIndex) {
  SendStoreReview(clickedStarIndex);
  SetStarsStatus(clickedStarIndex);
  _answer = Tween(this).Wait(kPauseBeforeAnswer).Then([this] { CheckForStoreReview(); });
}

void RateUsScreen::SetStarsStatus(int clickedStarIndex) {
  for (int i = 0; i < kStarCount; ++i) {
    _stars[i]->SetInteractable(false);
    // Comes after the lock, so all five stars stop reacting while only those up to the clicked one
    // light up. Index 3 lights four, starting at 0, 0.06, 0.12 and 0.18 seconds.
    if (i > clickedStarIndex) continue;
    _activeStars[i]->SetAlpha(1);
    Tween(this).PunchScale(_activeStars[i]->GetNode(), Vec3(kLitStarScale - 1), 0.3f).StartAfter(0.06f * i);
  }
  // The index counts from 0, so 3 is the fourth star.
  _isOkForStoreReview = clickedStarIndex > 2;
}

void RateUsScreen::CheckForStoreReview() {
  if (_isOkForStoreReview) {
    HideScreen("store_review");
    // Completion is handed over here and not triggered directly, so the flow waits for the store's
    // prompt.
    RateUsManager::RequestStoreReview(Bind(&OnCompleteScreen::TriggerOnComplete));
    return;
  }
  _allStarObject->SetActive(false);
  _rateUsText->SetActive(false);
  _areYouEnjoyingText->SetActive(false);
  _thankYouText->SetActive(true);
  if (kShouldHideAutomatically) _answer = Delay(this, kDelayBeforeHide, [this] { CloseScreen(); });
}

void RateUsScreen::CancelButtonClick() { CloseScreen(); }

void RateUsScreen::CloseScreen() {
  // Cancelling during the pause also drops the pending answer: five stars followed by a cancel
  // open no store prompt, though the rating has already been sent to analytics.
  _answer.Kill();
  if (IsScreenActive()) HideScreen("close");
  TriggerOnComplete();
}

void RateUsScreen::SendStoreReview(int clickedStarIndex) {
  AnalyticsManager::SendEvent(AnalyticsEventTypes::StoreReview, {{"star", std::to_string(clickedStarIndex + 1)}});
}

}  // namespace lark::menu
