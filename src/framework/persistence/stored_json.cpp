/*
 * Handles stored JSON that cannot be used. ReadStoredJson checks a record against its default and
 * repairs the store itself, while LogDamagedRecord only reports and leaves the new start to its
 * caller. Both go through SetAside, which reads the text from the store again, so it must run
 * before anything overwrites the record.
 */
#include "framework/persistence/stored_json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/app_run.h"

#include "framework/logging/log.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "qlogger/logger.h"

namespace lark::inline framework {

namespace {

struct State {
  std::set<std::string> setAside;  // key and text
};

// A record that this build cannot read may be one that a newer build wrote, so it is kept where a person can find it,
// once for each text that it had. Answers where, for the log.
std::string SetAside(const PersistedItem<std::string>& item) {
  const std::string text = PersistenceManager::Get(item);
  // The zero character keeps key and text apart, so key "ab" with text "c" differs from key "a"
  // with text "bc".
  if (!RunState<State>().setAside.insert(item.key + '\0' + text).second) return "already set aside";
  std::string name = item.key;
  std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  const std::filesystem::path folder = platform::Folders().data / "set-aside";
  std::filesystem::path file;
  // Takes the first free number, so earlier copies survive: key "a.b" gives a_b.1.txt, then
  // a_b.2.txt.
  for (int number = 1; file.empty() || std::filesystem::exists(file); ++number) {
    file = folder / fmt::format("{}.{}.txt", name, number);
  }
  try {
    platform::ReplaceFile(file, text);
    return "set aside in " + file.string();
  } catch (const std::exception& error) {
    return fmt::format("not set aside ({})", error.what());
  }
}

}  // namespace

Json ReadStoredJson(const PersistedItem<std::string>& item) {
  const auto parse = [](const std::string& text) { return Json::parse(text.empty() ? "{}" : text, nullptr, false); };
  Json stored = parse(PersistenceManager::Get(item));
  Json fresh = parse(item.defaultValue);
  // Parsing with exceptions off marks bad JSON as discarded, a type that differs from any valid
  // default's, so this one test catches both broken text and the wrong kind.
  if (stored.type() == fresh.type()) return stored;
  Log::Warn("The stored {} is damaged and starts anew; the old one is {}", item.key, SetAside(item));
  // Must follow the log line, whose SetAside call still needs the old text.
  PersistenceManager::Set(item, item.defaultValue);
  return fresh;
}

void LogDamagedRecord(const PersistedItem<std::string>& item, const DamageLog& log, const std::exception& error,
                      qlogger::Caller caller) {
  const std::string name = log.name.empty() ? fmt::format("stored {}", item.key) : std::string(log.name);
  std::string message =
      fmt::format("The {} is damaged and starts anew: {}; the old one is {}", name, error.what(), SetAside(item));
  if (log.level == DamageLog::Error) {
    qlogger::Logger::Error(std::move(message), {.exception = qlogger::ExceptionInfo::From(error)}, caller);
  } else {
    qlogger::Logger::Warn(std::move(message), {}, caller);
  }
}

}  // namespace lark::inline framework
