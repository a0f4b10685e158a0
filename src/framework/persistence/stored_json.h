#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/json.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::inline framework {

// A stored text that holds JSON of the same kind as its default, or an object if that is empty. A damaged one is logged
// and replaced by the default.
Json ReadStoredJson(const PersistedItem<std::string>& item);

// A stored record of a shape of its own, which `parse` reads from the JSON and throws at any damage. An empty record
// answers nothing, and so does a damaged one, which is logged: either way the caller starts anew.
template <class Parse>
auto ReadStoredRecord(const PersistedItem<std::string>& item, Parse parse)
    -> std::optional<std::invoke_result_t<Parse, const Json&>> {
  const std::string text = PersistenceManager::Get(item);
  if (text.empty()) return std::nullopt;
  try {
    return parse(Json::parse(text));
  } catch (const std::exception& error) {
    Log::Warn("The stored {} is damaged and starts anew: {}", item.key, error.what());
    return std::nullopt;
  }
}

}  // namespace lark::inline framework
