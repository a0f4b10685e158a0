/*
 * Rejects driver commands with keys that no service read, and loads JSON records.
 */
#include "platform/desktop/stand_in.h"

#include "engine/core/assets.h"
#include "engine/core/error.h"

namespace lark::platform {

void ScriptKeys::RequireAllRead() const {
  for (const auto& item : _command.items()) Require(_read.contains(item.key()), "Unknown key \"{}\"", item.key());
}

Json StandIn::ReadRecord(const std::filesystem::path& file) {
  // A missing file counts as "{}" and goes unreported; text that does not parse, or holds an
  // array, is reported.
  const Json record = Json::parse(ReadFile(file).value_or("{}"), nullptr, false);
  if (record.is_object()) return record;
  ReportTrouble(fmt::format("{} is damaged and starts anew", file.string()));
  return Json::object();
}

}  // namespace lark::platform
