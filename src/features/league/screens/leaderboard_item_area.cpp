/*
 * Builds the plate of one ranking row and fills it from a CellData. The parts are made once, on
 * attaching, since the list reuses its rows. UpdateUIForPrepare sets what depends on whose row it
 * is and ends in UpdateUI, which sets rank, trophies and reward and keeps the cell for the
 * tooltip. Clips on one animator make the player's plate pulse or thump.
 */
#include "features/league/screens/leaderboard_item_area.h"

#include "engine/animation/animator.h"
#include "features/league/league_helper.h"
#include "features/league/screens/league_looks.h"
#include "features/league/screens/rank_plate.h"
#include "framework/audio/audio_manager.h"
#include "kit/kit.h"
#include "services/tooltips/tooltips.h"

namespace lark::features {
namespace {

using kit::Tone;

// Lower ranks that win a booster get the last chest.
constexpr std::array<const char*, 3> kChests{"rewards/chest_red", "rewards/chest_purple", "rewards/chest_blue"};
constexpr float kMiddle = RankPlateView::kMiddle;

// x runs from the plate's right edge to the middle of the part: the reward, 116 wide at 302,
// covers 244 to 360.
Place FromRight(float x, Vec2 size) { return {Anchor::Right, {-x, kMiddle}, size, kCenterPivot}; }

}  // namespace

void LeagueLeaderboardItemArea::OnAttached() {
  UiComponent::OnAttached();
  _rank = &AddRankPlate(*this);
  _plate = &_rank->Plate();

  _reward = &kit::Tappable(*_plate, "Reward", Bind(&LeagueLeaderboardItemArea::ShowTooltip), FromRight(302, Vec2(116)));
  _rewardIcon = &AddImage(_reward->Face(), {});
  _rewardText = &AddText(_reward->Face(), "", {}, {.at = {0, -38}, .size = {116, 48}});

  kit::Rounded(*_plate, FromRight(114, {188, 76}), kit::kInk.WithAlpha(0.1f));
  _trophyIcon = &AddImage(*_plate, {}, FromRight(198, Vec2(84)));
  _trophies = &AddText(*_plate, "", {}, FromRight(90, {116, 76}));
  AddClips(_rank->Flash());
}

void LeagueLeaderboardItemArea::AddClips(Image& flash) {
  _animator = &GetNode().Add<Animator>();
  // Has no motion of its own. Playing it takes the place of the looping highlight when the
  // player's row is reused for a bot.
  _animator->Add("Default");
  _animator->Add("UserHighlight").Fade(flash, {{0, 0}, {0.7f, 0.3f}, {1.4f, 0}}).Loop();
  _animator->Add("UserItemHitAnimation")
      .Fade(flash, {{0, 0.9f}, {0.45f, 0}})
      .Scale(_plate, {{0, 1}, {0.08f, {1.05f, 0.86f}}, {0.4f, 1, Ease::OutBack}})
      .Scale(_trophyIcon, {{0, 1}, {0.12f, 1.4f}, {0.4f, 1}});
}

void LeagueLeaderboardItemArea::UpdateUIForPrepare(const CellData& cell, bool isCompleteScreen) {
  const LeagueViewData& who = cell.data;
  if (who.isUser) {
    _rank->ShowPlayer();
  } else {
    // With the kShowBotIds setting on, a bot's id stands in for its name.
    _rank->ShowBot(PersistenceManager::Get(LeagueHelper::kShowBotIds) ? std::to_string(who.id) : who.name, who.icon,
                   who.frame);
  }
  TextStyle style = who.isUser ? kit::Outlined(50, Tone::Green) : kit::Plain(50);
  style.markup = false;
  _trophies->SetStyle(style);
  // The trophies have already taken the style at 50; the reward's number gets the same one,
  // smaller.
  style.size = 36;
  _rewardText->SetStyle(style);
  _trophyIcon->SetSprite(LeagueLook::Current().trophy);
  _animator->Play(who.isUser && !isCompleteScreen ? "UserHighlight" : "Default");
  UpdateUI(cell);
}

void LeagueLeaderboardItemArea::UpdateUI(const CellData& cell) {
  // Kept as a copy, because the tooltip may be opened long after this call.
  _cell = cell;
  _rank->ShowRank(cell.order);
  _trophies->SetText(std::to_string(cell.data.progress));
  UpdateBoosterReward();
}

void LeagueLeaderboardItemArea::UpdateBoosterReward() {
  // A chest wins over coins: a rank with both shows the chest, and the tooltip lists the two.
  // Coins alone show their amount and cannot be tapped. With neither, the whole button is hidden.
  const bool hasChest = _cell.boosterRewardAmount >= 1;
  _reward->GetNode().SetActive(hasChest || _cell.coinRewardAmount >= 1);
  _reward->SetInteractable(hasChest);
  // Rank 1 takes the first chest; rank 5 is clamped to 3 and takes the last.
  _rewardIcon->SetSprite(hasChest ? kChests[std::clamp<int>(_cell.order, 1, kChests.size()) - 1] : "icons/coin");
  _rewardIcon->GetRect().SetPlace(hasChest ? Place{.size = Vec2(116)} : Place{.at = {0, 18}, .size = Vec2(72)});
  _rewardText->SetText(hasChest ? "" : std::to_string(_cell.coinRewardAmount));
}

// Reached with a chest alone, as the button is not interactable otherwise.
void LeagueLeaderboardItemArea::ShowTooltip() {
  constexpr int kOverEveryScreen = 100;
  services::RewardTooltip::ShowTooltip({.caller = *_reward,
                                        .verticalOffset = 50,
                                        .horizontal = services::HorizontalViewType::Centered,
                                        .vertical = services::VerticalViewType::AlwaysOnTop,
                                        .sortingOrder = kOverEveryScreen},
                                       {{InventoryItemType::Currency1, _cell.coinRewardAmount},
                                        {LeagueHelper::GetWeekBoosterRewardType(), _cell.boosterRewardAmount}});
}

void LeagueLeaderboardItemArea::OnScrollAnimComplete() {
  AudioManager::PlayAudio(AudioType::SuccessHit);
  // Plays once and ends at full scale with no flash, so the plate is left in its resting looks.
  _animator->Play("UserItemHitAnimation");
}

RectTransform& LeagueLeaderboardItemArea::TropyIcon() const { return _trophyIcon->GetRect(); }

}  // namespace lark::features
