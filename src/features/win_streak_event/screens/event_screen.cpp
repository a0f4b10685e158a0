/*
 * Draws the run as a scrolling tower with the crowd at the step reached, and plays a win or a loss
 * on it. Prepare takes the mode from the opening type, then sets up the tower, the scroll position
 * and the counters, and only after a short delay starts the result. Rebuild reads `_winCount`, and
 * the scroll, the crowd and the animations all work from that value and from `_items`, so it has
 * to run before them. The stored count already includes a fresh win, which is why the win starts
 * everything one step lower.
 */
#include "features/win_streak_event/screens/event_screen.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "features/lives/life_adapters.h"
#include "features/win_streak_event/screens/balloon_character.h"
#include "features/win_streak_event/screens/balloon_counters.h"
#include "features/win_streak_event/screens/balloon_looks.h"
#include "features/win_streak_event/screens/prize_screen.h"
#include "features/win_streak_event/win_streak_event_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"

namespace lark::features {
namespace {

using Helper = WinStreakEventHelper;
using Open = WinStreakEventScreenOpenType;
using kit::Tone;
using services::AdManagerAdapter;

// The tower's measures: a step is as high as a balloon's rise, and the crowd begins to the right of the rope.
constexpr float kItemHeight = WinStreakEventScreenItem::kHeight;
constexpr float kItemWidth = 100;
// Decides how many balloons go into a row, while kItemWidth is the part of a slot that the jitter
// leaves alone.
constexpr float kItemWidthWithSpacing = 150;
constexpr float kLeftOffset = 300;
constexpr float kRopeX = 100;
constexpr float kBadgeY = 250;      // a step's marker, up from the step's foot
constexpr float kBalloonFoot = 84;  // where the balloons' strings end, so that they float level with the marker
constexpr float kBottomPad = 520;   // room for the ground, clear of the button
constexpr float kTopPad = 360;      // room under the counters
constexpr float kRowRise = 34;      // the back rows stand a little higher, so that their faces show
constexpr float kRowShift = 75;
constexpr float kRowShrink = 0.03f;
// Caps the bots still in the run; those that have just dropped out are shown on top of this
// number.
constexpr int kMaxShownBots = 25;

constexpr float kInitialAnimDuration = 2.2f, kInitialAnimDelay = 0.4f;
constexpr float kResultAnimationDelay = 0.5f;
// Counted from the start of the result animation, itself 0.5 seconds after Prepare, so a win moves
// on after 3.3 seconds in all. The delay must outlast the rise, which ends 0.3 + 0.8 = 1.1 seconds
// in.
constexpr float kHideScreenDelayWin = 2.8f, kHideScreenDelayLose = 2.6f, kLoseSoundDelay = 0.9f;
constexpr float kRiseDuration = 0.8f, kRiseDelay = 0.3f;

// Clouds drift at these shares of the scroll, the nearest fastest.
constexpr float kCloudSpeed = 0.1f, kCloudMidSpeed = 0.25f, kCloudFrontSpeed = 0.45f;
struct CloudPlace {
  float x, y, width;  // x as a share of the screen's width from the left
};
constexpr std::array<CloudPlace, 3> kFarClouds{{{0.15f, 900, 360}, {0.8f, 420, 420}, {0.55f, -300, 300}}};
constexpr std::array<CloudPlace, 3> kMidClouds{{{0.9f, 700, 520}, {0.1f, 100, 480}, {0.7f, -700, 560}}};
constexpr std::array<CloudPlace, 2> kFrontClouds{{{0.05f, -1080, 700}, {0.95f, -1180, 760}}};

void AddClouds(RectTransform& layer, std::span<const CloudPlace> clouds, Color tint) {
  const float width = Canvas::Size().x;
  for (const CloudPlace& cloud : clouds) {
    // A share of 0.5 is the middle: on a canvas 1000 wide, 0.15 gives -350. The height is half the
    // width.
    Image& image = AddImage(layer, kCloud,
                            {.at = {(cloud.x - 0.5f) * width, cloud.y}, .size = {cloud.width, cloud.width / 2}}, tint);
    // The period grows with x, from 5 seconds at the left edge to 8 at the right, so the clouds do
    // not move in step.
    kit::Bob(image.GetNode(), 14, 5 + cloud.x * 3);
  }
}

// The crowd keeps a little clear of the right edge: the last balloon of a row that stands shifted, pushed out by its
// jitter, still shows whole.
constexpr float kCrowdEdge = 20;
// The jitter keeps a balloon's centre at least half of kItemWidth, 50, away from the end of its
// slot. So only the part of half a balloon beyond those 50 can stick out, and that part is taken
// off here with the shift and the edge.
float CrowdWidth(float canvasWidth) {
  const float balloonOverhang = WinStreakEventCharacter::kSize.x * 0.5f - kItemWidth * 0.5f;
  return canvasWidth - kLeftOffset - kRowShift - balloonOverhang - kCrowdEdge;
}

}  // namespace

// Gives the row sizes from the back row to the front one, and an empty list for zero or fewer
// balloons. With room for 4 in a row, 10 balloons make 2, 4, 4.
std::vector<int> CrowdRows(int balloons, float canvasWidth) {
  // At least one per row even on a very narrow canvas; a zero would break the divisions below.
  const int perRow = std::max(1, static_cast<int>(CrowdWidth(canvasWidth) / kItemWidthWithSpacing));
  std::vector<int> rows;
  if (balloons <= 0) return rows;
  const int count = (balloons + perRow - 1) / perRow;
  // The remainder stands at the back. The test for zero matters when the rows come out even: 8
  // balloons at 4 a row make 4 and 4, not an empty row and one of 4.
  rows.push_back(balloons % perRow == 0 ? perRow : balloons % perRow);
  for (int r = 1; r < count; ++r) rows.push_back(perRow);
  return rows;
}

// ---- A step ----

void WinStreakEventScreenItem::Build() {
  RectTransform& rect = GetRect();
  _ground =
      &AddImage(rect, "win_streak/ground", {.anchor = Anchor::BottomEdge, .at = {0, -kBottomPad}, .size = {0, 420}})
           .SetPreserveAspect(false)
           .GetNode();
  // The rope runs from the marker of the step below up to this step's own: it starts one
  // kItemHeight under kBadgeY and is one kItemHeight long.
  RectTransform& rope = AddRect(rect, "Rope",
                                {.anchor = Anchor::BottomLeft,
                                 .at = {kRopeX, kBadgeY - kItemHeight},
                                 .size = {26, kItemHeight},
                                 .pivot = Vec2(0.5f, 0)});
  kit::Rounded(rope, Stretch(), Rgb(0xffffff, 0.45f), 13);
  // Anchored to the rope's foot, so SetSlider fills it upward by changing the height alone.
  _ropeFill =
      &kit::Rounded(rope, {.anchor = Anchor::BottomEdge, .size = {0, kItemHeight}}, kit::PaletteOf(Tone::Gold).base, 13)
           .GetRect();
  _rope = &rope.GetNode();

  const Place marker{.anchor = Anchor::BottomLeft, .at = {kRopeX, kBadgeY}, .pivot = Vec2(0.5f)};
  _levelDotLine = &kit::Rounded(rect, kit::Sized(marker, Vec2(44)), kWhite).GetNode();
  _activeBadge = &kit::Holder(kit::Pill(rect, "Start", Tone::Green, kit::Sized(marker, {0, 0})));
  _activeBadge->Get<RectTransform>().SetAnchoredPosition({kRopeX + 150, kBadgeY - 150});
  _numberText = &kit::Medallion(rect, "0", Tone::Purple, kit::Sized(marker, Vec2(110)));
  // Both the text and its holder are kept: the text to change the number, the holder to show, hide
  // or move the whole badge.
  _numberBadge = &kit::Holder(*_numberText);
  // The gold badge marks where the player is and moves with the slider, while the purple one stays
  // at the step.
  _numberTextSlider = &kit::Medallion(rect, "0", Tone::Gold, kit::Sized(marker, Vec2(110)));
  _numberBadgeSlider = &kit::Holder(*_numberTextSlider);

  const Place prize{
      .anchor = Anchor::BottomLeft, .at = {kRopeX + 170, kBadgeY + 10}, .size = Vec2(170), .pivot = Vec2(0.5f)};
  // Both chests stand in the same spot, and Prepare shows at most one.
  _rewardObject1 = &AddImage(rect, "rewards/chest_purple", prize).GetNode();
  _rewardObject2 = &AddImage(rect, "rewards/chest_gold", kit::Sized(prize, Vec2(230))).GetNode();
  for (Node* chest : {_rewardObject1, _rewardObject2}) kit::Sway(*chest, 4, 2.2f);
}

// 0 means the player is still at the step below, 1 that this step is reached. At 0.5 the rope is
// half filled and the gold badge hangs half a step under its final place.
void WinStreakEventScreenItem::SetSlider(float value) {
  _slider = std::clamp(value, 0.f, 1.f);
  _ropeFill->SetSize({0, kItemHeight * _slider});
  // The marker climbs with the rope's top.
  _numberBadgeSlider->Get<RectTransform>().SetAnchoredPosition({kRopeX, kBadgeY - kItemHeight * (1 - _slider)});
}

// Sets the step as it looks before the result plays. With `currentIndex` 3 after a win, step 3 has
// an empty rope and a gold badge that still reads 2. After a loss step 4 carries the badge: its
// empty rope puts it level with step 3, and it reads 3.
void WinStreakEventScreenItem::Prepare(int index, int currentIndex, bool isWin, bool isLose) {
  // Stops a rise still running from an earlier showing, which would go on moving the slider set
  // below.
  Tweens::Kill(this);
  _index = index;
  const bool isRising = index == currentIndex && isWin;
  const bool isFallen = index == currentIndex + 1 && isLose;
  _numberBadgeSlider->SetActive(isLose ? index == currentIndex + 1 : index == currentIndex);
  _numberTextSlider->SetText(std::to_string(index == 0 ? 0 : (isRising || isFallen ? index - 1 : index)));
  SetSlider(index < currentIndex || (index == currentIndex && !isWin) ? 1 : 0);
  _activeBadge->SetActive(index == 0);
  _ground->SetActive(index == 0);
  _levelDotLine->SetActive(index != 0 || index == currentIndex);
  _rope->SetActive(index != 0);

  _rewardObject1->SetActive(false);
  _rewardObject2->SetActive(false);
  const auto [isLastStep, prize] = WinStreakEventHelper::GetStepRewardData(_index);
  const bool isPrizeStep = prize.has_value() && index > 0;
  // The ground keeps its purple badge; a prize step has one only while it is not yet behind the
  // player.
  _numberBadge->SetActive(index == 0 || (isPrizeStep && index >= currentIndex));
  _numberText->SetText(isPrizeStep ? std::to_string(_index) : "0");
  // Set even on a step without a prize, so that PlayRiseAnimation can test the object without a
  // null check.
  _currentRewardObject = isLastStep ? _rewardObject2 : _rewardObject1;
  // A chest is shown while its step lies ahead or is just being reached. Once the player stands
  // there it stays hidden.
  if (isPrizeStep && (index > currentIndex || isRising)) _currentRewardObject->SetActive(true);
}

void WinStreakEventScreenItem::PlayRiseAnimation() {
  SetSlider(0);
  Tween(this)
      .Value(0, 1, kRiseDuration, [this](float value) { SetSlider(value); })
      .Ease(Ease::InOutCubic)
      .StartAfter(kRiseDelay)
      .OnComplete([this] {
        // The number changes only on arrival; until then the badge shows the step below, as
        // Prepare left it.
        _numberTextSlider->SetText(std::to_string(_index));
        kit::Bump(*_numberBadgeSlider);
        if (_currentRewardObject->IsActive()) kit::Bump(*_currentRewardObject);
        AudioManager::PlayAudio(AudioType::WinStreakEventStageRiseFinish);
      });
  // Has the same delay as the tween, so the sound begins with the movement.
  Delay(this, kRiseDelay, [] { AudioManager::PlayAudio(AudioType::WinStreakEventStageRise); });
}

// ---- The screen ----

void WinStreakEventScreen::Build(Node& root) {
  const BalloonStageLook& look = BalloonLookOf(_eventStage);
  kit::PageView& page = kit::Page(root, look.title, Bind(&WinStreakEventScreen::ExitButtonClick), look.tone);
  _exitButton = &page.close->GetNode();
  Node& body = page.body;
  // The sky fills the page and takes touches, so that they do not reach what lies behind it.
  AddImage(body, look.sky, Stretch()).SetPreserveAspect(false).SetBlocksTouches(true);
  if (look.stars)
    kit::Pulse(AddImage(body, look.stars, {.anchor = Anchor::Top, .size = Vec2(2000)}).GetNode(), 0.02f, 4);
  Image& celestial =
      AddImage(body, look.celestial, {.anchor = Anchor::TopRight, .at = {-110, -330}, .size = Vec2(300)});
  kit::Pulse(celestial.GetNode(), 0.04f, 3);
  _cloudsParent = &AddRect(body, "Clouds");
  AddClouds(*_cloudsParent, kFarClouds, look.cloudTint);
  _cloudsMidParent = &AddRect(body, "CloudsMid");
  AddClouds(*_cloudsMidParent, kMidClouds, look.cloudTint);

  _scroll = &AddScrollView(body, Stretch());
  _content = &_scroll->Content();
  // Steps and characters have parents of their own, so each group can be destroyed and made anew
  // without the other. The characters come second and are drawn over the steps.
  _steps = &AddRect(*_content, "Steps");
  _characterParent = &AddRect(*_content, "Characters");

  // Added after the scroll view, so that these clouds pass in front of the tower.
  _cloudsFrontParent = &AddRect(body, "CloudsFront");
  AddClouds(*_cloudsFrontParent, kFrontClouds, look.cloudTint);

  // What the run is at, and the time left.
  RectTransform& info = AddRect(body, "Info", {.anchor = Anchor::Top, .at = {0, -30}, .size = {1060, 250}});
  kit::Plate(info, kit::Tone::White, Stretch());
  Layout& column = kit::Column(info, {.spacing = 6});
  _eventActivatedText = &AddRect(column, "Activated", {.size = {980, 70}}).GetNode();
  _activatedText = &AddText(*_eventActivatedText, "", kit::Outlined(52, look.tone), Stretch());
  _eventCompleteText = &AddRect(column, "Completed", {.size = {980, 110}}).GetNode();
  kit::Headline(*_eventCompleteText, "Event Completed!", Tone::Gold, Stretch());
  _eventFailedText = &AddRect(column, "Failed", {.size = {980, 110}}).GetNode();
  kit::Headline(*_eventFailedText, "Your balloon popped!", Tone::Red, Stretch());
  Layout& row = kit::Row(column, {.spacing = 40});
  // Kept so that UpdateEventTexts can hide the counters and the timer together.
  _counters = &row.GetNode();
  _stageCount = &StageCounter(row, {.size = 64, .tone = look.tone});
  _participantCount = &ParticipantCounter(row, {.size = 64, .tone = look.tone});
  _timerText = &kit::TimerPill(row);

  _tapToContinueButton = &kit::Button(body, "Continue", Tone::Green, Bind(&WinStreakEventScreen::ExitButtonClick),
                                      {.place = {.anchor = Anchor::Bottom, .at = {0, 110}}})
                              .GetNode();
}

void WinStreakEventScreen::PrepareOnce() {
  Helper::RegisterTimeTracker(this, Bind([this](int secondsLeft) { OnTrigger(secondsLeft); }));
}

void WinStreakEventScreen::OnTrigger(int secondsLeft) {
  _timerText->SetText(DateTimeUtils::GetSecondsString(std::max(secondsLeft, 0)));
}

// The foot of a step, measured up from the bottom of the content. The steps, the scroll position
// and the crowd all use it, which keeps them in line.
float WinStreakEventScreen::ItemBottom(int index) const { return kBottomPad + kItemHeight * static_cast<float>(index); }

void WinStreakEventScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& given = parameters.As<WinStreakEventScreenParameters>();
  Tweens::Kill(this);
  _openType = given.openType;
  _sceneAfterEnd = given.sceneAfterEnd;
  const bool isNormal = _openType == Open::Normal;
  // Only a normal opening can be left by a button; a win or a loss goes on by itself after its
  // delay.
  _exitButton->SetActive(isNormal);
  _tapToContinueButton->SetActive(isNormal);
  // Kept for the exit button of a normal opening. A win carries the callback in its delayed
  // animation instead.
  _flowComplete = isNormal ? given.onComplete : Action();

