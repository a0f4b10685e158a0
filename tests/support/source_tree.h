#pragma once

#include <filesystem>
#include <string_view>

namespace lark::test {

// A file or folder of the repository, such as "tests/fixtures/levels".
std::filesystem::path SourcePath(std::string_view relative);

}  // namespace lark::test
