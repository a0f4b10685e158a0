#include "framework/persistence/stored_json.h"

#include <fmt/format.h>

#include "framework/logging/log.h"
#include "qlogger/logger.h"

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

void LogDamagedRecord(const PersistedItem<std::string>& item, const DamageLog& log, const std::exception& error,
                      qlogger::Caller caller) {
  const std::string name = log.name.empty() ? fmt::format("stored {}", item.key) : std::string(log.name);
  std::string message = fmt::format("The {} is damaged and starts anew: {}", name, error.what());
  if (log.level == DamageLog::Error) {
    qlogger::Logger::Error(std::move(message), {.exception = qlogger::ExceptionInfo::From(error)}, caller);
  } else {
    qlogger::Logger::Warn(std::move(message), {}, caller);
  }
}

}  // namespace lark::inline framework
