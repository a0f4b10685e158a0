#pragma once

#include "engine/core/error.h"
#include "engine/core/json.h"

namespace lark::features {

// Leaves the field as it is when the member is absent or null; throws when it is of another kind.
template <class T>
void ReadField(const Json& object, const char* name, T& field) {
  Require(object.is_object(), "Expected an object with \"{}\"", name);
  const auto member = object.find(name);
  if (member != object.end() && !member->is_null()) field = member->template get<T>();
}

}  // namespace lark::features
