// What a won level brought: its coins, then its collectibles. A collectible first shows its amount before any
// multiplier; the screen reveals the platform's streak multiplier and the total multiplier one after the other.
#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "framework/analytics/parameters.h"
#include "framework/inventory/reward_data.h"
#include "framework/levels/collectible_data.h"
#include "framework/levels/level_type.h"
#include "kit/views.h"

namespace lark::features {

// One slot of the plate.
class LevelSuccessReward final : public UiComponent {
 public:
  // The clips, each of which changes the number at its peak.
  static constexpr const char* kCoinClip = "OnCoinMultiplierReceive";
  static constexpr const char* kStreakClip = "OnMultiplierPlatformMultiplierReceive";
  static constexpr const char* kMultiplierClip = "OnMultiplierReceive";
  static constexpr const char* kSeasonalClip = "SeasonalMultiplierReceive";

  // Both show the amount divided by the multipliers, rounded up.
  void Prepare(RewardData reward, float multiplier, LevelType levelType);
  void Prepare(const CollectibleData& collectible, Sprite picture, float multiplier, float streakMultiplier);

  void Play(const char* clip);
  void PlayMultiplierParticle();
  void PlayReceivingMultiplierParticle();
  void PlayCoinMultiplierParticle();
  RectTransform& GetTargetRect() const;

 private:
  void OnAttached() override;
  void AddClips();
  void ShowAmount(float amount);

  Node* _face = nullptr;
  Image* _back = nullptr;
  Image* _image = nullptr;
  Text* _text = nullptr;
  ParticleSystem *_multiplierParticle = nullptr, *_receivingParticle = nullptr, *_coinParticle = nullptr;
  float _multiplier = 1, _streakMultiplier = 1;
  float _beforeMultiplier = 0, _beforeBoth = 0;
};

class LevelSuccessRewardsPlate final : public UiComponent {
 public:
  struct Winnings {
    RewardData coins;
    LevelType levelType = LevelType::Normal;
    std::vector<CollectibleData> collectibles;
    float multiplier = 1;
    int streakMultiplier = 1;  // The multiplier platform's; only trophies get it.
    Sprite trophy = "icons/trophy";
  };

  static LevelSuccessRewardsPlate& Create(UiParent parent);

  void Prepare(Winnings winnings);
  LevelSuccessReward& CoinSlot() const { return *_slots.front(); }
  RectTransform& GetCoinRewardRect() const { return CoinSlot().GetTargetRect(); }
  // Null when no trophies were won.
  RectTransform* GetTrophyRewardRect() const;

  // The slot that trophies take, when there are any.
  LevelSuccessReward& FirstCollectibleSlot() const { return *_slots.at(1); }

  // Pops the slots in one after another.
  void PlayEntrance();
  void MultiplierPlatformMultiplierStreak();
  void MultiplyCollectibles(const Parameters& levelSuccessParameters);
  // The end of an ad's doubling: `reward` is the new whole.
  void MultiplyCoins(RewardData reward, float multiplier, LevelType levelType);

 private:
  void OnAttached() override;

  std::vector<LevelSuccessReward*> _slots;
  std::vector<CollectibleData> _collectibles;  // Those of the slots from the second on.
};

}  // namespace lark::features
