/*
 * Build creates the nodes and Prepare refills them from DailyQuestHelper, which keeps the stars,
 * claims and gifts. A row's claim goes from ClaimItem to TryClaimItem, and an ad's stars come
 * through RewardedButtonClicked; both book the stars first and then meet in OnClaim, which flies
 * the stars, fills the bar and plays the gifts that the new total opens. _claimPlaying is up from
 * there until _sequence completes, and meanwhile further claims, ads and gift tooltips are turned
 * away. The star count is therefore settled before its animation starts.
 */
#include "features/daily_quests/daily_quest_screen.h"

#include <fmt/format.h>

#include "engine/core/random.h"
#include "features/daily_quests/daily_quest_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_flights.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/timer_helper.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"
#include "services/tooltips/tooltips.h"

namespace lark::features {
namespace {

using Quests = DailyQuestHelper;
using services::AdShowResult;

constexpr float kRowHeight = 226;
// The height of a row plus a gap of 20, so it must grow together with kRowHeight or the rows would
// touch.
constexpr float kRowStep = 246;  // A claimed row's neighbours move up by this.
constexpr float kRowsTop = 8;
constexpr float kRowMoveSeconds = 1;
constexpr float kBarWidth = 650;
constexpr int kFlyingStars = 6;
constexpr float kFillSeconds = 0.7f;
// A gift waits for the stars to settle, then plays for this long before its rewards are released.
constexpr float kGiftLeadSeconds = 0.8f;
// With the lead before it, each gift takes 3.6 seconds of the sequence, so a claim that opens two
// adds 7.2 seconds to the star flight.
constexpr float kGiftPlaySeconds = 2.8f;
constexpr float kSmallGiftSize = 120, kLastGiftSize = 150;
constexpr float kGiftRewardHeight = 440;
constexpr float kLockVeilAlpha = 0.9f;
constexpr float kTooltipOffset = 50;
constexpr const char* kAdPlacement = "daily_quest_free_stars";

// The last gift of the list gets the large picture: with three gifts that is index 2.
Sprite GiftSprite(int giftIndex, int giftCount) {
  return giftIndex == giftCount - 1 ? "rewards/gift_big" : "icons/gift";
}

// The flight from a row's star, or from the ad button, into the bar's star.
CurvedCollectParameters StarFlight(RectTransform& from, RectTransform& to) {
  CurvedCollectParameters flight = BurstFlight("icons/star", from, to, kFlyingStars);
  flight.spawnPrefab = FlyingIcon("icons/star", 110);
  return flight;
}

// The time until the last star has landed, taken at its longest: the full spawn duration and
// delay, one cooldown per star, and then the movement itself.
float FlightSeconds(const CurvedCollectParameters& flight) {
  return flight.maximumSpawnDuration + flight.spawnDelay + flight.cooldown * static_cast<float>(flight.count) +
         flight.movementDuration;
}

}  // namespace

// Progress may run past the target, so both the bar and the label stop at it: 7 of 5 shows a full
// bar and "5/5".
void DailyQuestRowLooks::Show(const DailyQuestItemData& data, int progress) const {
  description->SetText(DailyQuestConstants::GetQuestText(data.questId, data.target));
  progressBar->SetValue(std::clamp(static_cast<float>(progress) / static_cast<float>(data.target), 0.0f, 1.0f));
  progressBar->label.SetText(fmt::format("{}/{}", std::min(progress, data.target), data.target));
  starReward->SetText(fmt::format("{}", data.star));
}

DailyQuestRowLooks AddDailyQuestRow(UiParent parent, const Place& place, float textWidth) {
  constexpr float kInset = 36;
  constexpr float kStarsWidth = 150;
  kit::PlateView& plate = kit::Plate(parent, kit::Tone::White, place, {.radius = 40, .lip = 12});
  DailyQuestRowLooks looks{.row = &plate.GetRect()};
  looks.description = &AddText(plate, "", kit::Aligned(kit::Plain(50), TextAlign::Left),
                               {.anchor = Anchor::TopLeft, .at = {kInset, -24}, .size = {textWidth, 80}});
  // The bar, a gap of 16 and the stars together span the width of the text above them. With a text
  // width of 560 the bar gets 394, and the stars start at 446 and end at 596, which is where the
  // text ends too.
  const float barWidth = textWidth - kStarsWidth - 16;
  looks.progressBar = &kit::ProgressBar(plate, kit::Tone::Green,
                                        {.anchor = Anchor::BottomLeft, .at = {kInset, 34}, .size = {barWidth, 66}});
  RectTransform& stars = AddRect(
      plate, "Stars", {.anchor = Anchor::BottomLeft, .at = {kInset + barWidth + 16, 26}, .size = {kStarsWidth, 86}});
  looks.starIcon =
      &AddImage(stars, "icons/star", {.anchor = Anchor::Left, .at = {44, 0}, .size = Vec2(92), .pivot = kCenterPivot});
  looks.starReward = &AddText(stars, "", kit::Aligned(kit::Outlined(56, kit::Tone::Gold), TextAlign::Left),
                              {.anchor = Anchor::Left, .at = {92, 2}, .size = {70, 70}});
  return looks;
}

// Runs again on the same row whenever the screen is prepared, so it sets everything that an
// earlier quest or claim may have left behind.
void DailyQuestItem::Init(DailyQuestScreen& screen, const DailyQuestItemData& data, bool claimed) {
  _screen = &screen;
  _data = data;
  _isClaimed = claimed;
  const int progress = Quests::GetDailyQuestProgression(data.questId);
  _readyToClaim = progress >= data.target;
  looks.Show(data, progress);
  // FlyStars switches this icon off when its stars leave, so a reused row has to bring it back.
  looks.starIcon->GetNode().SetActive(true);
  looks.starIcon->GetNode().SetLocalScale(Vec3(1));
  _claimButton.SetInteractable(!claimed && _readyToClaim);
  // The stars pulse out of step with each other.
  _idle.Kill();
  // The old loop is killed before this one starts, or every new Prepare would leave one more pulse
  // running on the icon.
  _idle = Tween(this)
              .PunchScale(looks.starIcon->GetNode(), Vec3(0.12f), 0.6f)
              .Wait(2.4f)
              .Loop()
              .StartAfter(CosmeticRandom().Range(0.0f, 1.0f));
}

void DailyQuestItem::ClaimItem() {
  // The screen is asked last, because a refusal can run Prepare and with it Init on this very row.
  // The flags below are therefore touched only after a yes; otherwise they would overwrite what
  // Init has just set.
  if (_isClaimed || !_readyToClaim || !_screen->TryClaimItem(*this)) return;
  _claimButton.SetInteractable(false);
  _isClaimed = true;
}

void DailyQuestItem::HideClaimed() { GetNode().SetActive(false); }

// Fills the panel while it is still hidden; Play then shows it. The index counts from 0 and the
// title from 1, so index 0 reads "Gift 1!".
void DailyQuestRewardPanel::PrepareForPlay(int giftIndex, const std::vector<RewardData>& rewards) {
  _title.SetText(fmt::format("Gift {}!", giftIndex + 1));
  _gift.Get<Image>().SetSprite(GiftSprite(giftIndex, std::ssize(Quests::GiftStars())));
  _rewards.Show(rewards);
}

// The gift drops in, shakes and bursts, and its rewards pop out one after another.
void DailyQuestRewardPanel::Play() {
  GetNode().SetActive(true);
  AudioManager::PlayAudio(AudioType::DailyQuestGiftOpen);
  Node& row = _rewards.GetNode();
  // One panel serves all the gifts, and the last show ended with the gift hidden and the rewards
  // visible, so both are put back first.
  _gift.SetActive(true);
  _gift.SetLocalScale(Vec3(1));
  row.SetActive(false);
  _motion.Kill();
  _motion = Tween(this)
                .Add(kit::PopIn(_gift))
                .Wait(0.3f)
                .Shake(Channel::LocalRotation(_gift).Axis(2), 14, 0.5f)
                .Then()
                .Scale(_gift, Vec3(1.4f), 0.15f)
                .Fade(_gift.Get<Image>(), 0, 0.15f)
                .Then([this, &row] {
                  _gift.SetActive(false);
                  // The fade ended at 0, and the next gift uses the same image.
                  _gift.Get<Image>().SetAlpha(1);
                  row.SetActive(true);
                  AudioManager::PlayAudio(AudioType::SagaChestClaim);
                  for (int i = 0; const RewardTileView* tile : _rewards.Tiles()) {
                    kit::PopIn(tile->GetNode(), 0.12f * static_cast<float>(i++));
                  }
                })
                .Wait(1.6f)
                .OnComplete([this] { OnClaimEnd(); });
}

// The panel is also closed directly, so it goes away even when no motion is left to complete.
void DailyQuestRewardPanel::Finish() {
  _motion.Complete();
  OnClaimEnd();
}

// Does no more than hide the panel, so it can be called repeatedly, and Prepare uses it to clear
// away a show that was cut short.
void DailyQuestRewardPanel::OnClaimEnd() { GetNode().SetActive(false); }

void DailyQuestScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Daily Quests", Closer("close"), {.tone = kit::Tone::Purple, .headroom = 100});
  _backButton = popup.close;
  BuildStarBar(popup.body);