  if (given.isFirstOpen || !_isPrepared) Rebuild();
  _scroll->SetEnabled(false);
  // Needs the items and the content height that Rebuild sets.
  SetInitialPosition(given.isFirstOpen);

  const bool isWin = _openType == Open::Win, isLose = _openType == Open::Lose;
  const bool isCompleted = Helper::IsEventCompleted(_eventStage);
  // A completed event opened normally shows no tower, only the sky with its far clouds and the
  // completed headline.
  const bool showsRun = !isNormal || !isCompleted;
  _cloudsMidParent->GetNode().SetActive(showsRun);
  _cloudsFrontParent->GetNode().SetActive(showsRun);
  _scroll->GetNode().SetActive(showsRun);
  _participantCount->Prepare(!isNormal);
  _stageCount->Prepare(isWin, isLose);
  _activatedText->SetText(fmt::format("Win {} levels in a row!", Helper::GetEventData().stepCount));
  // The running state is the default; the branches below replace it for a loss or a completed
  // event.
  UpdateEventTexts(false, false);

  if (isWin) {
    // The helper returns a reference, so this uses up its flag: the result is being shown now.
    Helper::ShouldShowInGameAnimationAfterDataSetConsumable() = false;
    // Copied because the delayed lambda runs after Prepare has returned, when the parameters may
    // be gone.
    Action onComplete = given.onComplete;
    Delay(this, kResultAnimationDelay, [this, onComplete] {
      PlayWinAnimation(onComplete);
      _participantCount->PlayAnimation();
      _stageCount->PlayAnimation(true);
    });
  } else if (isLose) {
    Helper::ShouldShowInGameAnimationAfterDataSetConsumable() = false;
    UpdateEventTexts(false, true);
    Delay(this, kResultAnimationDelay, [this] {
      PlayLoseAnimation();
      _participantCount->PlayAnimation();
      _stageCount->PlayAnimation(false);
    });
  } else if (isCompleted) {
    UpdateEventTexts(true, false);
  }
}

