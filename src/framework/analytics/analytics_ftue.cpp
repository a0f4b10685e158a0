/*
 * Turns a first-time step into its name and index by looking up the enumerator's name in a JSON
 * asset. The same names feed the enum: SortAndSave writes the header from the sorted data, so the
 * two stay matched.
 */
#include "framework/analytics/analytics_ftue.h"

#include "engine/core/assets.h"
#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "framework/utility/enum_updater.h"
#include "platform/files.h"

namespace lark::inline framework {

AnalyticsFTUEItem AnalyticsFTUEHelper::Get(AnalyticsFTUEType type) {
  // Read at the first call only; later calls search the same copy.
  static const Json data = Assets::ReadJson("data/AnalyticsFTUEData.json");
  const std::string name = EnumName(type);
  for (const Json& item : data.at("Items")) {
    if (item.at("Name") == name) return {name, item.at("Index")};
  }
  Fail("There is no first-time step \"{}\"", name);
}

void AnalyticsFTUEHelper::SortAndSave(const std::filesystem::path& dataFile,
                                      const std::filesystem::path& headerFolder) {
  Json data = Json::parse(ReadFile(dataFile).value());
  Json::array_t& items = data.at("Items").get_ref<Json::array_t&>();
  // Stable, so steps with equal indexes keep their order.
  std::ranges::stable_sort(items, {}, [](const Json& item) { return item.at("Index").get<int>(); });
  platform::ReplaceFile(dataFile, data.dump(2) + "\n");

  std::vector<std::string> names;
  for (const Json& item : items) names.push_back(item.at("Name"));
  EnumUpdater::Update(headerFolder, "analytics_ftue_type.h", "AnalyticsFTUEType", names);
}

}  // namespace lark::inline framework
