#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/message.h"

namespace lark::backend {

// The decoded segments of a request target, without its query. Absent when the target is malformed.
std::optional<std::vector<std::string>> SplitPath(std::string_view target);

// The decoded value of a field of a form as browsers post it; absent when the form lacks it or is malformed.
std::optional<std::string> FormField(std::string_view form, std::string_view name);

std::optional<Endpoint> FindEndpoint(Door door, std::string_view method, const std::vector<std::string>& path);

}  // namespace lark::backend