void WinStreakEventScreen::Rebuild() {
  _isPrepared = true;
  _winCount = Helper::GetPersistedData().winCount;
  const int steps = Helper::GetEventData().stepCount;
  // The ground counts as step 0, so 7 steps need 8 items. They are made anew only when that number
  // changes; otherwise Prepare below resets the old ones.
  if (std::ssize(_items) != steps + 1) {
    _steps->GetNode().DestroyChildren();
    // The pointers must go together with the nodes they point to.
    _items.clear();
    for (int i = 0; i <= steps; ++i) {
      RectTransform& rect = AddRect(
          *_steps, fmt::format("Step{}", i),
          {.anchor = Anchor::BottomEdge, .at = {0, ItemBottom(i)}, .size = {0, kItemHeight}, .pivot = Vec2(0.5f, 0)});
      WinStreakEventScreenItem& item = rect.GetNode().Add<WinStreakEventScreenItem>();
      item.Build();
      _items.push_back(&item);
    }
  }
  // The foot of the step after the last is the top edge of the tower; the top pad goes above it.
  _content->SetSize({_content->Size().x, ItemBottom(steps + 1) + kTopPad});
  // Keeps the index inside `_items` even when the stored count is higher than the number of steps.
  const int current = std::clamp(_winCount, 0, steps);
  for (int i = 0; i <= steps; ++i) {
    _items[i]->Prepare(i, current, _openType == Open::Win, _openType == Open::Lose);
  }
  InstantiateCharacters(_openType);
  // A new run first shows the whole tower, and only then the way on.
  if (_winCount == 0) kit::PopIn(*_tapToContinueButton, kInitialAnimDelay + kInitialAnimDuration);
}

