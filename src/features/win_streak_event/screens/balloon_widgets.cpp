/*
 * Shows the state of the run outside the event's own screens. DefineTemplates registers how the
 * two strips and the warning picture are made; a strip's Build sets the pointers that its Prepare
 * later fills and animates, so Build has to come first. The menu button is driven from two sides:
 * the time tracker sets its icon, tone and label, while a timer refreshes the dot and the lock.
 * Both ask the helper anew each time, and the button itself remembers nothing but whether its
 * tracker is registered.
 */
#include "features/win_streak_event/screens/balloon_widgets.h"

#include "engine/scene/scene.h"
#include "features/win_streak_event/screens/balloon_character.h"
#include "features/win_streak_event/screens/balloon_counters.h"
#include "features/win_streak_event/screens/balloon_looks.h"
#include "features/win_streak_event/win_streak_event_adapter.h"
#include "features/win_streak_event/win_streak_event_flow_item.h"
#include "features/win_streak_event/win_streak_event_helper.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/timer_helper.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/fail_warnings/warning_views.h"

namespace lark::features {
namespace {

using Helper = WinStreakEventHelper;
using kit::Tone;

constexpr const char* kWarningSentence = "Your balloon will pop!";

// The player's balloon with the step it has reached, for the warnings of the fail and quit screens.
void AddWarningPicture(RectTransform& square) {
  // The balloon is laid out at its own full size and then scaled as a whole to the square's
  // height, which keeps its parts in proportion: in a square half as high as kSize.y the factor is
  // 0.5.
  WinStreakEventCharacter& balloon =
      BalloonCharacter(square, {.anchor = Anchor::Bottom, .size = WinStreakEventCharacter::kSize});
  balloon.GetNode().SetLocalScale(square.Size().y / WinStreakEventCharacter::kSize.y);
  // The player is no bot, so there is no bot info to pass.
  balloon.Prepare(true, std::nullopt);
  kit::Medallion(square, std::to_string(Helper::GetPersistedData().winCount), Tone::Gold,
                 {.anchor = Anchor::BottomRight, .size = Vec2(square.Size().x * 0.36f)});
}

}  // namespace

// ---- The level-won strip ----

void WinStreakEventCompleteBanner::DefineTemplates() {
  // Both templates add the same component; the flag alone picks the look.
  Scene::DefineTemplate(Helper::kDayBannerTemplate,
                        [](Node& root) { root.Add<WinStreakEventCompleteBanner>().Build(root, false); });
  Scene::DefineTemplate(Helper::kNightBannerTemplate,
                        [](Node& root) { root.Add<WinStreakEventCompleteBanner>().Build(root, true); });
  services::DefineWarningViews(Helper::kWarningType, AddWarningPicture, kWarningSentence);
}

void WinStreakEventCompleteBanner::Build(Node& root, bool isNight) {
  const BalloonStageLook& look = BalloonLookOf(isNight ? EventStage::Night : EventStage::Day);
  root.GetOrAdd<RectTransform>().SetPlace(Stretch());
  RectTransform& fit = kit::FitBox(root);
  kit::Plate(fit, look.tone, {.size = {1000, kBannerHeight}});
  Layout& row = kit::Row(fit, {.spacing = 36});
  Image& balloon = AddImage(row, look.playerBalloon, {.size = {110, 154}});
  kit::Bob(balloon.GetNode(), 8, 2.2f);
  _stageCount = &StageCounter(row, {.size = 60, .tone = look.tone});
  _participantCount = &ParticipantCounter(row, {.size = 60, .tone = look.tone});
  RectTransform& caption = AddRect(row, "Caption", {.size = {300, 150}});
  // The two captions fill the same rectangle, so only one may be active at a time. Prepare
  // switches them as a pair.
  _content =
      &AddText(caption, "Keep the streak going!", kit::Wrapped(kit::Outlined(44, look.tone)), Stretch()).GetNode();
  _passContent =
      &AddText(caption, "Up, up and away!", kit::Wrapped(kit::Outlined(44, Tone::Gold)), Stretch()).GetNode();
}

void WinStreakEventCompleteBanner::Prepare() {
  // Over the ad banner, where there is one.
  if (ConfigSystem::GetBool(ConfigKeys::BannerEnabled)) {
    RectTransform& rect = GetRect();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, services::AdManagerAdapter::GetBannerAdOffset()));
  }
  const bool isStageBanner = Helper::ShouldShowStageBanner();
  _content->SetActive(isStageBanner);
  _passContent->SetActive(!isStageBanner);
  // Each counter is prepared before it is played, because Prepare sets the value from which the
  // roll starts.
  _participantCount->Prepare(true);
  _participantCount->PlayAnimation();
  // The strip belongs to a won level, so the win case is fixed here.
  _stageCount->Prepare(true, false);
  _stageCount->PlayAnimation(true);
}