  // The holder is kept beside the text, so that the whole pill can be hidden and not just its
  // wording.
  _timeLeft = &kit::Holder(*(_timeLeftText = &kit::TimerPill(popup.body, "", {.size = {560, 96}})));
  std::size_t rowCount = 0;
  // The longest day decides the number of rows, so Prepare can show any day without building more.
  // Days of 3, 4 and 3 quests give 4 rows, and on the short days the fourth stays hidden.
  for (const DailyQuestDayData& day : Quests::GetEventData().days) rowCount = std::max(rowCount, day.quests.size());
  RectTransform& rows = AddRect(popup.body, "Quests", {.size = {kit::kBodyWidth, kRowStep * rowCount}});
  _rows = &rows.GetNode();
  for (std::size_t i = 0; i < rowCount; ++i) {
    RectTransform& slot =
        AddRect(rows, fmt::format("Quest{}", i + 1), {.anchor = Anchor::Top, .size = {kit::kBodyWidth, kRowHeight}});
    DailyQuestRowLooks looks = AddDailyQuestRow(slot, Stretch(), 560);
    // The button lives under the row, so the row outlives it.
    Node& row = slot.GetNode();
    kit::ButtonView& claim =
        kit::Button(*looks.row, "Claim", kit::Tone::Green, [&row] { row.Get<DailyQuestItem>().ClaimItem(); },
                    {.place = {.anchor = Anchor::Right, .at = {-26, 6}, .size = {236, 128}}});
    _items.push_back(&row.Add<DailyQuestItem>(looks, claim));
  }

