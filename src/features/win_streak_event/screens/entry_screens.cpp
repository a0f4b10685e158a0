/*
 * Leads from the offer to the tower through two screens that pass one callback along. The intro's
 * Prepare decides which of its start controls is shown, and Start has the helper begin the run
 * before the start screen opens, because that screen takes its faces from the stored bots. Each
 * screen moves the callback out of its keeping before it goes on, so a repeated tap cannot run it
 * again. Only leaving by the intro's exit calls it here; otherwise it travels on to the event
 * screen.
 */
#include "features/win_streak_event/screens/entry_screens.h"

#include "features/win_streak_event/screens/balloon_looks.h"
#include "features/win_streak_event/win_streak_event_adapter.h"
#include "features/win_streak_event/win_streak_event_flow_item.h"
#include "features/win_streak_event/win_streak_event_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"
#include "services/profile/profiles_bubble.h"

namespace lark::features {
namespace {

using Helper = WinStreakEventHelper;
using kit::Tone;
using services::AdManagerAdapter;
using services::AdShowResult;

// Seconds between the start screen's Prepare and the first bubbles.
constexpr float kStartDelay = 0.4f;

// The bunch on the intro: the player's balloon in the middle of the rivals'.
struct BunchPlace {
  // `scale` multiplies the balloon's basic 180 by 252. The periods differ so that the balloons do
  // not bob in step.
  float x, y, scale, period;
  bool isPlayer;
};
// The order is that of drawing and of popping in, so the player's balloon comes last and lies over
// its rivals.
constexpr std::array<BunchPlace, 5> kBunch{{{-300, 40, 0.8f, 2.6f, false},
                                            {300, 60, 0.8f, 2.9f, false},
                                            {-150, 0, 0.92f, 2.3f, false},
                                            {150, 10, 0.92f, 3.2f, false},
                                            {0, -30, 1.1f, 2.5f, true}}};

}  // namespace

ScreenType StartScreenType(EventStage stage) {
  return stage == EventStage::Night ? ScreenType::WinStreakEventStartScreenNight
                                    : ScreenType::WinStreakEventStartScreen;
}

// ---- The intro ----

void WinStreakEventIntroScreen::Build(Node& root) {
  const BalloonStageLook& look = BalloonLookOf(_eventStage);
  auto& popup = kit::Popup(root, look.title, Bind(&WinStreakEventIntroScreen::ExitButtonClick), {.tone = look.tone});

  RectTransform& sky = AddRect(popup.body, "Sky", {.size = {kit::kBodyWidth, 520}});
  AddImage(sky, look.sky, Stretch()).SetPreserveAspect(false);
  // The mask cuts the sky's children off at its edge; the clouds are placed partly outside it on
  // purpose.
  sky.GetNode().Add<Mask>();
  // The day look has no stars, and the test keeps an empty image out of the sky.
  if (look.stars) AddImage(sky, look.stars, {.size = Vec2(kit::kBodyWidth)});
  AddImage(sky, look.celestial, {.anchor = Anchor::TopRight, .at = {-40, -30}, .size = Vec2(170)});
  AddImage(sky, kCloud, {.anchor = Anchor::BottomLeft, .at = {-40, -30}, .size = {360, 180}}, look.cloudTint);
  AddImage(sky, kCloud, {.anchor = Anchor::BottomRight, .at = {40, -50}, .size = {420, 210}}, look.cloudTint);
  for (const BunchPlace& place : kBunch) {
    Image& balloon = AddImage(sky, place.isPlayer ? look.playerBalloon : Sprite(kBotBalloon),
                              {.at = {place.x, place.y}, .size = Vec2(180, 252) * place.scale});
    kit::Bob(balloon.GetNode(), 16, place.period);
    _balloons.push_back(&balloon.GetNode());
  }

  _description = &kit::Paragraph(popup.body);
  Layout& prizes = kit::Row(popup.body, {.spacing = 60});
  // `amount` refers to the pointer member itself, so the lambda fills `_halfPrize` and
  // `_grandPrize`. The pills stay empty until Prepare writes the amounts.
  const auto addPrize = [&prizes](Sprite chest, Text*& amount) {
    Layout& column = kit::Column(prizes, {.spacing = 4});
    AddImage(column, chest, {.size = Vec2(170)});
    amount = &kit::Pill(column, "", Tone::Gold);
  };
  addPrize("rewards/chest_purple", _halfPrize);
  addPrize("rewards/chest_gold", _grandPrize);

  // The start button, the ad button and the lock panel all lie in this one rectangle, and Prepare
  // shows exactly one of them.
  RectTransform& action = AddRect(popup.body, "Action", {.size = {kit::kBodyWidth, kit::kButtonSize.y}});
  _startButton =
      &kit::Button(action, "Start", Tone::Green, Bind(&WinStreakEventIntroScreen::StartButtonClick), {.name = "Play"})
           .GetNode();
  _rewardedButton =
      &services::RewardedAdButton(action, "Start", Bind(&WinStreakEventIntroScreen::StartButtonClick)).GetNode();
  _lockPanel = &kit::Well(action, {.size = {kit::kBodyWidth, kit::kButtonSize.y}}).GetNode();
  Layout& lock = kit::Row(*_lockPanel, {.spacing = 24});
  AddImage(lock, "icons/lock", {.size = Vec2(96)});
  _introText = &AddText(lock, "", kit::Wrapped(kit::Plain(50)), {.size = {640, 150}});
}

void WinStreakEventIntroScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& given = parameters.As<WinStreakEventIntroScreenParameters>();
  _source = given.source;
  // Taken anew at each showing, so that a callback left from an earlier one is replaced.
  _onComplete = given.onComplete;
  const bool isLocked = !Helper::IsOpen();
  // The lock overrules the config: while the event is locked both buttons are hidden, and once it
  // is open `isRewarded` picks one of the two.
  _lockPanel->SetActive(isLocked);
  _introText->SetText(fmt::format("Win Streak Balloons will unlock at Level {}!", Helper::OpenLevel()));
  const bool isRewarded = ConfigSystem::GetBool(ConfigKeys::RewardedWSBEnabled);
  _rewardedButton->SetActive(isRewarded && !isLocked);
  _startButton->SetActive(!isRewarded && !isLocked);
  // The helper returns a reference, so this clears its own flag and not a copy.
  Helper::IsFailedForFlow() = false;