void WinStreakEventScreen::SetInitialPosition(bool isFirstOpen) {
  const float max = _scroll->MaxScrollPosition();
  const int current = std::clamp(_winCount, 0, static_cast<int>(_items.size()) - 1);
  // The current step sits a little below the middle of the view.
  const float fromTop = _content->Size().y - ItemBottom(current);
  // Scroll positions count from the top. With a step's foot 3000 down and a view 1000 high the
  // target is 2380, which puts the foot 620 below the view's upper edge. The clamp holds near both
  // ends of the tower.
  const float target = std::clamp(fromTop - _scroll->GetRect().Size().y * 0.62f, 0.f, max);
  if (!isFirstOpen) {
    _scroll->SetScrollPosition(target);
    // After a win or a loss scrolling stays off, so the view stays on the step while the result
    // plays.
    if (_openType == Open::Normal) _scroll->SetEnabled(true);
    return;
  }
  // The first look runs down the whole tower, from the grand prize to the ground.
  _scroll->SetScrollPosition(0);
  // Scrolling is enabled only once the ride ends, so a drag cannot pull against it.
  Tween(this)
      .Value(0, target, kInitialAnimDuration, [this](float position) { _scroll->SetScrollPosition(position); })
      .Ease(Ease::InOutCubic)
      .StartAfter(kInitialAnimDelay)
      .OnComplete([this] { _scroll->SetEnabled(true); });
}

