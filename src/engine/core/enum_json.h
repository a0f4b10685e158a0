#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "engine/core/json.h"

namespace lark::inline engine {

// For packed data that names an enum's member. Throws when there is no such member.
template <class E>
E ReadEnum(const Json& name) {
  const std::optional<E> value = ParseEnum<E>(name.get<std::string>());
  Require(value, "Unknown name {}", name.dump());
  return *value;
}

}  // namespace lark::inline engine
