#pragma once

#include "engine/core/json.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::inline framework {

// A stored text that holds JSON of the same kind as its default, or an object if that is empty. A damaged one is logged
// and replaced by the default.
Json ReadStoredJson(const PersistedItem<std::string>& item);

}  // namespace lark::inline framework
