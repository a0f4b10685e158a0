/*
 * Builds a reward's tile on the reward screen and later sends it to its place in the menu. The
 * amount was granted as delayed, and landing releases it through ReduceDelayed, so the visible
 * count grows as things arrive. Coins split into a swarm that shares the amount out, while other
 * rewards fly as one copy of the tile. What has to happen at landing is captured by value, because
 * the item may be gone by then.
 */
#include "services/rewards/reward_screen_item.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_flights.h"
#include "framework/rewards/reward_target.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/kit.h"
#include "services/skins/skin_helper.h"

namespace lark::services {
namespace {

// Also the divisor for each coin's share of the amount.
constexpr int kFlyingCoins = 10;
constexpr float kIdlePhaseStep = 0.02f;
constexpr int kIdlePhases = 6;

// It flips as it flies. The flight scales its root, so the clips work on a child.
RectTransform& BuildFlyingCoin(Node& parent) {
  RectTransform& root = AddRect(parent, "Coin", {.size = Vec2(130)});
  Image& coin = AddImage(root, "icons/coin", Stretch());
  auto& animator = root.GetNode().Add<Animator>();
  animator.Add("CoinAppear").Rotate(coin, {{0, {0, 0, -90}}, {0.3f, 0, Ease::OutBack}});
  animator.Add("CoinRotate").Scale(coin, {{0, 1}, {0.15f, {0.25f, 1}}, {0.3f, 1}}).Loop();
  return root;
}

// The state must be one of the clips that BuildFlyingCoin adds, since it is played on the flying
// coin's own animator.
FlyingCallback Playing(const char* state) {
  return [state](Node& coin) { coin.Get<Animator>().Play(state); };
}

FlyingCallback Sounding(AudioType sound) {
  return [sound](Node&) { AudioManager::PlayAudio(sound); };
}

}  // namespace

RewardScreenItem& RewardScreenItem::Create(RectTransform& slot, RewardData reward) {
  auto& item = AddRect(slot, "Item", {.size = slot.Size()}).GetNode().Add<RewardScreenItem>();
  item._reward = reward;
  kit::Glow(item, {.at = {0, 30}, .size = Vec2(slot.Height() * 1.25f)}, kWhite.WithAlpha(0.35f));
  auto& tile = RewardTile(item, TileBacking::None, {.size = slot.Size()});
  item._tile = &tile;
  // Skins take their picture and title from SkinHelper; other rewards are shown by the tile
  // itself.
  if (const auto skin = SkinHelper::SkinOf(reward.type)) {
    tile.Show(SkinHelper::GetSpriteForSkin(*skin), SkinHelper::GetTitleForSkin(*skin));
  } else {
    tile.Show(reward);
  }
  // Must follow Show, so that the pile of coins replaces the picture set there.
  if (item.IsCoins()) tile.icon.SetSprite("rewards/coins_3");

  item._animator = &item.GetNode().Add<Animator>();
  item._animator->Add("GenericRewardIdle")
      .Scale(tile.icon, {{0, 1}, {0.9f, 1.07f}, {1.8f, 1}})
      .Rotate(tile.icon, {{0, {0, 0, -3}}, {0.9f, {0, 0, 3}}, {1.8f, {0, 0, -3}}})
      .Loop();
  // Shrinks the whole item, glow included, while the idle clip moves just the icon.
  item._animator->Add("CoinDisappear").Scale(item, {{0, 1}, {0.1f, 1.15f}, {0.4f, 0, Ease::InQuad}});
  // A random starting point keeps neighbouring items from swaying in step.
  item._animator->Play("GenericRewardIdle",
                       kIdlePhaseStep * static_cast<float>(CosmeticRandom().Range(0, kIdlePhases)));
  return item;
}

void RewardScreenItem::Move(float startDelay, Action onComplete) {
  const auto [target, rect] = RewardTargetHelper::TryGetTarget(_reward.type);
  // With nowhere to fly, the full amount is released and the caller is told at once, without
  // waiting for startDelay. Skipping the release would leave the amount hidden.
  if (!target) {
    InventoryHelper::ReduceDelayed(_reward.type, _reward.amount);
    return onComplete();
  }

  CurvedCollectData flight = IsCoins() ? CoinsFlight() : WholeFlight();
  flight.Parameters().goingTo = rect;
  // Added to the delay that the flight already has, so that items can leave one after another.
  flight.Parameters().spawnDelay += startDelay;
  // These come on top of the landing callbacks that the flight was built with, which release the
  // amount. The target's own are made through its Bind and carry the reward type by value, not
  // through this item.
  flight.SetOnSingleComplete(target->Bind([target, type = _reward.type] { target->OnSingleComplete(type); }))
      .SetOnSequenceComplete(std::move(onComplete))
      .SetOnSequenceComplete(target->Bind([target, type = _reward.type] { target->OnSequenceComplete(type); }))
      .Play();
}

// A copy flies, and waits its turn where the item stood, so that the screen is free to close.
CurvedCollectData RewardScreenItem::WholeFlight() const {
  CurvedCollectParameters flight = ItemFlight({}, _tile->GetRect());
  flight.spawnPrefab = FlyingCopyOf(_tile->GetRect());
  // One object flies, so its single landing releases the whole amount.
  return CurvedCollect::Build(flight)
      .SetOnFirstMoveStart(Sounding(AudioType::RewardScreenItemFlow))
      .SetOnSingleComplete(Sfx(AudioType::RewardBoostersHitToButton))
      .SetOnSingleComplete([reward = _reward] { InventoryHelper::ReduceDelayed(reward.type, reward.amount); });
}

CurvedCollectData RewardScreenItem::CoinsFlight() const {
  // The count of landed coins is shared through a pointer, so that copies of this callback go on
  // counting together.
  const auto revealShare = [reward = _reward, arrived = std::make_shared<int>(0)] {
    const int index = (*arrived)++;
    // Sounds at every second landing, five times for ten coins.
    if (index % 2 == 0) AudioManager::PlayAudio(AudioType::RewardCoinHitToBar);
    // The last coin brings what the division leaves over. For 25, nine coins bring 2 each and the
    // tenth 2 + 5 = 7, which makes 25. For 7, the first nine bring 0 and the last brings 7. The
    // shares must add up to the amount granted as delayed.
    const int remainder = index == kFlyingCoins - 1 ? reward.amount % kFlyingCoins : 0;
    InventoryHelper::ReduceDelayed(reward.type, reward.amount / kFlyingCoins + remainder);
  };
  CurvedCollectParameters flight = CoinFlight(_tile->icon.GetRect(), {}, kFlyingCoins);
  flight.spawnPrefab = BuildFlyingCoin;
  return CurvedCollect::Build(flight)
      .SetOnSingleCreate(Playing("CoinAppear"))
      .SetOnSingleMoveStart(Playing("CoinRotate"))
      .SetOnFirstMoveStart(Sounding(AudioType::CoinCollect))
      .SetOnSingleComplete(revealShare);
}

float RewardScreenItem::PlayDisappear() {
  _animator->Play("CoinDisappear");
  return _animator->LengthOf("CoinDisappear");
}

}  // namespace lark::services
