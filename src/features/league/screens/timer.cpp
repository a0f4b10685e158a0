/*
 * Runs a countdown label: OnEnable picks an animation and a visibility by type, SetShown switches
 * the images and starts or stops the refresh, and TimerRoutine writes TimeLeft into the label once
 * a second. What is shown follows TournamentHelper's state, so a league start brings it up to date
 * through OnFirstStart. OnCreate has to come before OnEnable, which plays the animations made
 * there.
 */
#include "features/league/screens/timer.h"

#include "engine/animation/animator.h"
#include "engine/core/app_run.h"
#include "features/league/league_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/logging/log.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using enum Timer::TimerType;

struct State {
  // The default leaves the label blank until the offer sets its own; calling an empty
  // std::function would throw.
  std::function<std::string()> offerTimeLeft = [] { return std::string(); };
};

void LogUnassigned() { Log::Info("--- ERROR! TIMER ENUM TYPE NOT ASSIGNED! ---"); }

// Whether the player has ever been in a competition: before that, nothing can have ended.
bool HasBegun() {
  // A break resets the statuses to Inactive; the previous type then still gives true, so the label
  // says ENDED and not START.
  return TournamentHelper::GetActiveTournamentStatus() != TournamentStatus::Inactive ||
         TournamentHelper::GetPreviousTournamentType();
}

}  // namespace

std::function<std::string()>& Timer::OfferTimeLeft() { return RunState<State>().offerTimeLeft; }

void Timer::OnCreate() {
  LeagueHelper::OnNewLeagueStart().Subscribe(this, &Timer::OnFirstStart);
  _animator = &GetNode().Add<Animator>();
  _animator->Add("LeagueTimerAnimation").Scale(this, {{0, 1}, {0.12f, 1.03f}, {0.4f, 1}}).Lasts(1).Loop();
  _animator->Add("LeagueEndedAnim")
      .Scale(this, {{0, 1.3f}, {0.4f, 1, Ease::OutBack}})
      .Tint(_timeLeftText, {{0, kit::PaletteOf(kit::Tone::Gold).light}});
}

void Timer::OnEnable() {
  switch (_type) {
    case Leaderboard: {
      _animator->Play(TournamentHelper::IsCurrentTournamentEnded() ? "LeagueEndedAnim" : "LeagueTimerAnimation");
      return SetShown(HasBegun() && TournamentHelper::CanParticipate());
    }
    case Result:
      _animator->Play("LeagueEndedAnim");
      return SetShown(true);
    case HudLeague:
      return SetShown(TournamentHelper::CanParticipate());
    case SeasonalEvent:
      return LogUnassigned();
    case PVP:
    case LimitedTimeOffer:
      return SetShown(true);
  }
}

void Timer::OnFirstStart() {
  if (!IsActiveAndEnabled()) return;
  if (_type == Leaderboard) OnEnable();
  if (_type == HudLeague || _type == PVP) SetShown(true);
}

// Only the images and the text go. The node itself stays enabled, so that a later OnFirstStart can
// bring a hidden timer back.
void Timer::SetShown(bool shown) {
  for (Image* image : GetNode().FindAllInChildren<Image>()) image->SetEnabled(shown);
  _timeLeftText.SetText("");
  // Stopped even when it is about to start again, so that repeated calls do not leave two routines
  // writing to one label.
  _refresh.Stop();
  if (shown) _refresh = Start(TimerRoutine());
}

Task Timer::TimerRoutine() {
  while (true) {
    if (_type == PVP) LogUnassigned();
    _timeLeftText.SetText(TimeLeft());
    co_await Wait(1);
  }
}

std::string Timer::TimeLeft() const {
  if (_type == PVP) return "";
  if (_type == Result) return "0s";
  if (_type == LimitedTimeOffer) return OfferTimeLeft()();
  if (TournamentHelper::IsCurrentTournamentActive()) return TournamentHelper::GetActiveTournamentRemainingTimeString();
  // The menu's button, before the first competition, invites the tap that starts it.
  return HasBegun() ? "ENDED" : "START";
}

Timer& AddTimer(UiParent parent, Timer::TimerType type, const Place& place) {
  Text& label = kit::TimerPill(parent, "", place);
  return kit::Holder(label).Add<Timer>(type, label);
}

}  // namespace lark::features
