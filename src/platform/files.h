#pragma once

#include <filesystem>
#include <string_view>

namespace lark::platform {

// Whenever the process or the power stops, the file holds either its old bytes or all the new ones. Makes missing
// folders. The file is readable by the user alone. Any thread may call it; a failure throws std::system_error.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lark::platform