  // A veil rather than a blank: the quests to come show through it, under the lock.
  _levelLockPanel = &kit::Rounded(rows, Stretch(), kit::kInk.WithAlpha(kLockVeilAlpha), 48).GetNode();
  AddImage(*_levelLockPanel, "icons/lock", {.at = {0, 120}, .size = Vec2(260), .pivot = kCenterPivot});
  _levelLockText =
      &AddText(*_levelLockPanel, "", kit::Wrapped(kit::Outlined(70)), {.at = {0, -140}, .size = {760, 220}});

  _newTasks = &kit::Column(popup.body, {.spacing = 20}).GetNode();
  kit::Hero(*_newTasks, "icons/check");
  kit::Paragraph(*_newTasks, "All of today's quests are done!");
  _newTasksText = &kit::TimerPill(*_newTasks, "", {.size = {620, 96}});

  _rewardedButton = &services::RewardedAdButton(popup.body, fmt::format("+{} Stars", Quests::RewardedStarReward()),
                                                Bind(&DailyQuestScreen::RewardedButtonClicked));
  BuildRewardPanel(root);
  TimerHelper::RegisterToTimer(this, [this] { UpdateTimeLeft(); });
}

// The stars collected today on a bar, with the gifts standing at their thresholds.
void DailyQuestScreen::BuildStarBar(Node& body) {
  RectTransform& strip = AddRect(body, "StarBar", {.size = {kit::kBodyWidth, 230}});
  const float barLeft = kit::kBodyWidth - kBarWidth - 40;
  _giftBar = &kit::ProgressBar(strip, kit::Tone::Gold,
                               {.anchor = Anchor::Left, .at = {barLeft, -40}, .size = {kBarWidth, 76}});
  _starTarget = &AddImage(strip, "icons/star",
                          {.anchor = Anchor::Left, .at = {90, -30}, .size = Vec2(190), .pivot = kCenterPivot})
                     .GetRect();
  kit::Glow(*_starTarget, Stretch(-60)).GetNode().SetSiblingIndex(0);
  const std::vector<int>& thresholds = Quests::GiftStars();
  for (int i = 0; i < std::ssize(thresholds); ++i) {
    // A gift stands as far along the bar as its threshold is of the maximum. A threshold at half
    // the maximum gives 0.5, which is 325 along the bar of 650, less a nudge of 10 to the left.
    const float share =
        static_cast<float>(thresholds[static_cast<std::size_t>(i)]) / static_cast<float>(Quests::MaxStarCount());
    // The size also enters the height of the number below. A gift of 120 has its lower edge at -4
    // and its number 140 under that; one of 150 has its edge at -19 and its number 125 under that,
    // so both come out at -144.
    const float size = i == std::ssize(thresholds) - 1 ? kLastGiftSize : kSmallGiftSize;
    kit::ButtonView& gift = kit::Tappable(strip, fmt::format("Gift{}", i + 1), Bind([this, i] { ShowGiftTooltip(i); }),
                                          {.anchor = Anchor::Left,
                                           .at = {barLeft + kBarWidth * share - 10, 56},
                                           .size = Vec2(size),
                                           .pivot = kCenterPivot});
    AddImage(gift.Face(), GiftSprite(i, std::ssize(thresholds)), Stretch());
    // Every number stands on one line under the bar, whatever the size of its gift.
    AddText(gift.Face(), std::to_string(thresholds[static_cast<std::size_t>(i)]), kit::Outlined(40, kit::Tone::Gold),
            {.anchor = Anchor::Bottom, .at = {0, (size - kSmallGiftSize) / 2 - 140}, .size = {120, 50}});
    // Kept in threshold order, because ShowGiftTooltip finds the button by the index of its gift.
    _giftButtons.push_back(&gift);
  }
}

