#include "gameplay/survivor/survivor_game_play_controller.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "features/survivor/survivor_event_helper.h"
#include "features/survivor/survivor_transition.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/end_game_offer_answer.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/barrier.h"
#include "gameplay/elements/post_truck.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/survivor/survivor_analytics.h"
#include "gameplay/survivor/survivor_game_manager.h"
#include "gameplay/tutorials/intro_popup_manager.h"
#include "kit/kit.h"
#include "menu/settings/settings_screen.h"
#include "services/fail_warnings/level_failed_screen_parameters.h"

namespace lark::gameplay {
namespace {

using Analytics = SurvivorEventAnalyticsHelper;
using Type = SurvivorEventAnalyticsHelper::SurvivorCompleteType;

constexpr float kTop = 150;
// The moves and the clock hang this far under the top row, clear of the settings button above the clock.
constexpr float kSideRow = 172;
constexpr Color kDanger = Rgb(0xff3b3b, 0.75f);
constexpr float kSliderFillDuration = 0.6f;
constexpr float kOrangePointPlayDelay = 0.4f;
// The road's fill when each stage starts: nothing on the first, half on the second, all once both are done.
constexpr float kSliderFillValues[] = {0.5f};
constexpr ScreenType kPausingScreens[] = {ScreenType::SettingsScreen, ScreenType::SpecialOffer1,
                                          ScreenType::SubscriptionScreen};

struct State {
  Ref<SurvivorEventGamePlayController> instance;
};

bool IsPausingScreen(ScreenType screen) { return std::ranges::count(kPausingScreens, screen) > 0; }

PostTruck* ActivePostTruck() {
  const Ref<PostTruck>& truck = GameManager::Get().GetActiveLevelHandler().Data().postTruck;
  return truck.Get();
}

}  // namespace

const std::map<int, Element> SurvivorEventGamePlayController::kElementPopUps = {
    {3, Element::IceTruck}, {4, Element::CarJumper}, {5, Element::BombTruck}};

void SurvivorEventGamePlayController::Build(Node& hud) {
  Parts parts;
  RectTransform& visuals = AddRect(hud, "SurvivorHud");
  parts.visuals = &visuals.GetNode();
  // Only a survivor run shows the bar. The rules take up the game type only once the scene is made, so this reads
  // what the load asked for, as they will.
  const GameType type = SceneHandler::GetSceneLoadParameter(SceneLoadParametersKeys::GameStartType);
  if (type == GameType::SurvivorMode) BuildLooks(visuals, parts);
  hud.AddChild("SurvivorEventGamePlayController").Add<SurvivorEventGamePlayController>(parts);
}

void SurvivorEventGamePlayController::BuildLooks(RectTransform& visuals, Parts& parts) {
  // The stage road: a bar from the first stage's marker to the second's.
  auto& plate = kit::Plate(visuals, kit::Tone::Teal, {.anchor = Anchor::Top, .at = {0, -kTop}, .size = {560, 130}},
                           {.radius = 56, .gloss = true, .shadow = true});
  kit::BarView& road = kit::ProgressBar(plate, kit::Tone::Orange, {.at = {0, -6}, .size = {380, 52}});
  road.label.SetText("");
  parts.progressSlider = &road;
  for (int stage = 0; stage < 2; ++stage) {
    const float x = stage == 0 ? -215 : 215;
    Image& point =
        AddImage(plate, "shapes/circle", {.at = {x, -6}, .size = Vec2(88)}, kit::PaletteOf(kit::Tone::Grey).base);
    AddText(point, std::to_string(stage + 1), kit::Outlined(52), Stretch());
    parts.sliderOrangePoints.push_back(&point);
  }

  // The moves on the left, the time on the right.
  auto& moves = kit::Plate(visuals, kit::Tone::Blue,
                           {.anchor = Anchor::TopLeft, .at = {kit::kMargin, -kTop - kSideRow}, .size = {280, 104}},
                           {.radius = 46, .shadow = true});
  AddText(moves, "MOVES", kit::Outlined(30, kit::Tone::Blue),
          {.anchor = Anchor::Top, .at = {0, -6}, .size = {260, 38}});
  parts.movesText = &AddText(moves, "", kit::Outlined(56, kit::Tone::Blue), Stretch({10, 38, 10, 12}));

  auto& timer = kit::Plate(visuals, kit::Tone::Red,
                           {.anchor = Anchor::TopRight, .at = {-kit::kMargin, -kTop - kSideRow}, .size = {280, 104}},
                           {.radius = 46, .shadow = true});
  AddImage(timer, "icons/clock", {.anchor = Anchor::Left, .at = {8, 0}, .size = Vec2(84)});
  parts.timerText = &AddText(timer, "", kit::Outlined(56, kit::Tone::Red), Stretch({92, 8, 12, 16}));
  parts.timerPlate = &timer.GetNode();

  // Red edges and a call to hurry, while time runs short.
  RectTransform& pressure = AddRect(visuals, "Pressure");
  AddImage(pressure, {}, {.anchor = Anchor::TopEdge, .size = {0, 60}}).SetGradient(kDanger, kDanger.WithAlpha(0));
  AddImage(pressure, {}, {.anchor = Anchor::BottomEdge, .size = {0, 60}}).SetGradient(kDanger.WithAlpha(0), kDanger);
  kit::Ribbon(pressure, "Hurry up!", kit::Tone::Red, {.anchor = Anchor::Top, .at = {0, -kTop - 300}});
  for (Graphic* part : pressure.GetNode().FindAllInChildren<Graphic>()) part->blocksTouches = false;
  pressure.GetNode().SetActive(false);
  parts.pressure = &pressure.GetNode();

  parts.settingsButton = &menu::SettingsButton(visuals, menu::SettingsScreenOpenSource::Gameplay,
                                               {.anchor = Anchor::TopRight, .at = {-kit::kMargin, -kTop - 16}})
                              .GetNode();
}

SurvivorEventGamePlayController* SurvivorEventGamePlayController::Instance() {
  return RunState<State>().instance.Get();
}

void SurvivorEventGamePlayController::OnCreate() {
  RunState<State>().instance = this;
  if (_parts.progressSlider) _parts.progressSlider->SetValue(0);
  _parts.visuals->SetActive(false);
}

void SurvivorEventGamePlayController::OnStart() {
  if (!SurvivorGameManager::IsDirecting()) {
    _parts.visuals->SetActive(false);
    return;
  }
  _parts.visuals->SetActive(true);
  if (features::SurvivorEventHelper::IsRunOn()) _runIndex = features::SurvivorEventHelper::GetIndex();
  Analytics::SendSurvivorEvent(Type::start);
  ScreenManager::OnScreenOpened().Subscribe(this, &SurvivorEventGamePlayController::OnAnyScreenOpen);
  ScreenManager::OnScreenClosed().Subscribe(this, &SurvivorEventGamePlayController::OnAnyScreenClose);
  RegisterToHub();
  _timer = _levelDuration = static_cast<float>(ConfigSystem::GetInt(ConfigKeys::SurvivorEventLevelDuration));
  UpdateTimer(1);
  UpdateStageVisuals();
}

void SurvivorEventGamePlayController::RegisterToHub() {
  using Hub = GameEventHubHelper;
  Hub::Register(this, GameEventType::OnFirstMove, {.gather = [this](auto&) { OnFirstMove(); }});
  Hub::Register(this, GameEventType::LevelFail, {.gather = [this](auto&) { _gameEnded = true; }});
  Hub::Register(this, GameEventType::Quit, {.gather = [](auto&) {
                  Analytics::SendStageEvent(Type::quit);
                  features::SurvivorTransitionManager::Load(SceneType::Menu);
                }});
  // The offer taken: the road closes until the board is clear again, and a time fail brings more time.
  Hub::Register(this, GameEventType::EndGameOfferUsed, {.gather = [this](auto&) {
                  LevelHandler& board = GameManager::Get().GetActiveLevelHandler();
                  if (const Ref<Barrier>& barrier = board.Data().barrier) barrier->HandleTrafficLightScenerio();
                  if (PostTruck* truck = ActivePostTruck()) truck->HandleTrafficLightScenerio();
                  _pressureCount = 0;
                }});
  Hub::Register(this, GameEventType::OnSurvivorStageSuccess, {.gather = [this](auto&) {
                  ++activeStage;
                  UpdateStageVisuals();
                }});
  EndGameOffer::OnUsed(this, {.distribute = [this](const EndGameOfferAnswer& taken, Parameters&) {
                         if (taken.failReason == LevelFailReason::Time) _timer += kTimeEndBonus;
                         ResetTimePressureAnim();
                         _gameEnded = false;
                         if (PostTruck* truck = ActivePostTruck()) truck->CheckBarrierShouldOpen();
                       }});
  Hub::Register(this, GameEventType::LevelRetry, {.gather = [](auto&) { features::SurvivorEventHelper::OnRetry(); }});
}

void SurvivorEventGamePlayController::OnGameResume(const std::string& source) {
  if (const auto found = std::ranges::find(_timeBlockers, source); found != _timeBlockers.end()) {
    _timeBlockers.erase(found);
  }
}

// ---- The clock ----

void SurvivorEventGamePlayController::OnFirstMove() {
  if (!std::exchange(_isClockRunning, true)) Start(RunClock());
}

// A level lost otherwise stops the clock at once, before its offer opens.
Task SurvivorEventGamePlayController::RunClock() {
  while (true) {
    if (!_gameEnded && CanMove() && !GameManager::Get().IsLevelFailed()) {
      _timer -= Time::Delta();
      CheckTimePressure();
      if (_timer < 0) OnTimeEnd();
      UpdateTimer(std::max(_timer, 0.0f) / _levelDuration);
    }
    co_await NextFrame();
  }
}

void SurvivorEventGamePlayController::UpdateTimer(float ratio) {
  _parts.timerText->SetText(DateTimeUtils::GetSecondsStringWithColons(static_cast<int>(_levelDuration * ratio)));
}

void SurvivorEventGamePlayController::UpdateStageVisuals() {
  const int index = activeStage - 2;
  const float target = index < 0 ? 0 : index >= std::ssize(kSliderFillValues) ? 1 : kSliderFillValues[index];
  _sliderTween.Kill();
  kit::BarView& bar = *_parts.progressSlider;
  _sliderTween = Tween(this)
                     .Value(bar.Value(), target, kSliderFillDuration, [&bar](float value) { bar.SetValue(value); })
                     .Ease(Ease::OutCubic);
}

void SurvivorEventGamePlayController::CheckTimePressure() {
  if (_timer < 60 && !_sixtyPlayed) {
    _sixtyPlayed = true;
    return StartPressure(1);
  }
  if (_timer < 30 && !_thirtyPlayed) {
    _thirtyPlayed = true;
    return StartPressure(1);
  }
  if (_timer < kTimePressureLimit && !_timePressureActive) StartPressure(kEndlessPressure);
}

void SurvivorEventGamePlayController::StartPressure(int count) {
  AudioManager::PlayAudio(AudioType::SurvivorTimeEnding);
  _pressureRoutine.Stop();
  _pressureRoutine = Start(PressureRoutine(count));
}

// The warning plays until its clip has ended `count` times.
Task SurvivorEventGamePlayController::PressureRoutine(int count) {
  ShowPressure(true);
  float played = 0;
  constexpr float kClipSeconds = 1.2f;
  while (_pressureCount != count) {
    co_await NextFrame();
    played += Time::Delta();
    if (played >= kClipSeconds) {
      played = 0;
      PlayTimerHitSFX();
      OnPressureEnd();
    }
  }
  _pressureCount = 0;
  ShowPressure(false);
}

void SurvivorEventGamePlayController::ShowPressure(bool isShown) {
  _parts.pressure->SetActive(isShown);
  _timePressureActive = isShown;
  if (isShown) Tween(this).PunchScale(_parts.timerPlate, 0.15f, 0.4f);
}

void SurvivorEventGamePlayController::ResetTimePressureAnim() {
  ShowPressure(false);
  _sixtyPlayed = _thirtyPlayed = false;
  _pressureRoutine.Stop();
  _pressureCount = 0;
}

// The first fail of the level wins: a vehicle that is lost afterwards leaves this offer in place, and this one does not
// come over the offer of a fail before it.
void SurvivorEventGamePlayController::OnTimeEnd() {
  if (!GameManager::Get().TryClaimFail()) return;
  _gameEnded = true;
  _pressureRoutine.Stop();
  ShowPressure(false);  // the offer says it now
  AudioManager::PlayAudio(AudioType::CartoonGoofyVoiceReject);
  Analytics::SendStageEvent(Type::time, services::LevelFailReason::Time);
  GameEventHubHelper::TriggerEvent(GameEventType::OnSurvivorTimeEnd);
  services::LevelFailedScreenParameters offer;
  offer.attemptCount = LevelHelper::GetLevelAttemptNumber();
  offer.failReason = services::LevelFailReason::Time;
  offer.customVisuals = "SurvivorMode";
  ScreenManager::ShowScreen(ScreenType::SurvivorEndGameOfferScreen, offer);
}

// ---- Screens and the HUD ----

void SurvivorEventGamePlayController::OnAnyScreenOpen(ScreenType screen) {
  if (IsPausingScreen(screen)) OnGamePause("screen");
}

void SurvivorEventGamePlayController::OnAnyScreenClose(ScreenType screen) {
  if (ScreenManager::IsAnyPanelOpen() || !IsPausingScreen(screen)) return;
  std::erase(_timeBlockers, "screen");
}

void SurvivorEventGamePlayController::OnPostTruckClick() {
  if (activeStage == 2) ResetTimePressureAnim();
}

void SurvivorEventGamePlayController::CloseSettingsButton() { _parts.settingsButton->SetActive(false); }

void SurvivorEventGamePlayController::OrangePointAnimation(int index) {
  Image* point = _parts.sliderOrangePoints.at(index);
  Delay(this, kOrangePointPlayDelay, [this, point] {
    point->SetColor(kit::PaletteOf(kit::Tone::Orange).base);
    Tween(this).PunchScale(point->GetNode(), 0.3f, 0.45f);
    PlayTimerSFX();
  });
}

void SurvivorEventGamePlayController::UpdateMoveText(const std::string& text) { _parts.movesText->SetText(text); }

void SurvivorEventGamePlayController::ShowAd(const services::AdManagerAdapter::OnComplete& onInterComplete) {
  services::AdManagerAdapter::ShowInterstitialAd({.triggerId = "survivor_event"}, [onInterComplete](auto result) {
    if (onInterComplete) onInterComplete(result);
  });
}

void SurvivorEventGamePlayController::HandleTutorials() {
  SurvivorEventGamePlayController* controller = Instance();
  if (!controller) return;
  const auto found = kElementPopUps.find(controller->activeStage);
  if (found == kElementPopUps.end() || IntroPopUpManager::IsElementIntroShown(found->second)) return;
  controller->OnGamePause("tutorial");
  ScreenManager::ShowScreen(IntroPopUpManager::GetScreenType(found->second),
                            controller->Bind([controller] { controller->OnGameResume("tutorial"); }));
}

void SurvivorEventGamePlayController::StartEvent() { Tween(this).PunchScale(*_parts.visuals, 0.06f, 0.5f); }

// Both stages done: the final prize is due, and the ordinary win that follows leads to the menu, where it is given.
// Both the finish and the level's win ask for this; the run is completed, and reported, only once. The prize is the
// event's, so only a run that the event had on as it began pays it, and only while the event still offers it: not a
// run that the debug panel loaded, nor one won with the event switched off. Midnight during the run does not take it.
void SurvivorEventGamePlayController::ProcessProgressFlow(const Action& onComplete) {
  if (activeStage != 3) return;
  if (!std::exchange(_runCompleted, true)) {
    if (_runIndex && features::SurvivorEventHelper::CanPayRun(*_runIndex)) {
      features::SurvivorEventHelper::ShouldGiveLastRewards() = true;
      features::SurvivorEventLifeTimeManager::CompleteEvent(2);
    }
    _gameEnded = true;
    Analytics::SendSurvivorEvent(Type::success);
  }
  Call(onComplete);
}

void SurvivorEventGamePlayController::PlayTimerHitSFX() { AudioManager::PlayAudio(AudioType::SurvivorTimerHit); }
void SurvivorEventGamePlayController::PlayTimerSFX() { AudioManager::PlayAudio(AudioType::x2Fly); }

}  // namespace lark::gameplay
