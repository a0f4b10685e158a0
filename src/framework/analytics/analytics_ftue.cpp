#include "framework/analytics/analytics_ftue.h"

#include "engine/core/assets.h"
#include "engine/core/enum_names.h"
#include "engine/core/error.h"

namespace lark::inline framework {

AnalyticsFTUEItem AnalyticsFTUEHelper::Get(AnalyticsFTUEType type) {
  static const Json data = Assets::ReadJson("data/AnalyticsFTUEData.json");
  const std::string name = EnumName(type);
  for (const Json& item : data.at("Items")) {
    if (item.at("Name") == name) return {name, item.at("Index")};
  }
  Fail("There is no first-time step \"{}\"", name);
}

}  // namespace lark::inline framework