// A tap anywhere on it skips to the end of the show, rewards and all.
void DailyQuestScreen::BuildRewardPanel(Node& root) {
  Node& panel = AddRect(root, "GiftPanel", Stretch()).GetNode();
  Layout& column = kit::Overlay(panel, Bind(&DailyQuestScreen::SkipGifts));
  Text& title = kit::Headline(column, "");
  RectTransform& stage = kit::Sunburst(column, {.size = Vec2(560)});
  Image& gift = AddImage(stage, {}, {.size = Vec2(480), .pivot = kCenterPivot});
  // As large as the gift they burst from; three of them still fit the narrowest screen.
  RewardRowView& rewards = RewardRow(stage, TileBacking::OnDark, {.size = {kit::kContentWidth, kGiftRewardHeight}});
  kit::Sparkles(stage, Vec2(620));
  _rewardPanel = &panel.Add<DailyQuestRewardPanel>(gift.GetNode(), rewards, title);
  panel.SetActive(false);
}

// The sequence goes first: its remaining steps may open a further gift and show the panel again.
// Finishing the panel afterwards hides it whatever those steps did.
void DailyQuestScreen::SkipGifts() {
  _sequence.Complete();
  _rewardPanel->Finish();
}

// Brings the screen to the recorded state, whether it is being opened or TryClaimItem found its
// rows out of date. A claim still playing is dropped first, so that its later steps do not act on
// the fresh rows.
void DailyQuestScreen::Prepare(const BaseScreenParameters& /*parameters*/) {
  _sequence.Kill();
  // Normally cleared when the sequence completes, which a killed one does not get to do by itself.
  _claimPlaying = false;
  _backButton->SetInteractable(true);
  const bool isOpen = Quests::IsEntryLevelPassed();
  _levelLockPanel->SetActive(!isOpen);
  for (kit::ButtonView* gift : _giftButtons) gift->SetInteractable(isOpen);
  _levelLockText->SetText(fmt::format("Daily Quest will unlock at Level {}!", Quests::OpenLevel()));
  _rewardPanel->OnClaimEnd();
  UpdateTimeLeft();
  // With every gift claimed no row is needed, so the rows are neither filled nor placed.
  if (Quests::AreAllGiftsClaimed()) return FinishDailyQuest();

  // These three undo FinishDailyQuest, which may have run on an earlier day.
  _rows->SetActive(true);
  _timeLeft->SetActive(isOpen);
  _newTasks->SetActive(false);
  const auto& quests = Quests::GetCurrentDayData().quests;
  for (std::size_t i = 0; i < _items.size(); ++i) {
    DailyQuestItem& item = *_items[i];
    const bool exists = i < quests.size();
    const bool claimed = exists && Quests::IsQuestIndexClaimed(static_cast<int>(i));
    // A slot is hidden when the day has no quest for it or when its quest is already claimed.
    item.GetNode().SetActive(exists && !claimed);
    if (exists) item.Init(*this, quests[i], claimed);
  }
  // Must follow the loop, since only rows that are active by now are given a place.
  SetDailyQuestItemsPositions();
  SetCurrentStarCountText(static_cast<float>(Quests::GetCollectedStarCount()));
  UpdateRewardedAdButtonActivity();
}

