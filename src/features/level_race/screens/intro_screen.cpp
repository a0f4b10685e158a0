/*
 * Draws the invitation to a race and starts one when the player accepts. Prepare picks one of
 * three things to show in the same spot: the lock panel, the free button or the ad button. Both
 * buttons end in StartLevelRace, the ad button by way of the ad's result. Joining hands the
 * opener's completion on to the standings screen, while closing completes it right here.
 */
#include "features/level_race/screens/intro_screen.h"

#include "engine/ui/canvas.h"
#include "features/level_race/level_race_helper.h"
#include "features/level_race/screens/race_looks.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"

namespace lark::features {
namespace {

using kit::Tone;
using services::AdManagerAdapter;
using services::AdShowResult;

constexpr const char* kAdPlacement = "level_race";

// The track is drawn 176 by 80; its three lanes and where each car waits on it.
constexpr Vec2 kTrackSize{kit::kBodyWidth, 400};
// The lanes are 21 of the drawing's 80 units apart, which gives 400 * 21 / 80 = 105 on screen.
constexpr float kLaneHeight = kTrackSize.y * 21 / 80;
constexpr Vec2 kCarSize{240, 144};
struct Grid {
  int racer;  // a bot index, or -1
  float x;    // of the track's width, from its middle
  int lane;   // from the top
};
// The entry with -1 is the player's own car. The position in this list is also the index into
// _cars and the order in which the cars set off, so Build and DriveIn must both go by it.
constexpr std::array<Grid, 5> kStartingGrid{
    {{0, 0.18f, 0}, {1, -0.02f, 2}, {-1, 0.05f, 1}, {2, -0.24f, 0}, {3, -0.3f, 2}}};
Vec2 GridPosition(const Grid& place) {
  // Lanes count downwards while y grows upwards: lane 0 lies at 105 + 12 = 117, lane 1 at 12 and
  // lane 2 at -93.
  return {place.x * kTrackSize.x, static_cast<float>(1 - place.lane) * kLaneHeight + 12};
}
constexpr float kDriveInSeconds = 0.7f;
constexpr float kDriveInStagger = 0.08f;

}  // namespace

void LevelRaceIntroScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Level Race", Bind(&LevelRaceIntroScreen::OnCloseClicked), {.tone = Tone::Purple});
  _closeButton = popup.close;

  RectTransform& scene = AddRect(popup.body, "Track", {.size = kTrackSize});
  Image& track = AddImage(scene, "level_race/track", Stretch());
  track.GetNode().Add<Mask>();  // the cars drive in from off the track
  for (const Grid& place : kStartingGrid) {
    // A child of the track and not of the scene, as the mask cuts off only what lies below it in
    // the tree. The flag goes on the scene and is left whole.
    Image& car = AddImage(track, RacerLookOf(place.racer).car, {.at = GridPosition(place), .size = kCarSize});
    _cars.push_back(&car.GetNode());
  }
  // Planted by the finish line, by the foot of its pole.
  kit::Sway(AddImage(scene, "level_race/flag",
                     {.anchor = Anchor::BottomRight, .at = {-96, 16}, .size = Vec2(170), .pivot = Vec2(0.245f, 0.06f)}),
            4, 2.4f);

  _descriptionTextFree = &kit::Paragraph(popup.body);

  // The two buttons and the lock panel share this one box, so Prepare must leave just one of them
  // active.
  RectTransform& action = AddRect(popup.body, "Action", {.size = {kit::kBodyWidth, kit::kButtonSize.y}});
  _freeButtonContainer = &AddRect(action, "Free").GetNode();
  _freeButton = &kit::Button(*_freeButtonContainer, "Join", Tone::Green,
                             Bind(&LevelRaceIntroScreen::OnFreeButtonPressed), {.name = "Accept"});
  _adButtonContainer = &AddRect(action, "ForAd").GetNode();
  _adButton = &services::RewardedAdButton(*_adButtonContainer, "Join", Bind(&LevelRaceIntroScreen::OnAdButtonClick));

