// The files packed with the game, in share/gridlark beside the program's bin/ folder: data/, levels/, fonts/ and what
// the asset builders make. Names are relative to that folder, such as "data/Configs.json".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace lark::inline engine {

class Assets {
 public:
  static const std::filesystem::path& Root();
  static std::filesystem::path Path(std::string_view name);

  // Nothing for a missing file, or for a name that leads out of the folder.
  static std::optional<std::string> TryRead(std::string_view name);
  // The first `size` bytes, or the whole of a shorter file; nothing as for TryRead.
  static std::optional<std::string> TryReadStart(std::string_view name, std::size_t size);
  // These throw, naming the asset, when it is missing or malformed.
  static std::string Read(std::string_view name);
  static Json ReadJson(std::string_view name);

  // How many assets this process has read, so that a test or a benchmark can tell what a call costs.
  static std::size_t ReadCount();
};

// The whole of any file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace lark::inline engine