// The item has to be one of this screen's rows. Its stars are booked here at once, and the
// animation follows.
bool DailyQuestScreen::TryClaimItem(DailyQuestItem& item) {
  if (_claimPlaying) return false;
  // Prepare gives quest i to row i, so a row's position in the list is also the index under which
  // its claim is recorded.
  const auto found = std::ranges::find(_items, &item);
  const int index = static_cast<int>(found - _items.begin());
  // A screen left open over midnight shows yesterday's rows: today's record must not pay for them.
  if (Quests::IsQuestIndexClaimed(index) ||
      Quests::GetDailyQuestProgression(item.Data().questId) < item.Data().target) {
    Prepare(BaseScreenParameters());
    return false;
  }
  // Read before the claim is booked: the total before and the total after are what the gifts and
  // the filling bar are worked out from.
  const int previous = Quests::GetCollectedStarCount();
  Quests::ClaimQuestItem(item.Data().star, index);
  Quests::SendStarClaim(EnumName(item.Data().questId), item.Data().star);
  OnClaim(previous, Quests::GetCollectedStarCount(), &item);
  // Comes after OnClaim, which grants the gifts, because the button disappears once they are all
  // claimed. The stars of an ad also need the button's place before it is hidden.
  UpdateRewardedAdButtonActivity();
  return true;
}