  const WinStreakEventData& data = Helper::GetEventData(_eventStage);
  _description->SetText(
      fmt::format("Win {} levels in a row with {} players! Every win pops some balloons. "
                  "Those left share the prizes.",
                  data.stepCount, data.participantCount));
  // The reward list must not be empty, since front() and back() are undefined on an empty vector.
  // With a single entry both pills would show the same amount.
  _halfPrize->SetText(std::to_string(data.rewardInfo.front().amount));
  _grandPrize->SetText(std::to_string(data.rewardInfo.back().amount));
  // Each balloon waits 0.08 seconds longer than the one before, so the fifth, the player's, starts
  // at 0.32.
  for (std::size_t i = 0; i < _balloons.size(); ++i) kit::PopIn(*_balloons[i], 0.08f * static_cast<float>(i));
}

void WinStreakEventIntroScreen::ExitButtonClick() {
  // Moved out of the member before the call, so that a second tap finds it empty.
  Action onComplete = std::exchange(_onComplete, {});
  Call(onComplete);
  HideScreen("close");
}

void WinStreakEventIntroScreen::StartButtonClick() {
  if (!ConfigSystem::GetBool(ConfigKeys::RewardedWSBEnabled)) return Start();
  const char* prefix = _eventStage == EventStage::Night ? "win_streak_event_2_" : "win_streak_event_1_";
  // The placement joins the stage's prefix and the source: opened from the menu's button, the Day
  // intro gives "win_streak_event_1_button".
  AdManagerAdapter::ShowRewardedAd({prefix + _source, ""}, Bind([this](AdShowResult result) {
                                     // The answer may come after the screen has gone, and then no
                                     // run may start. On an active screen each result but Failed
                                     // starts it.
                                     if (result == AdShowResult::Failed || !IsScreenActive()) return;
                                     Start();
                                   }));
}

void WinStreakEventIntroScreen::Start() {
  // Comes before the start screen is shown, whose Prepare reads the bots of the stored run.
  Helper::StartEvent(_source);
  // Handed on and not called: whoever waits for the intro goes on waiting until the later screens
  // are done.
  Action onComplete = std::exchange(_onComplete, {});
  HideScreen("start");
  ScreenManager::ShowScreen(StartScreenType(_eventStage), std::move(onComplete));
}

// ---- Gathering the crowd ----

void WinStreakEventStartScreen::Build(Node& root) {
  const BalloonStageLook& look = BalloonLookOf(_eventStage);
  Layout& column = kit::Overlay(root);
  kit::Headline(column, look.title);
  kit::Label(column, "Finding players...", 60).SetStyle(kit::Outlined(60, look.tone));
  _profilesBubble = &services::ProfilesBubble::Create(column, {.size = {kit::kBodyWidth, 760}});
  _startButton = &kit::Button(column, "Let's Go!", Tone::Green, Bind(&WinStreakEventStartScreen::StartButtonClick),
                              {.name = "Continue"});
}

void WinStreakEventStartScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  // Drops a delay still pending from an earlier showing, which would start the bubbles a second
  // time.
  Tweens::Kill(this);
  // Stays locked until the bubbles report that they have finished, through the last argument of
  // StartBubble.
  _startButton->SetInteractable(false);
  const int participants = Helper::GetEventData().participantCount;
  std::vector<int> icons, frames;
  const WinStreakPersistedData& record = Helper::GetPersistedData();
  if (record.participantBots) {
    for (const BotInfo& bot : *record.participantBots) {
      // No more faces are gathered than there are bubbles. Each bot adds to both lists, so an icon
      // and its frame keep the same index.
      if (std::ssize(icons) >= _profilesBubble->GetBubblesCount()) break;
      icons.push_back(bot.iconId);
      frames.push_back(bot.frameId);
    }
  }
  // The lists are captured by value because the delay fires after this call has returned and its
  // locals are gone.
  Delay(this, kStartDelay, [this, icons, frames, participants] {
    _profilesBubble->StartBubble(icons, frames, participants, [this] { _startButton->SetInteractable(true); });
  });
}

void WinStreakEventStartScreen::StartButtonClick() {
  Action onComplete = TakeOnComplete();
  HideScreen("start");
  WinStreakEventScreenParameters parameters;
  // Makes the event screen rebuild its tower and begin with the ride from the top down to the
  // player's step.
  parameters.isFirstOpen = true;
  parameters.openType = WinStreakEventScreenOpenType::Normal;
  parameters.onComplete = std::move(onComplete);
  ScreenManager::ShowScreen(WinStreakEventHelper::EventScreenType(_eventStage), parameters);
}

}  // namespace lark::features
