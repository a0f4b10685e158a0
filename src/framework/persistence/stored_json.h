#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/json.h"
#include "framework/persistence/persistence_manager.h"
#include "qlogger/caller.h"

namespace lark::inline framework {

// A stored text that holds JSON of the same kind as its default, or an object if that is empty. A damaged one is
// logged, set aside in the data folder's "set-aside", where a newer build's record of another shape is not lost, and
// replaced by the default.
Json ReadStoredJson(const PersistedItem<std::string>& item);

// How a damaged record is logged, once it is set aside like that: as a warning under its key, or, for a record whose
// loss should be reported like a crash, as an error that carries the exception, under a name of the caller's.
struct DamageLog {
  enum Level { Warn, Error } level = Warn;
  std::string_view name = {};  // "stored <key>" when empty
};

void LogDamagedRecord(const PersistedItem<std::string>& item, const DamageLog& log, const std::exception& error,
                      qlogger::Caller caller);

// A stored record of a shape of its own, which `parse` reads from the JSON or from the text itself, whichever it takes,
// and throws at any damage. An empty record answers nothing, and so does a damaged one, which is logged as the
// caller's own: either way the caller starts anew.
template <class Record, class Input>
std::optional<Record> ReadStoredRecord(const PersistedItem<std::string>& item, Record (*parse)(Input),
                                       const DamageLog& log = {}, qlogger::Caller caller = qlogger::Caller::Here()) {
  const std::string text = PersistenceManager::Get(item);
  if (text.empty()) return std::nullopt;
  try {
    if constexpr (std::is_same_v<std::remove_cvref_t<Input>, Json>) {
      return parse(Json::parse(text));
    } else {
      return parse(text);
    }
  } catch (const std::exception& error) {
    LogDamagedRecord(item, log, error, caller);
    return std::nullopt;
  }
}

}  // namespace lark::inline framework