void DailyQuestScreen::RewardedButtonClicked() {
  if (_claimPlaying) return;
  // Counts from 1: the first ad of the record is reported as use "1".
  const std::string useNumber = std::to_string(Quests::GetRewardedUsedCount() + 1);
  services::AdManagerAdapter::ShowRewardedAd(
      {kAdPlacement, useNumber}, Bind([this](AdShowResult result) {
        // Only a failure ends here without stars; any other result pays.
        if (result == AdShowResult::Failed) return;
        const int previous = Quests::GetCollectedStarCount();
        Quests::RewardedUsed();
        Quests::SendStarClaim("0", Quests::RewardedStarReward());
        const int current = Quests::GetCollectedStarCount();
        // The ad was watched for these stars, so a screen that has gone still hands out what they open.
        if (!IsScreenActive()) {
          // There is no panel to play the gifts on, so their rewards are released at once instead
          // of at the end of each show.
          for (const int gift : Quests::GrantGifts(previous, current)) {
            for (const RewardData& reward : Quests::GetRewardData().at(static_cast<std::size_t>(gift))) {
              InventoryHelper::ReduceDelayed(reward.type, reward.amount);
            }
          }
          return;
        }
        OnClaim(previous, current, nullptr);
        UpdateRewardedAdButtonActivity();
      }));
}

// Expects the stars to be booked already. A null item means that the stars came from an ad, so
// they fly from its button and no row closes.
void DailyQuestScreen::OnClaim(int previousStars, int currentStars, DailyQuestItem* claimedItem) {
  _claimPlaying = true;
  Quests::OnButtonNotificationChange().Raise();
  FlyStars(previousStars, currentStars, claimedItem);

  // Built for its timing alone and never played, which is why it may start and end at the same
  // star.
  const CurvedCollectParameters flight = StarFlight(*_starTarget, *_starTarget);
  _sequence = Tween(this).Wait(FlightSeconds(flight));
  // The gifts are granted now, while the sequence is being put together; its steps only show them
  // one after another and release their rewards.
  for (const int gift : Quests::GrantGifts(previousStars, currentStars)) {
    // Reached only when a gift opens, so a claim without one leaves the close button usable
    // throughout.
    _backButton->SetInteractable(false);
    _sequence = _sequence.Wait(kGiftLeadSeconds)
                    .Then([this, gift] { OpenGift(gift); })
                    .Wait(kGiftPlaySeconds)
                    .Then([this, gift] {
                      for (const RewardData& reward : Quests::GetRewardData().at(static_cast<std::size_t>(gift))) {
                        InventoryHelper::ReduceDelayed(reward.type, reward.amount);
                      }
                      _backButton->SetInteractable(true);
                      // Indexes count from 0, so this is the third gift, and with it the screen
                      // turns to its message that the day is done.
                      if (gift >= 2) FinishDailyQuest();
                    });
  }
  // Also runs when no gift opened, in which case the wait for the flight is the whole sequence.
  _sequence.OnComplete([this] { _claimPlaying = false; });
}

void DailyQuestScreen::OpenGift(int giftIndex) {
  _rewardPanel->PrepareForPlay(giftIndex, Quests::GetRewardData().at(static_cast<std::size_t>(giftIndex)));
  _rewardPanel->Play();
}

void DailyQuestScreen::FlyStars(int previousStars, int currentStars, DailyQuestItem* claimedItem) {
  RectTransform& from = claimedItem ? claimedItem->looks.starIcon->GetRect() : _rewardedButton->GetRect();
  if (claimedItem) kit::Bump(claimedItem->looks.starIcon->GetNode());
  // Shared by every landing of this flight, and held by the callback because it has to outlive
  // this function.
  auto landed = std::make_shared<bool>(false);
  CurvedCollect::Build(StarFlight(from, *_starTarget))
      .SetOnSingleComplete(Bind([this, landed, previousStars, currentStars, claimedItem] {
        kit::Bump(_starTarget->GetNode());
        AudioManager::PlayAudio(AudioType::RewardCoinHitToBar);
        // Each star bumps the target and sounds, but only the first goes on: of 6 stars, the other
        // 5 return here. Without this the rows would move up and the bar would fill once per star.
        if (std::exchange(*landed, true)) return;
        if (claimedItem) {
          claimedItem->HideClaimed();
          UpdateDailyQuestItemsPositions(*claimedItem);
        }
        Tween(this).Value(static_cast<float>(previousStars), static_cast<float>(currentStars), kFillSeconds,
                          [this](float value) { SetCurrentStarCountText(value); });
      }))
      .Play();
  // Hidden only after the flight has been set off from its place, so the star seems to leave the
  // row.
  if (claimedItem) claimedItem->looks.starIcon->GetNode().SetActive(false);
}

