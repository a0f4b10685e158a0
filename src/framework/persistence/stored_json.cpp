#include "framework/persistence/stored_json.h"

#include "framework/logging/log.h"

namespace lark::inline framework {

Json ReadStoredJson(const PersistedItem<std::string>& item) {
  const auto parse = [](const std::string& text) { return Json::parse(text.empty() ? "{}" : text, nullptr, false); };
  Json stored = parse(PersistenceManager::Get(item));
  Json fresh = parse(item.defaultValue);
  if (stored.type() == fresh.type()) return stored;
  Log::Warn("The stored {} is damaged and starts anew", item.key);
  PersistenceManager::Set(item, item.defaultValue);
  return fresh;
}

}  // namespace lark::inline framework
