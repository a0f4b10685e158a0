// The x2 item and the total reward multiplier.
//
// x2 is a timed inventory item that doubles what won levels bring for events. Its seconds are granted as delayed, and
// start to run when their flight lands (ReduceX2Delay). The total is the win-streak factor, times 2 while x2 runs,
// times the factor of the level's type. While the multiplier platform is on, x2 doubles the platform's multiplier
// instead.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "framework/levels/level_type.h"

namespace lark::inline framework {
class CollectibleBase;
}

namespace lark::features {

enum class X2MultiplierSourceType { Rewarded = 0, StarCollection = 1, Free = 2 };

namespace MultiplierGameEventKeys {
inline constexpr const char* MultiplierAmount = "multiplier_amount";
inline constexpr const char* X2MultiplierStart = "x2_multiplier_start";
}  // namespace MultiplierGameEventKeys

// A multiplier counts as one only above this.
inline constexpr float kSmallestMultiplier = 1.01f;

// "x1.5", "x3"
std::string FactorText(float factor);

class MultiplierManager {
 public:
  static constexpr int kX2Factor = 2;
  static constexpr int kRewardedSeconds = 600;
  static constexpr int kFreeSeconds = kRewardedSeconds / 2;

  // Start-up hook.
  static void Init();

  // ---- The x2 item ----

  static bool IsX2Active();
  static bool X2MultiplierEnabled();
  static int X2MultiplierOpenLevel();
  static bool IsX2MultiplierButtonOpen();
  static bool ShouldShowIntro();

  static void AddX2Multiplier(X2MultiplierSourceType source, int amount, const std::string& analyticsSource);
  static void ReduceX2Delay(bool isGoingToPlayButton);
  // (isAfterAnim, isGoingToPlayButton): raised at a grant, and again when its flight has landed.
  static Event<bool, bool>& OnX2MultiplierActivated();

  // One claim a local day is free; the others take an ad.
  static bool CanGiveFreeMultiplier();
  static void OnFreeMultiplierGive();
  static std::string GetX2MultiplierTimerString();
  static void ClaimFree();
  static void ClaimRewarded();
  static int RewardedActivationCount();

  // As a tournament or a star collection starts.
  static void ResetX2MultiplierCountForLeague();
  static void ResetX2MultiplierCountForStarCollection();

  // ---- The total ----

  static float GetTotalMultiplier();
  static float GetTotalMultiplierForChallenge();
  // The total as of the last scene change, grant or refresh; 0 before the first.
  static float CurrentTotalMultiplier();
  static float RefreshTotalMultiplier();
  // Whether a running x2 is part of the total.
  static bool TotalHoldsX2();

  // 1 until level-type multipliers are open.
  static float GetLevelTypeMultiplier(LevelType levelType);
  // Whether they are open or not.
  static float GetLevelMultiplier(int levelIndex);
  static float GetLevelMultiplier();
  static float CurrentLevelMultiplier();
  static int GetFirstMultipliedLevel();
  static int GetFirstNonNormalLevelIndex();

  // ---- The gauge ----
  // It opens at x1 and grows to the total as each factor is reported to have arrived.

  static bool MultiplierGageEnabled();
  static bool IsMultiplierGageOpen(bool isSuccessScreen);
  static Event<float>& OnDivide();
  static void UpdateDividerOnStart(float multiplier) { OnDivide().Raise(multiplier); }
  // A factor that is in the total already, but is yet to fly.
  static Event<float>& OnDividerMultiplyRequested();
  static void TriggerDividerRequested(float amount) { OnDividerMultiplyRequested().Raise(amount); }

  // Tokens that wait for the menu flow to fly them to the gauge.
  static void RegisterCollectible(CollectibleBase& token);
  static int GetCollectibleCount();
  // Starts them all, and keeps `onComplete` for when the last has landed; does nothing when there is none.
  static bool CollectibleExists(Action onComplete);
  static void OnCollectibleArriveOnTarget(const CollectibleBase& token, float multiplyAmount);
};

}  // namespace lark::features
