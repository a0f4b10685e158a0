#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lark::inline framework {

// The module importer's files, under the app's data folder.
class IOUtils {
 public:
  // Makes missing folders. Throws for a path that leads out of the data folder.
  static void SaveFile(const std::filesystem::path& path, std::string_view bytes);
  // Deletes the importer's folder, as far as it can.
  static void ClearModule();
  // The importer's manifest, if it can be read.
  static std::optional<std::string> GetFileContentAtInnerPath();
};

}  // namespace lark::inline framework
