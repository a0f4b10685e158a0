#pragma once

#include <filesystem>

namespace lark::tools {

// Keeps a level order (level_data.json) in step with its two sources. Both operations rewrite the order in place, as
// indented JSON, and write nothing when they fail.
class LevelDataProcessor {
 public:
  // Takes level types, coin rewards and element open levels from the designers' level list. Throws when a file cannot
  // be read or is no JSON object.
  static void UpdateFromLevelsInfo(const std::filesystem::path& targetPath, const std::filesystem::path& sourcePath);

  // Takes move budgets and times from the level files of a folder; a bad level file is logged and passed over. Keys
  // that the order's format does not know are dropped. Logs and answers false when the order does not parse.
  static bool UpdateFromTxtJson(const std::filesystem::path& targetPath, const std::filesystem::path& txtFolderPath);
};

}  // namespace lark::tools
