/*
 * Builds the pop-ups of the survivor event and carries a run from its invitation to the game
 * scene. An invitation starts the run and then opens the map, whose open type decides what the
 * road plays: a waiting Continue, a slide back after a loss, or a slide forward to a gift box.
 * Build creates a screen's nodes and Prepare, where there is one, sets them for the current
 * opening through the pointers that Build stored. Scene changes from the map go through
 * SurvivorTransitionManager, while skipping the run loads the game scene directly.
 */
#include "features/survivor/survivor_screens.h"

#include "features/level_won/confetti_player.h"
#include "features/survivor/survivor_transition.h"
#include "framework/audio/audio_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/rewards/reward_screen_helper.h"

namespace lark::features {
namespace {

using OpenType = SurvivorEventProgressScreenOpenType;

constexpr const char* kTitle = "Survivor Run";
constexpr const char* kPitch = "Clear two boards and send the post truck through before the clock runs out!";
constexpr const char* kElsewhere = "Runs start on survivor levels. Play on to the next one!";
constexpr float kStationSize = 64;
constexpr float kSlideDelay = 0.45f;
constexpr float kFillDuration = 0.35f;
constexpr float kAfterSlide = 0.25f;
constexpr float kBoxSeconds = 0.6f;
constexpr float kRoadStart = -360;
// The stations and the truck use 700 of the bar's 720 units: station 1 stands at x = -290, station
// 5 at -10 and station 10 at 340.
constexpr float kRoadLength = 700;
// The road runs above the middle of the map: the truck rides on it and the gift boxes stand under their stations, so
// the truck never drives over a box.
constexpr float kRoadY = 45;
constexpr float kTruckHeight = kRoadY + 80;
constexpr float kBoxGap = 12;

void AddTruck(kit::PopupView& popup) {
  AddImage(kit::Burst(popup.body), "survivor/post_truck", {.size = {420, 0}});
  kit::Paragraph(popup.body, kPitch);
}

// The confetti shot out all round from one point, like a shell bursting.
void AddFireworks(UiParent parent, const Place& place, int index) {
  ParticleSystem& burst = kit::Confetti(parent);
  burst.GetNode().Get<RectTransform>().SetPlace(place);
  ParticleSettings& settings = burst.settings;
  // SurvivorFireworks::Fire starts each burst together with its bang, so the system must not play
  // by itself, and the zero rate keeps particles from trickling out between bursts.
  settings.playOnEnable = false;
  settings.burst = 44;
  settings.rate = 0;
  settings.area = Vec3(0);
  settings.direction = kUp;
  settings.spread = 180;
  settings.speed = {500, 1100};
  settings.gravity = {0, -500, 0};
  settings.lifetime = {1.2f, 1.8f};
  burst.GetNode().Add<SurvivorFireworks>(burst, index);
}

// Opens the map at the start of a run. The action is called when Continue is pressed there, before
// the run's scene is asked for.
void ShowProgress(Action onComplete) {
  ScreenManager::ShowScreen(ScreenType::SurvivorEventProgressScreen,
                            SurvivorEventProgressScreenParameters(OpenType::Start, std::move(onComplete)));
}

}  // namespace

// ---- The invitations ----

void SurvivorEventPlayButtonIntroScreen::Build(Node& root) {
  kit::PopupView& popup = kit::Popup(root, kTitle, {}, {.tone = kit::Tone::Teal});
  AddTruck(popup);
  kit::Button(popup.body, "Play", kit::Tone::Green, Bind(&SurvivorEventPlayButtonIntroScreen::OnStartClick));
  // Skips the run: the level is played as usual.
  kit::LinkButton(popup.body, "Play the level", Bind(&SurvivorEventPlayButtonIntroScreen::OnSkipClick),
                  {.name = "Close"});
}

void SurvivorEventPlayButtonIntroScreen::OnStartClick() {
  // Checked again at the tap, since the answer may have changed while the pop-up stood open. The
  // tap then still leads to a game, the ordinary level.
  if (!SurvivorEventHelper::CanPlayRun()) return OnSkipClick();
  // The run has to be started before its map opens: the map's Continue asks IsRunOn and merely
  // closes when that is false.
  SurvivorEventLifeTimeManager::StartEvent();
  HideScreen("PopUpStart");
  ShowProgress({});
}

// The level as usual, in the normal game type.
void SurvivorEventPlayButtonIntroScreen::OnSkipClick() {
  HideScreen("PopUpSkip");
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
  SceneHandler::LoadScene(SceneType::Game, "SurvivorEventMenuPlayButton", true);
}

void SurvivorEventIntroScreen::Build(Node& root) {
  kit::PopupView& popup =
      kit::Popup(root, kTitle, Bind(&SurvivorEventIntroScreen::OnBackClick), {.tone = kit::Tone::Teal});
  AddTruck(popup);
  _startButton = &kit::Button(popup.body, "Play", kit::Tone::Green, Bind(&SurvivorEventIntroScreen::OnClick)).GetNode();
  // Where no run may be played: where they are, and the way back.
  Layout& elsewhere = kit::Column(popup.body, {.spacing = kit::kGap}, {.size = {kit::kBodyWidth, 0}});
  kit::Paragraph(elsewhere, kElsewhere);
  kit::Button(elsewhere, "Continue", kit::Tone::Green, Bind(&SurvivorEventIntroScreen::OnBackClick));
  _elsewhere = &elsewhere.GetNode();
}

void SurvivorEventIntroScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  SurvivorEventHelper::OnIntroShow();
  const bool canPlay = SurvivorEventHelper::CanPlayRun();
  // Both follow one reading of CanPlayRun, so the pop-up shows exactly one of the two: the button
  // that starts a run or the column that explains where runs start.
  _startButton->SetActive(canPlay);
  _elsewhere->SetActive(!canPlay);
}

