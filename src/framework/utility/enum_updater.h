#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lark::inline framework {

// A development aid for enumerations that follow a data table.
class EnumUpdater {
 public:
  // Writes a header at `path` below `root` that declares the enumeration, in a namespace made of the path's folders.
  // Answers whether it wrote: a file that is already right is left alone.
  static bool Update(const std::filesystem::path& root, std::string path, std::string_view enumName,
                     const std::vector<std::string>& values);
};

}  // namespace lark::inline framework
