#pragma once

#include <nlohmann/json.hpp>

namespace lark::inline engine {

// Objects keep their keys in insertion order. Brace-initialising from a Json makes an array: copy with `=`.
using Json = nlohmann::ordered_json;

}  // namespace lark::inline engine
