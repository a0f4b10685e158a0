#pragma once

namespace lark::features {

// The places that energy flies between; see EnergyRectTransformLocator.
enum class EnergyAnimationSource {
  EnergyBar = 0,
  PlayButton = 1,
  RetryButton = 2,
  Center = 3,
  PlayButtonEnergyContainer = 4,
};

enum class EnergyClaimSource { Timer = 0, IAPShop = 1, IAPOutOfEnergy = 2, Reward = 3, SagaChest = 4, Offline = 5 };

// The flight of energy that has been granted already.
struct EnergyPendingAnimation {
  int amount = 0;
  EnergyAnimationSource from = EnergyAnimationSource::Center;
  EnergyAnimationSource to = EnergyAnimationSource::EnergyBar;
  EnergyClaimSource source = EnergyClaimSource::Reward;
};

// Where a spend or a refill began; the screens add their own placement to it.
namespace EnergyAnalyticsKeys {
inline constexpr const char* Menu = "menu_";
inline constexpr const char* Ego = "ego_";
inline constexpr const char* Hud = "hud_";
inline constexpr const char* OutOfEnergyScreenRw = "out_of_energy_screen_rw";
inline constexpr const char* OutOfEnergyScreenCoin = "out_of_energy_screen_coin";
}  // namespace EnergyAnalyticsKeys

}  // namespace lark::features
