#pragma once

#include <string_view>

#include "engine/core/json.h"

namespace lark::inline engine {

// Parses text that may have come over the network. Copying or writing a Json recurses, so deep nesting is refused. The
// Error that it throws quotes nothing of the text, which may hold a secret.
Json ParseOutsideJson(std::string_view text);

}  // namespace lark::inline engine