// Needs an ad use left, the entry level passed and at least one gift still to claim.
void DailyQuestScreen::UpdateRewardedAdButtonActivity() {
  _rewardedButton->GetNode().SetActive(Quests::CanWatchRewarded() && Quests::IsEntryLevelPassed() &&
                                       !Quests::AreAllGiftsClaimed());
}

// Takes a float because the fill passes through fractions. The bar follows them smoothly while the
// label drops them: 7.6 of 20 fills 0.38 and reads "7/20".
void DailyQuestScreen::SetCurrentStarCountText(float count) {
  const int max = Quests::MaxStarCount();
  _giftBar->SetValue(count / static_cast<float>(max));
  _giftBar->label.SetText(fmt::format("{}/{}", static_cast<int>(count), max));
}

// Shows the bar full without asking for the count. It is reached from Prepare when all gifts were
// claimed before, and from the sequence right after the last show.
void DailyQuestScreen::FinishDailyQuest() {
  const int max = Quests::MaxStarCount();
  _giftBar->SetValue(1);
  _giftBar->label.SetText(fmt::format("{}/{}", max, max));
  _rows->SetActive(false);
  _rewardedButton->GetNode().SetActive(false);
  _timeLeft->SetActive(false);
  _newTasks->SetActive(true);
}

// The visible rows stand one under another from the top.
void DailyQuestScreen::SetDailyQuestItemsPositions() {
  int shown = 0;
  for (DailyQuestItem* item : _items) {
    if (!item->GetNode().IsActive()) continue;
    // Down is negative, and hidden rows take no place: the first three visible rows stand at -8,
    // -254 and -500.
    item->GetNode().Get<RectTransform>().SetAnchoredPosition({0, -kRowsTop - kRowStep * static_cast<float>(shown++)});
  }
}

// Closes the gap of a row that has just been hidden. The rows before it stay, and those after it
// rise by one step: when the first goes, the second slides from -254 to -8.
void DailyQuestScreen::UpdateDailyQuestItemsPositions(const DailyQuestItem& claimedItem) {
  const auto after = std::ranges::find(_items, &claimedItem);
  for (auto it = after; it != _items.end(); ++it) {
    if (*it == &claimedItem) continue;
    RectTransform& rect = (*it)->GetNode().Get<RectTransform>();
    Tween(this).Slide(rect, rect.AnchoredPosition() + Vec2(0, kRowStep), kRowMoveSeconds).Ease(Ease::OutBack);
  }
}

// Writes both texts although at most one is on show, so that switching between the two views needs
// no refresh.
void DailyQuestScreen::UpdateTimeLeft() {
  const std::string left = DateTimeUtils::GetUntilEndOfDayString();
  _timeLeftText->SetText(fmt::format("Ends in {}", left));
  _newTasksText->SetText(fmt::format("New quests in {}", left));
}

// Refused during a claim, so that no tooltip covers the stars and gifts being shown.
void DailyQuestScreen::ShowGiftTooltip(int giftIndex) {
  if (_claimPlaying) return;
  kit::ButtonView& button = *_giftButtons[static_cast<std::size_t>(giftIndex)];
  services::RewardTooltip::ShowTooltip({.caller = button,
                                        .verticalOffset = kTooltipOffset,
                                        .horizontal = services::HorizontalViewType::Dynamic,
                                        .vertical = services::VerticalViewType::AlwaysOnTop,
                                        .sortingOrder = BaseSortingOrder() + 1},
                                       Quests::GetRewardData().at(static_cast<std::size_t>(giftIndex)));
}

}  // namespace lark::features