void SurvivorEventIntroScreen::OnClick() {
  // When a run is no longer allowed by the time of the tap, nothing is started and the pop-up
  // stays open.
  if (!SurvivorEventHelper::CanPlayRun()) return;
  SurvivorEventLifeTimeManager::StartEvent();
  // The map takes over this screen's completion: the action is bound here and fires on the map's
  // Continue, so this screen is only hidden and does not finish.
  Action onComplete = Bind(&OnCompleteScreen::TriggerOnComplete);
  HideScreen("start");
  ShowProgress(std::move(onComplete));
}

void SurvivorEventIntroScreen::OnBackClick() { Finish(); }

void SurvivorEventCompletedScreen::Build(Node& root) {
  kit::PopupView& popup = kit::Popup(root, "Run Complete!", Closer("close"), {.tone = kit::Tone::Teal});
  AddImage(kit::Burst(popup.body), "survivor/gift_box", {.size = {300, 0}});
  kit::Paragraph(popup.body, "You delivered today's parcels. A new run opens tomorrow!");
  kit::Button(popup.body, "Continue", kit::Tone::Green, Closer("continue"));

  // The fireworks burst over the dimmed menu but behind the pop-up, so its words stay clear.
  RectTransform& sky = AddRect(popup.GetNode(), "Fireworks", Stretch());
  sky.GetNode().SetSiblingIndex(1);
  ConfettiPlayer::Create(sky);
  // The two stand 260 in from opposite edges, at different heights, and the index gives each its
  // own bang.
  AddFireworks(sky, {.anchor = Anchor::TopLeft, .at = {260, -330}}, 0);
  AddFireworks(sky, {.anchor = Anchor::TopRight, .at = {-260, -470}}, 1);
}

// ---- Fireworks ----

void SurvivorFireworks::OnEnable() {
  // Enabling again must not leave an older loop running beside the new one, which would double the
  // bangs.
  _sequence.Kill();
  // The loop repeats both waits, so the bursts come at 0.3, 1.9 and 3.5 seconds, and so on.
  _sequence = Tween(this).Wait(kStartDelay).Then([this] { Fire(); }).Wait(kInterval).Loop();
}

void SurvivorFireworks::Fire() {
  AudioManager::PlayAudio(_index == 0 ? AudioType::Firework1 : AudioType::Firework2);
  _burst->Play();
}

// ---- The map ----

void SurvivorEventProgressScreen::Build(Node& root) {
  kit::PopupView& popup = kit::Popup(root, kTitle, {}, {.tone = kit::Tone::Teal});
  kit::Paragraph(popup.body, "Win runs to move the truck along the road!");

  RectTransform& map = AddRect(popup.body, "Road", {.size = {780, 370}});
  _road = &kit::ProgressBar(map, kit::Tone::Green, {.at = {0, kRoadY}, .size = {720, 40}});
  // The bar's own label stays empty, as the numbers on the stations tell the progress.
  _road->label.SetText("");
  for (int index = 0; index < kStations; ++index) {
    const float x = kRoadStart + kRoadLength * static_cast<float>(index + 1) / kStations;
    // The index counts from 0, so the boxes belong to the stations labelled 5 and 10.
    const bool isBox = index == 4 || index == kStations - 1;
    Image& dot = AddImage(map, "shapes/circle", {.at = {x, kRoadY}, .size = Vec2(kStationSize)});
    Text& label = AddText(dot, std::to_string(index + 1), kit::Outlined(34), Stretch());
    _stations.push_back({&dot, &label});
    if (!isBox) continue;
    const float boxSize = index == 4 ? 130.0f : 170.0f;
    // Places the box's centre so that its top ends 12 below the dot, taking the box to be as tall
    // as it is wide. For the halfway box that is 45 - 32 - 12 - 65 = -64, for the larger last one
    // -84.
    const float boxY = kRoadY - kStationSize / 2 - kBoxGap - boxSize / 2;
    Image& box = AddImage(map, "survivor/gift_box", {.at = {x, boxY}, .size = {boxSize, 0}});
    (index == 4 ? _giftBox1 : _giftBox2) = &box.GetNode();
  }
  _truck = &AddImage(map, "survivor/post_truck", {.at = {kRoadStart, kTruckHeight}, .size = {150, 0}}).GetRect();

  kit::Caption(popup.body, "Halfway: 200 coins. The end: 10,000 coins and boosters!");
  _continueButton =
      &kit::Button(popup.body, "Continue", kit::Tone::Green, Bind(&SurvivorEventProgressScreen::OnContinueClick));
}

void SurvivorEventProgressScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& open = parameters.As<SurvivorEventProgressScreenParameters>();
  _screenOpenType = open.ScreenOpenType;
  _onComplete = open.OnComplete;
  // OnContinueClick switches the button off, so each opening has to switch it on again.
  _continueButton->SetInteractable(true);
  // Only a starting run waits for a tap at once. Win5 shows the button after its box has opened,
  // and Lose and Win10 move on without it.
  _continueButton->GetNode().SetActive(_screenOpenType == OpenType::Start);
  // OpenBox leaves a box enlarged, so the scale is put back before the map is shown again.
  _giftBox1->SetLocalScale(1);
  _giftBox2->SetLocalScale(1);
  _giftBox1->Get<Image>().SetColor(SurvivorEventHelper::IsFirstRewardTaken() ? kWhite.WithAlpha(0.5f) : kWhite);

  // Each result first sets the road one step away from its target and then plays that single step,
  // so PrepareSlider must come before Slide, which starts from the step it stored.
  switch (_screenOpenType) {
    case OpenType::Start:
      AudioManager::PlayAudio(AudioType::SurvivorEventMap);
      return PrepareSlider(0);
    case OpenType::Lose:
      AudioManager::PlayAudio(AudioType::WinStreakEventSadFail);
      PrepareSlider(1);
      // A loss needs no tap: the end of the slide takes the same path as Continue and loads the
      // menu.
      return Slide(0, Bind(&SurvivorEventProgressScreen::OnContinueClick));
    case OpenType::Win5:
      AudioManager::PlayAudio(AudioType::SurvivorProgressBarLoad);
      PrepareSlider(4);
      return Slide(5, Bind([this] {
                     AudioManager::PlayAudio(AudioType::GrandPrize);
                     OpenBox(*_giftBox1, Bind([this] { _continueButton->GetNode().SetActive(true); }));
                   }));
    case OpenType::Win10:
      AudioManager::PlayAudio(AudioType::SurvivorProgressBarLoad);
      PrepareSlider(kStations - 1);
      // The reward data is handed over before the slide begins, so that it is in place when
      // Complete opens the reward screen.
      services::RewardScreenHelper::SetRewardData(services::RewardScreenType::SurvivorEvent,
                                                  SurvivorEventLifeTimeManager::GetEventRewardData(2));
      return Slide(kStations, Bind([this] { OpenBox(*_giftBox2, Bind(&SurvivorEventProgressScreen::Complete)); }));
  }
}

// Runs once the last box has opened. The map stays up under the reward screen, which is given both
// the caller's action and the one that hides this map.
void SurvivorEventProgressScreen::Complete() {
  Action onComplete = _onComplete;
  ScreenManager::ShowScreen(
      ScreenType::RewardScreen,
      services::RewardScreenParameters(services::RewardScreenType::SurvivorEvent, std::move(onComplete),
                                       Bind([this] { HideScreen("claim"); })));
}

void SurvivorEventProgressScreen::OnContinueClick() {
  // Blocks a second tap while the scene change or the hiding is under way; Prepare lifts the
  // block.
  _continueButton->SetInteractable(false);
  switch (_screenOpenType) {
    case OpenType::Start:
      // The caller's action comes before the check, so it runs even when the map then only closes.
      Call(_onComplete);
      // A map left open while the run can no longer be played here (a new day, say) only closes.
      if (!SurvivorEventHelper::IsRunOn()) return HideScreen("continue");
      return StartEvent();
    case OpenType::Lose:
      SurvivorTransitionManager::Load(SceneType::Menu);
      return Call(_onComplete);
    case OpenType::Win5: {
      // Copied first, so that the call after HideScreen does not depend on this screen's field.
      Action onComplete = _onComplete;
      HideScreen("continue");
      return Call(onComplete);
    }
    case OpenType::Win10:
      return;
  }
}

void SurvivorEventProgressScreen::StartEvent() {
  // Both parameters are set before Load, which gathers the clouds first and loads the scene behind
  // them. The game type is what makes it a survivor game; without it the level would be asked for
  // as usual.
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, GameType::SurvivorMode);
  SurvivorTransitionManager::Load(SceneType::Game);
}

