/*
 * Shows one prize split among the winners and releases the player's part of it to the counters.
 * Build creates the nodes with empty texts, and Prepare fills them from the reward data handed in
 * with the parameters. The claim button stays blocked for a moment after Prepare; its click then
 * runs the completion that came with the same parameters and hides the screen.
 */
#include "features/win_streak_event/screens/prize_screen.h"

#include "features/win_streak_event/screens/balloon_looks.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "kit/kit.h"
#include "services/profile/avatar.h"

namespace lark::features {
namespace {

using kit::Tone;

constexpr float kInputBlockDuration = 1.2f;
constexpr Vec2 kChestSize{520};
constexpr float kAvatarSize = 100;  // seven faces and the count of the rest fit a 9:21 screen

}  // namespace

ScreenType PrizeScreenType(EventStage stage) {
  return stage == EventStage::Night ? ScreenType::WinStreakEventRewardScreenNight
                                    : ScreenType::WinStreakEventRewardScreen;
}

void WinStreakEventRewardScreen::Build(Node& root) {
  Layout& column = kit::Overlay(root);
  kit::Confetti(root);
  _title = &kit::Headline(column, "");
  RectTransform& chest = AddRect(column, "Prize", {.size = kChestSize});
  kit::Sunburst(chest, {.size = kChestSize});
  _bigReward = &AddImage(chest, "rewards/chest_gold", Stretch()).GetNode();
  _halfReward = &AddImage(chest, "rewards/chest_purple", Stretch({60, 60, 60, 60})).GetNode();
  kit::Bob(chest.GetNode(), 16, 2.6f);

  _winnerText = &kit::Label(column, "", 56, {.size = {kit::kBodyWidth, 170}});
  _winnerText->SetStyle(kit::Wrapped(kit::Outlined(56, Tone::Purple)));

  // The player in front, then the rivals who share the prize.
  Layout& avatars = kit::Row(column, {.spacing = 10});
  services::Avatar(avatars, {.size = Vec2(kAvatarSize * 1.3f)});
  for (services::AvatarView*& avatar : _botAvatars) avatar = &services::Avatar(avatars, {.size = Vec2(kAvatarSize)});
  // The winners beyond the faces, counted, so that the row agrees with the number above it.
  _moreWinnersText = &kit::Pill(avatars, "", Tone::Purple);

  Layout& amount = kit::Row(column, {.spacing = 16});
  AddImage(amount, "icons/coin", {.size = Vec2(110)});
  _rewardAmountText = &kit::Label(amount, "", 96);
  _rewardAmountText->SetStyle(kit::Outlined(96, Tone::Gold));

  _claimButton = &kit::Button(column, "Claim", Tone::Green, Bind(&WinStreakEventRewardScreen::ClaimButtonClick));
}

void WinStreakEventRewardScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& given = parameters.As<WinStreakEventRewardScreenParameters>();
  // Ends the claim delay of an earlier showing, which could otherwise enable the button before
  // this showing's own block is over.
  Tweens::Kill(this);
  _onComplete = given.onComplete;
  const WinStreakRewardData& reward = given.rewardData;
  const int bots = static_cast<int>(reward.participantBots.size());
  const bool isBig = reward.rewardType == WinStreakEventRewardType::Big;
  _bigReward->SetActive(isBig);
  _halfReward->SetActive(!isBig);
  _title->SetText(isBig ? "Grand Prize!" : "Halfway Prize!");
  _winnerText->SetText(isBig ? fmt::format("You're sharing the Grand Prize with {} winners!", bots + 1)
                             : fmt::format("You're sharing the Halfway Prize with {} winners!", bots + 1));
  // Whole coins only: 10000 among the player and 6 rivals gives 1428 each, and the remaining 4 go
  // to nobody. ProcessWin grants by the same division over the same rivals, so the amount released
  // here has to stay equal to the one it held back.
  const int share = reward.rewardAmount / (bots + 1);
  InventoryHelper::ReduceDelayed(InventoryItemType::Currency1, share);
  _rewardAmountText->SetText(std::to_string(share));
  kit::Holder(*_moreWinnersText).SetActive(bots > kBotAvatars);
  // With 9 rivals, six faces and "+3" beside the player make the 10 winners named above. Up to six
  // rivals the pill's holder is hidden, so its text does not matter.
  _moreWinnersText->SetText(fmt::format("+{}", bots - kBotAvatars));
  for (int i = 0; i < kBotAvatars; ++i) {
    _botAvatars[i]->GetNode().SetActive(i < bots);
    if (i < bots) _botAvatars[i]->SetBotVisuals(reward.participantBots[i].iconId, reward.participantBots[i].frameId);
  }
  AudioManager::PlayAudio(isBig ? AudioType::WinStreakEventBigWin : AudioType::WinStreakEventSmallWin);
  _claimButton->SetInteractable(false);
  Delay(this, kInputBlockDuration, [this] { _claimButton->SetInteractable(true); });
}

// The button is disabled first so that a second tap does nothing. The completion is moved out of
// the member before it runs: it can run only once, and a new one set during the call is not
// overwritten.
void WinStreakEventRewardScreen::ClaimButtonClick() {
  _claimButton->SetInteractable(false);
  Action onComplete = std::exchange(_onComplete, {});
  Call(onComplete);
  HideScreen("claim");
}

}  // namespace lark::features
