#pragma once

namespace lark::gameplay {

enum class BoosterType {
  None = 0,
  Booster1 = 1,  // The helicopter.
  Booster2 = 2,  // The hint.
  Booster3 = 3,
};

}  // namespace lark::gameplay