  _levelLockPanel = &kit::Well(action, {.size = {kit::kBodyWidth, kit::kButtonSize.y}}).GetNode();
  Layout& lock = kit::Row(*_levelLockPanel, {.spacing = 24});
  AddImage(lock, "icons/lock", {.size = Vec2(96)});
  _screenLockText = &AddText(lock, "", kit::Wrapped(kit::Plain(50)), {.size = {640, 150}});
}

void LevelRaceIntroScreen::PrepareOnce() {
  _screenLockText->SetText(fmt::format("Level Race will unlock at Level {}!", LevelRaceHelper::OpenLevel()));
}

void LevelRaceIntroScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  // Below the open level the panel takes the place of the ways to join.
  const bool isLocked = !LevelRaceHelper::IsEntryLevelPassed();
  _levelLockPanel->SetActive(isLocked);
  // StartLevelRace raises the count at every join, so 0 means no race was joined yet. An unlocked
  // player with a count of 0 gets the free button, and from 1 on the ad button.
  const bool isFree = PersistenceManager::Get(LevelRacePersistedTypes::kEnterCount) <= 0;
  _freeButtonContainer->SetActive(isFree && !isLocked);
  _adButtonContainer->SetActive(!isFree && !isLocked);
  _descriptionTextFree->SetText(fmt::format("Join the Level Race! Beat {} levels before others to win the epic prize.",
                                            LevelRaceHelper::GetLevelGoal()));
  DriveIn();
}

void LevelRaceIntroScreen::DriveIn() {
  // Without this, opening the screen again during the drive would leave two tweens pulling at the
  // same car.
  Tweens::Kill(this);
  for (std::size_t i = 0; i < _cars.size(); ++i) {
    RectTransform& car = _cars[i]->Get<RectTransform>();
    const Vec2 grid = GridPosition(kStartingGrid[i]);
    // Each car comes from one full track width to the left of its place. The last of the five
    // waits 4 * 0.08 = 0.32 seconds and arrives after 1.02.
    Tween(this)
        .Slide(car, grid, kDriveInSeconds)
        .From(grid - Vec2(kTrackSize.x, 0))
        .Ease(Ease::OutCubic)
        .StartAfter(kDriveInStagger * static_cast<float>(i));
  }
}

void LevelRaceIntroScreen::OnFreeButtonPressed() { StartLevelRace(); }

void LevelRaceIntroScreen::OnAdButtonClick() {
  const int entered = PersistenceManager::Get(LevelRacePersistedTypes::kEnterCount);
  // The second value is the number of the race about to be joined: with one race behind the player
  // it is "2".
  AdManagerAdapter::ShowRewardedAd({kAdPlacement, std::to_string(entered + 1)}, Bind([this](AdShowResult result) {
                                     // The result comes later, when the screen may be gone;
                                     // joining then would start a race nobody is looking at. After
                                     // a failed ad the intro simply stays open and the count is
                                     // unchanged.
                                     if (result == AdShowResult::Failed || !IsScreenActive()) return;
                                     StartLevelRace();
                                   }));
}

void LevelRaceIntroScreen::StartLevelRace() {
  // The race has to be running before the event parameters are read and the standings open, since
  // both describe it.
  LevelRaceHelper::Participate();
  const auto& entered = LevelRacePersistedTypes::kEnterCount;
  PersistenceManager::Set(entered, PersistenceManager::Get(entered) + 1);
  AnalyticsManager::SendEvent(LevelRaceHelper::kAnalyticsEvent, LevelRaceHelper::GetEvtParameters(false));
  // Taken before hiding, so that the opener goes on waiting until the standings screen is done.
  Action onComplete = TakeOnComplete();
  HideScreen("join");
  ScreenManager::ShowScreen(ScreenType::LevelRaceLeaderboardScreen, std::move(onComplete));
}

void LevelRaceIntroScreen::OnCloseClicked() { Finish(); }

}  // namespace lark::features
