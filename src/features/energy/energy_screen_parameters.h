#pragma once

#include <string>

#include "framework/screens/base_screen.h"

namespace lark::features {

// For both screens that sell energy. They read their counts and countdowns from EnergyManager.
struct BaseEnergyScreenParameters : BaseScreenParameters {
  explicit BaseEnergyScreenParameters(std::string source) : source(std::move(source)) {}

  std::string source;  // One of the first three EnergyAnalyticsKeys.
};

}  // namespace lark::features