void WinStreakEventScreen::InstantiateCharacters(WinStreakEventScreenOpenType openType) {
  _characterParent->GetNode().DestroyChildren();
  _characters.clear();
  const WinStreakPersistedData& record = Helper::GetPersistedData();
  std::vector<BotInfo> bots;
  // Those that have just dropped out are put back so that they can be seen to fall. They head the
  // list, which is placed from its end, and so stand furthest to the front.
  if (openType != Open::Normal) bots = Helper::LastDroppedBots();
  if (record.participantBots) {
    const auto& left = *record.participantBots;
    bots.insert(bots.end(), left.begin(), left.begin() + std::min<std::ptrdiff_t>(std::ssize(left), kMaxShownBots));
  }
  const int current = std::clamp(_winCount, 0, static_cast<int>(_items.size()) - 1);
  // On a win the crowd starts one step under the new one, and PlayWinAnimation takes it from
  // there.
  const float baseY = ItemBottom(current) + kBalloonFoot - (openType == Open::Win ? kItemHeight : 0);
  const Place foot{.anchor = Anchor::BottomLeft, .pivot = Vec2(0.5f, 0)};

  const int n = static_cast<int>(bots.size());
  const float available = CrowdWidth(Canvas::Size().x);
  const std::vector<int> rowSizes = CrowdRows(n, Canvas::Size().x);
  const int rows = static_cast<int>(rowSizes.size());
  int next = n - 1;  // the list is placed from its end, into the back row first
  bool previousEven = false;
  for (int r = rows - 1; r >= 0; --r) {
    // `r` counts from the front row and `rowSizes` from the back one, hence the reversed index.
    const int inRow = rowSizes[rows - 1 - r];
    // Each row spreads over the full width: with 600 available, four balloons stand 150 apart and
    // two stand 300 apart.
    const float spacing = available / static_cast<float>(inRow);
    // A row is shifted when the one behind it has an even number, so of three rows only the middle
    // one moves. The back row never does.
    const float rowBase = r == rows - 1 ? kLeftOffset : (previousEven ? kLeftOffset + kRowShift : kLeftOffset);
    // With a spacing of 150 a balloon moves at most 25 to either side, which leaves neighbouring
    // centres at least 100 apart. Under a spacing of 100 there is no jitter.
    const float jitter = std::max(0.f, (spacing - kItemWidth) * 0.5f);
    for (int i = 0; i < inRow && next >= 0; ++i, --next) {
      const float x =
          rowBase + spacing * 0.5f + spacing * static_cast<float>(i) + CosmeticRandom().Range(-jitter, jitter);
      WinStreakEventCharacter& balloon = BalloonCharacter(*_characterParent, foot);
      balloon.GetRect().SetAnchoredPosition({x, baseY + kRowRise * static_cast<float>(r)});
      balloon.GetNode().SetLocalScale(1 - kRowShrink * static_cast<float>(r));
      balloon.Prepare(false, bots[next]);
      _characters.push_back(&balloon);
    }
    previousEven = r % 2 == 0;
  }
  // The player floats in front of everyone.
  WinStreakEventCharacter& player = BalloonCharacter(*_characterParent, foot);
  // Stands at 250, half an item left of the crowd's offset, and so clear of the rivals.
  player.GetRect().SetAnchoredPosition({kLeftOffset - kItemWidth * 0.5f, baseY});
  player.Prepare(true, std::nullopt);
  // Made last so that it is drawn on top, but put first in the list: PlayLoseAnimation takes
  // front() for the player.
  _characters.insert(_characters.begin(), &player);
}

