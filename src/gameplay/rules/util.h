// Labels for analytics events that describe the current level.
#pragma once

#include <string>

#include "engine/core/enum_names.h"
#include "framework/levels/level_helper.h"

namespace lark::gameplay {

struct Util {
  static constexpr const char* kAbId = "4057AND";

  static int GetLevelIndexForAnalytics() { return LevelHelper::GetLevelIndex(); }
  // Such as "Hard_Level".
  static std::string GetLevelTypeForAnalytics() {
    return EnumName(LevelHelper::GetLevelType(GetLevelIndexForAnalytics())) + "_Level";
  }
};

}  // namespace lark::gameplay
