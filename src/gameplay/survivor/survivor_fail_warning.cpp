/*
 * Draws a looping animation driven by one clock, and registers it as a warning view and as a quit
 * template. AddSurvivorFailWarning builds the picture and hands its rects and dots to the
 * component. OnEnable derives the start offset from the stage, Reset puts everything back there,
 * and Update works out both positions afresh from _time, so errors do not add up over frames.
 * _currentStation counts down as stations pass the middle, so each one is handled once in a cycle.
 */
#include "gameplay/survivor/survivor_fail_warning.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "features/survivor/survivor_event_helper.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/survivor/survivor_game_play_controller.h"
#include "kit/kit.h"
#include "services/fail_warnings/fail_warning_helper.h"
#include "services/fail_warnings/warning_views.h"

namespace lark::gameplay {
namespace {

constexpr const char* kWarningType = "SurvivorEvent";
constexpr const char* kWarningName = "Survivor Run";
constexpr const char* kWarningSentence = "Your survivor run will end!";
constexpr int kQuitWarningPriority = 200000;

constexpr float kStationSize = 62;
constexpr float kRoadY = -58;
constexpr float kClosingSeconds = 0.25f;

Color StationColor(FailWarningSurvivorEvent::StationState state) {
  return kit::PaletteOf(state == FailWarningSurvivorEvent::StationState::Enabled ? kit::Tone::Green : kit::Tone::Red)
      .base;
}

}  // namespace

// The stage is clamped to 1 through 10, so a counter of 11 after the last stage still shows
// station 10. The parts must hold a dot for each of the ten stations, since states and dots share
// one index.
FailWarningSurvivorEvent::FailWarningSurvivorEvent(Parts parts, int stage, bool isQuitWarning)
    : _parts(std::move(parts)),
      _stage(std::clamp(stage, 1, kStations)),
      _isQuitWarning(isQuitWarning),
      _states(kStations, StationState::Closed) {}

float FailWarningSurvivorEvent::RoadX() const { return _parts.visuals->AnchoredPosition().x; }

void FailWarningSurvivorEvent::OnEnable() {
  // Played here and not in Reset, which runs again with each loop.
  if (_isQuitWarning) AudioManager::PlayAudio(AudioType::CartoonGoofyVoiceReject);
  // Stage 4 starts at -330; its station, index 3, lies at 330 on the road and so lands at 0, under
  // the truck.
  _startX = -kSpacing * static_cast<float>(_stage - 1);
  Reset();
}

// The station reached stands under the truck, those before it still green.
void FailWarningSurvivorEvent::Reset() {
  _time = 0;
  _currentStation = _stage - 1;
  _parts.visuals->SetAnchoredPosition({_startX, _parts.visuals->AnchoredPosition().y});
  _parts.visuals2->SetAnchoredPosition({_startX, _parts.visuals2->AnchoredPosition().y});
  // At stage 4 stations 0 to 2 are green; the one under the truck and those ahead are red.
  for (int i = 0; i < kStations; ++i) SetState(i, i < _stage - 1 ? StationState::Enabled : StationState::Closed);
}

void FailWarningSurvivorEvent::SetState(int station, StationState state) {
  _states[station] = state;
  Image& dot = *_parts.stations[station];
  // Enabled and Closed take their colour at once. Closing fades to the closed colour, and the
  // state stays Closing until the next Reset. The trailing void() makes the expression fit a void
  // return whatever SetColor gives back.
  if (state != StationState::Closing) return dot.SetColor(StationColor(state)), void();
  Tween(this).Tint(dot, StationColor(StationState::Closed), kClosingSeconds).PunchScale(dot.GetNode(), 0.3f, 0.3f);
}

// Waits, rolls the road back to the first station, waits again and starts over.
void FailWarningSurvivorEvent::Update() {
  _time += Time::Delta();
  const float moving = MoveSeconds();
  // At stage 4 the roll takes 1.05 seconds, so a cycle lasts 3.05 seconds with both waits.
  if (_time >= kAnimationAwait + moving + kAnimationAwaitAfterEnd) return Reset();

  // At stage 1 there is nothing to roll and moving is 0; the share of 1 avoids dividing by it.
  const float share = moving > 0 ? Clamp01((_time - kAnimationAwait) / moving) : 1;
  const float roadX = Lerp(_startX, 0.0f, Evaluate(Ease::InOutQuad, share));
  _parts.visuals->SetAnchoredPosition({roadX, _parts.visuals->AnchoredPosition().y});
  // The scenery has the time of a single station whatever the stage, so it comes to rest before a
  // longer road does. At stage 4 it goes from -330 to 330 in 0.35 seconds.
  const float sceneryShare = Clamp01((_time - kAnimationAwait) / kAnimationDuration);
  const float sceneryX = _startX + kVisuals2TimeScale * std::abs(_startX) * sceneryShare;
  _parts.visuals2->SetAnchoredPosition({sceneryX, _parts.visuals2->AnchoredPosition().y});

  // The truck stands at the middle: a station that rolls past it is lost.
  while (_currentStation >= 0 && roadX + kSpacing * static_cast<float>(_currentStation) > 0) {
    // The station reached was red from the start, so it passes without an effect. The first
    // station ends exactly at 0, not past it, and stays green.
    if (_currentStation + 1 != _stage) SetState(_currentStation, StationState::Closing);
    // Counting down inside the loop lets one long frame close several stations.
    --_currentStation;
  }
}

int FailWarningSurvivorEvent::CurrentStage() {
  const SurvivorEventGamePlayController* controller = SurvivorEventGamePlayController::Instance();
  return controller ? controller->activeStage : 1;
}

FailWarningSurvivorEvent& AddSurvivorFailWarning(RectTransform& square, int stage, bool isQuitWarning) {
  RectTransform& window = AddRect(square, "Window", Stretch());
  // Cuts off the road and the trees, which reach far beyond the window.
  window.GetNode().Add<Mask>();
  kit::Rounded(window, Stretch(), Rgb(0xd4efff), 36);
  kit::Rounded(window, {.anchor = Anchor::BottomEdge, .size = {0, 120}}, kit::kGrass, 0);

  FailWarningSurvivorEvent::Parts parts;
  parts.visuals2 = &AddRect(window, "Scenery", {.anchor = Anchor::Left});
  for (int i = 0; i < 2 * FailWarningSurvivorEvent::kStations; ++i) {
    // Trees stand in pairs 110 apart, at 0 and 75, then 110 and 185.
    const float x = 55 * static_cast<float>(i) + (i % 2 == 0 ? 0 : 20);
    AddImage(*parts.visuals2, "town/tree", {.at = {x, 20 + (i % 3) * 14.0f}, .size = {i % 2 == 0 ? 70.0f : 52.0f, 0}});
  }

  kit::Rounded(window, {.anchor = Anchor::FillWidth, .at = {0, kRoadY}, .size = {0, 44}}, kit::kAsphalt, 0);
  parts.visuals = &AddRect(window, "Road", {.at = {0, kRoadY}});
  for (int i = 0; i < FailWarningSurvivorEvent::kStations; ++i) {
    Image& dot =
        AddImage(*parts.visuals, "shapes/circle",
                 {.at = {FailWarningSurvivorEvent::kSpacing * static_cast<float>(i), 0}, .size = Vec2(kStationSize)});
    AddText(dot, std::to_string(i + 1), kit::Outlined(32), Stretch());
    // Pushed in road order, so the index is the station's number less one.
    parts.stations.push_back(&dot);
  }
  // A child of the window and not of the road, so the truck stays put while the road rolls under
  // it.
  AddImage(window, "survivor/post_truck", {.at = {0, 30}, .size = {150, 0}});
  // Added last, because the component's reset needs every part in place.
  return window.GetNode().Add<FailWarningSurvivorEvent>(std::move(parts), stage, isQuitWarning);
}

// One type key ties together the quit check, the view and the quit template, so all three must use
// the same constant.
void FailWarningSurvivorEvent::Init() {
  using services::FailWarningHelper;
  FailWarningHelper::AddQuitWarningCheck(kWarningType, features::SurvivorEventHelper::IsWarningExist, kWarningName,
                                         kQuitWarningPriority);
  services::DefineWarningViews(
      kWarningType, [](RectTransform& square) { AddSurvivorFailWarning(square, CurrentStage(), false); },
      kWarningSentence);
  // The quit screen's picture says it aloud too.
  Scene::DefineTemplate(FailWarningHelper::QuitTemplateName(kWarningType), [](Node& root) {
    // The stage is read when the template is built, not at start-up, so the picture shows the run
    // as it then stands. The root has no square to fill, so it gets one of 300.
    AddSurvivorFailWarning(root.Add<RectTransform>(Place{.size = Vec2(300)}), CurrentStage(), true);
  });
}

}  // namespace lark::gameplay