void WinStreakEventScreen::PlayWinAnimation(Action onComplete) {
  const int current = std::clamp(_winCount, 0, static_cast<int>(_items.size()) - 1);
  _items[current]->PlayRiseAnimation();
  const std::vector<BotInfo>& dropped = Helper::LastDroppedBots();
  for (WinStreakEventCharacter* balloon : _characters) {
    const auto& bot = balloon->GetBotInfo();
    // The player has no bot info, so it never counts as dropped and rises with the rest. Bots are
    // matched by id.
    const bool isDropped = bot && std::ranges::any_of(dropped, [&bot](const BotInfo& b) { return b.id == bot->id; });
    if (isDropped) {
      balloon->PlayLoseAnimation();
    } else {
      balloon->PlayWinAnimation();
    }
  }
  Delay(this, kHideScreenDelayWin, [this, onComplete] {
    // On a prize step the callback goes along to the prize screen and is not called here. On the
    // other steps it is called at once and decides what follows.
    if (Helper::IsStepHasReward(_winCount)) {
      HideScreen("prize");
      WinStreakEventRewardScreenParameters parameters;
      parameters.rewardData = Helper::GetWinStreakEventReward();
      parameters.onComplete = onComplete;
      ScreenManager::ShowScreen(PrizeScreenType(_eventStage), parameters);
      return;
    }
    Call(onComplete);
  });
}