// ---- The menu's button ----

void WinStreakEventButton::OnCreate() {
  if (!Helper::IsEnable()) GetNode().SetActive(false);
  _button.AddListener(Bind(&WinStreakEventButton::OnWinStreakButtonClicked));
  _notification.SetText("");
}

void WinStreakEventButton::OnEnable() {
  UpdateNotification();
  // std::exchange returns the old flag, so the tracker is registered on the first enabling only.
  // OnDisable leaves it in place, which is why the callback checks that the node is active before
  // it touches the button.
  if (!std::exchange(_isListening, true)) {
    Helper::RegisterTimeTracker(this, Bind([this](int secondsLeft) {
                                  if (GetNode().IsActive()) OnTrigger(secondsLeft);
                                }));
  }
  TimerHelper::RegisterToTimer(this, Bind(&WinStreakEventButton::UpdateNotification));
}

// Undoes the timer registration of OnEnable, which is made again at each enabling.
void WinStreakEventButton::OnDisable() { TimerHelper::UnregisterFromTimer(this); }

// Runs on enabling and then from the timer, so the dot and the lock also follow changes that come
// while the menu stays open.
void WinStreakEventButton::UpdateNotification() {
  _notification.SetText(Helper::IsNotificationAvailable() ? "!" : "");
  _lock.SetActive(!Helper::IsOpen());
}

void WinStreakEventButton::OnTrigger(int secondsLeft) {
  // Starts as Day so that the value is defined even where the helper does not write it; it counts
  // only together with `isParticipated`.
  EventStage stage = EventStage::Day;
  const bool isParticipated = Helper::IsParticipated(&stage);
  // Three cases give the Night look: the stage can be joined, is being played, or has been
  // completed.
  const bool isNight = Helper::CanParticipate(EventStage::Night) || (isParticipated && stage == EventStage::Night) ||
                       Helper::IsEventCompleted(EventStage::Night);
  const BalloonStageLook& look = BalloonLookOf(isNight ? EventStage::Night : EventStage::Day);
  _button.SetIcon(look.playerBalloon);
  // A night sky behind the purple balloon, which a purple button would swallow.
  _button.SetTone(isNight ? Tone::Ink : Tone::Blue);
  // "Start" takes the place of the countdown only for a player who is outside a run and can join
  // one.
  const bool canJoin = !isParticipated && Helper::CanParticipate();
  // The icon and tone are already set by now, so a hidden time leaves only the label empty.
  if (!Helper::ShouldShowTime()) return _button.SetLabel("");
  _button.SetLabel(canJoin ? "Start" : DateTimeUtils::GetSecondsString(std::max(secondsLeft, 0)));
}

void WinStreakEventButton::OnWinStreakButtonClicked() {
  // A held intro is released and decides for itself, as the flow would have; the next tap opens the event.
  if (DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::WinStreak)) return;
  // A player in a run, or one who cannot join, gets the event screen itself; the others get an
  // intro.
  if (Helper::IsParticipated() || !Helper::CanParticipate()) {
    WinStreakEventScreenParameters parameters;
    parameters.openType = WinStreakEventScreenOpenType::Normal;
    ScreenManager::ShowScreen(Helper::EventScreenType(Helper::GetEventStage()), parameters);
    return;
  }
  WinStreakEventIntroScreenParameters parameters;
  parameters.source = "button";
  // Day goes first: the Night intro comes up only when Day cannot be joined.
  const bool isDay = Helper::CanParticipate(EventStage::Day);
  ScreenManager::ShowScreen(Helper::IntroScreenType(isDay ? EventStage::Day : EventStage::Night), parameters);
}

void AddWinStreakEventButton(UiParent parent) {
  // The day balloon, the blue tone and the empty label hold until the first OnTrigger.
  auto& button = kit::SideButton(parent, "WinStreakEvent", "win_streak/balloon_day", Tone::Blue, "", {});
  kit::BadgeView& dot = kit::Badge(button.Face());
  Node& lock = kit::LockMark(button);
  // The component keeps references to these three views, so they must live as long as it does.
  button.GetNode().Add<WinStreakEventButton>(button, dot, lock);
}

}  // namespace lark::features
