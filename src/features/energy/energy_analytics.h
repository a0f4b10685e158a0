#pragma once

#include <string>

namespace lark::features {

// Reports gains and spends through the inventory's events, with the state of the bar attached. Call these after the
// amount has changed; none of them changes it.
class EnergyAnalyticsHelper {
 public:
  static void EnergyGain(int amount, const std::string& source);
  // Before the refill is counted against the day's limit.
  static void EnergyGainRw(int amount, const std::string& source);
  static void EnergySpend(int amount, const std::string& source);
  static void CoinSpend(int amount, const std::string& source);

  // Each sends its event if the bar is in that state.
  static void CheckEnergyBarFull();
  static void CheckEnergyBarBelow15();
  static void CheckEnergyBarDepleted();

  // "24/30", or "0/0" while energy is off.
  static std::string GetCurrentEnergyStatus();
};

}  // namespace lark::features