void WinStreakEventScreen::PlayLoseAnimation() {
  if (!_characters.empty()) _characters.front()->PlayLoseAnimationForPlayerFail();
  Delay(this, kLoseSoundDelay, [] { AudioManager::PlayAudio(AudioType::WinStreakEventSadFail); });
  Delay(this, kHideScreenDelayLose, [this] {
    // On the way to the menu the scene is loaded from the ad's callback, whatever its result. The
    // scene is copied into a local so that the callback does not need this screen.
    if (_sceneAfterEnd == SceneType::Menu) {
      const SceneType scene = _sceneAfterEnd;
      AdManagerAdapter::ShowInterstitialAd({"home", ""},
                                           [scene](auto) { SceneHandler::LoadScene(scene, "WSE Inter Show"); });
      return;
    }
    HideScreen("lose");
    // The pre-booster screen is part of a later module; until it is there, the level's end goes on as usual.
    const bool hasPreBooster =
        ConfigSystem::GetBool(ConfigKeys::PreBoosterEnabled) && ScreenManager::IsDefined(ScreenType::PreBoosterScreen);
    // The hearts are asked first, and that call is made even without a pre-booster. The
    // pre-booster screen opens only when it returns false.
    if (!LifeSystemAdapter::ShowHeartIfNeeded() && hasPreBooster) {
      ScreenManager::ShowScreen(ScreenType::PreBoosterScreen, Action());
    }
  });
}

// Shows one of three states: completed, failed, or, with neither flag set, the running one with
// its goal and counters.
void WinStreakEventScreen::UpdateEventTexts(bool isWin, bool isLose) {
  _eventCompleteText->SetActive(isWin);
  _eventFailedText->SetActive(isLose);
  const bool isRunning = !isWin && !isLose;
  _counters->SetActive(isRunning);
  _eventActivatedText->SetActive(isRunning);
}

void WinStreakEventScreen::ExitButtonClick() {
  // Both the close and the continue button lead here; emptying the member first keeps a second tap
  // from running the callback again.
  Action onComplete = std::exchange(_flowComplete, {});
  Call(onComplete);
  HideScreen("close");
}

void WinStreakEventScreen::LateUpdate() {
  // The clouds follow the scroll at their own speeds, which gives the sky its depth.
  const float scrolled = _scroll->ScrollPosition() - _scroll->MaxScrollPosition();
  // `scrolled` is zero at the foot of the tower and negative above it, so the clouds lie as placed
  // when the view is at the ground. At 1000 up, the layers have moved by -100, -250 and -450.
  _cloudsParent->SetAnchoredPosition({0, scrolled * kCloudSpeed});
  _cloudsMidParent->SetAnchoredPosition({0, scrolled * kCloudMidSpeed});
  _cloudsFrontParent->SetAnchoredPosition({0, scrolled * kCloudFrontSpeed});
}

}  // namespace lark::features