// Puts the road at a step without animation and drops any slide still running, which would
// otherwise go on moving the truck. With step 4, stations 1 to 4 are green and 5 to 10 blue.
void SurvivorEventProgressScreen::PrepareSlider(int currentStep) {
  _currentStep = currentStep;
  _fill.Kill();
  SetRoad(static_cast<float>(currentStep));
  for (int index = 0; index < kStations; ++index) SetStation(index, index < currentStep, false);
}

// The truck rides along with the fill.
void SurvivorEventProgressScreen::SetRoad(float steps) {
  // Steps may be fractional: 4.5 fills the bar to 0.45 and puts the truck at -360 + 315 = -45.
  _road->SetValue(steps / kStations);
  _truck->SetAnchoredPosition({kRoadStart + kRoadLength * steps / kStations, kTruckHeight});
}

void SurvivorEventProgressScreen::SetStation(int index, bool isReached, bool isAnimated) {
  const Station& station = _stations[index];
  station.dot->SetColor(kit::PaletteOf(isReached ? kit::Tone::Green : kit::Tone::Blue).base);
  if (isAnimated) Tween(this).PunchScale(station.dot->GetNode(), 0.35f, 0.35f);
}

// One station at a time turns as the road fills past it.
void SurvivorEventProgressScreen::Slide(int newStep, Action onComplete) {
  // Does not store the new step: _currentStep stays at the start of the slide until PrepareSlider
  // sets it again.
  const int from = _currentStep;
  const bool isReversed = newStep < from;
  const float seconds = kFillDuration * static_cast<float>(std::abs(newStep - from));
  _fill = Tween(this)
              .Wait(kSlideDelay)
              .Value(static_cast<float>(from), static_cast<float>(newStep), seconds,
                     [this, isReversed, station = from](float value) mutable {
                       // The captured station is the next one to turn. Going from 4 to 5 it is
                       // index 4, labelled 5, which turns green when the value reaches 5.
                       if (!isReversed && station < kStations && value >= static_cast<float>(station + 1)) {
                         SetStation(station++, true, true);
                       } else if (isReversed && station > 0 && value <= static_cast<float>(station - 1)) {
                         // On the way back the count drops first: from 1 to 0, the dot with index
                         // 0 turns blue when the value reaches 0.
                         SetStation(--station, false, true);
                       }
                       SetRoad(value);
                     })
              .Ease(Ease::InOutQuad)
              .Wait(kAfterSlide)
              .OnComplete(std::move(onComplete));
}

// The box swells to 1.25 times its size and stays so; the action runs after the 0.6 seconds that
// takes.
void SurvivorEventProgressScreen::OpenBox(Node& box, Action onComplete) {
  Tween(this).Scale(box, 1.25f, kBoxSeconds).Ease(Ease::OutBack).OnComplete(std::move(onComplete));
}

// ---- The menu's button ----

namespace {

// Decides at creation whether the menu shows the button, but reads the event's status afresh at
// each tap, so a tap follows changes made since the menu was built.
class SurvivorEventSagaButton final : public Component {
  void OnCreate() override {
    if (!SurvivorEventHelper::IsEventEnabled()) return GetNode().SetActive(false);
    GetNode().Get<kit::ButtonView>().AddListener(Bind(&SurvivorEventSagaButton::OnClick));
    if (SurvivorEventHelper::IsEventCompleted()) kit::Pulse(GetNode(), 0.06f, 1.4f);
  }

  void OnClick() {
    switch (SurvivorEventHelper::GetEventStatus()) {
      case SurvivorEventStatus::Ended:
        return ScreenManager::ShowScreen(ScreenType::SurvivorEventCompletedScreen);
      case SurvivorEventStatus::NotStarted:
        break;
      // A run that is on: its map, whose Continue goes back into it.
      case SurvivorEventStatus::InProgress:
        // A started run that can't be played at present goes to the invitation instead, which then
        // explains where runs start.
        if (!SurvivorEventHelper::IsRunOn()) break;
        return ScreenManager::ShowScreen(ScreenType::SurvivorEventProgressScreen,
                                         SurvivorEventProgressScreenParameters(OpenType::Start));
    }
    ScreenManager::ShowScreen(ScreenType::SurvivorEventIntroScreen, Action());
  }
};

}  // namespace

// The component goes on the button's own node, because its OnCreate looks there for the ButtonView
// to listen to.
void AddSurvivorEventSagaButton(UiParent parent) {
  kit::SideButton(parent, "SurvivorEvent", "survivor/post_truck", kit::Tone::Teal, "Survivor", {})
      .GetNode()
      .Add<SurvivorEventSagaButton>();
}

}  // namespace lark::features
