// The wheel of luck: eight slots of coins, boosters and wheel tickets, spun for a rewarded ad or for a ticket. The slot
// that wins comes from a remote list of weights when one is set, else from a packed script that advances once per paid
// spin of its kind. A spin's reward is granted as soon as the spin is paid, and its second share as soon as the second
// ad has been watched, each hidden until the player claims the spin.
//
// The rules are here; the screen and its slots are in fortune_wheel_screen.h, the introduction, the menu button and the
// flow step in fortune_wheel_intro.h.
#pragma once

#include <optional>

#include "features/fortune_wheel/fortune_wheel_data.h"
#include "features/hub/base_kivo_feature.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::features {

namespace FortuneWheelPersistedTypes {
inline const PersistedItem<bool> FortuneWheelIntroScreenShown{"FortuneWheelIntroScreenShown", false};
inline const PersistedItem<int> FortuneWheelRewardedResultIndex{"FortuneWheelRewardedResultIndex", 0};
inline const PersistedItem<int> FortuneWheelTicketResultIndex{"FortuneWheelTicketResultIndex", 0};
}  // namespace FortuneWheelPersistedTypes

// A paid spin: the slot the wheel stops at, what it brought, and how many times that has been granted, hidden.
struct FortuneWheelSpin {
  int id = 0;
  RewardData reward;
  int shares = 1;
};

class FortuneWheelManager final : public BaseKivoFeature {
 public:
  static constexpr const char* kSource = "wheel_of_luck";
  static constexpr const char* kDoubleSource = "wheel_of_luck_x2";

  FortuneWheelManager() : BaseKivoFeature(KivoFeature::FortuneWheel) {}

  // ---- The feature ----

  bool IsUserInFeature() const override { return true; }
  bool ShouldShowNotification() const override;
  // Due once an install, at the first menu visit at or after the open level, won or lost, switched on or not.
  bool ShouldShowIntroScreenInFlow() const override;

  // ---- Results ----

  // Read anew at every call.
  static FortuneWheelData GetData();
  // The scripted result at the stored place of that kind's script.
  static int GetNextResultId(bool rewarded);
  static void IncrementResultId(bool rewarded);
  // From the weights when some are set and can be drawn from, else from the script.
  static int SelectResultId(bool rewarded);

  // ---- Spins and claims ----

  static int TicketCount();
  // Grants the reward of slot `id`, hidden, and moves the script on. The caller has been paid: the ad was watched.
  static FortuneWheelSpin PayRewardedSpin(int id);
  // Spends a ticket and does as above; nothing without one.
  static std::optional<FortuneWheelSpin> TryPayTicketSpin(int id);
  // Grants the reward a second time, hidden like the first: the second ad was watched.
  static void GrantSecondShare(FortuneWheelSpin& spin);
  // Shows what the spin has granted.
  static void Claim(const FortuneWheelSpin& spin);
};

// The wheel's one instance in the feature hub.
FortuneWheelManager& FortuneWheel();

}  // namespace lark::features
