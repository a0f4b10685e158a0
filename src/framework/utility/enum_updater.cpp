/*
 * Builds the text of an enumeration header, with its namespace derived from the path, and compares
 * it with the file on disk before writing.
 */
#include "framework/utility/enum_updater.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "engine/core/assets.h"
#include "platform/files.h"

namespace lark::inline framework {
namespace {

constexpr std::string_view kIgnoredNamespaceSuffixes[] = {"ModuleData", "Data", "Generated"};

// For game/Data/Generated/items.h both last folders are dropped, leaving "game"; a folder with
// such a name further up stays.
std::string NamespaceOf(const std::filesystem::path& file) {
  std::vector<std::string> folders;
  for (const auto& folder : file.parent_path()) folders.push_back(folder.string());
  while (!folders.empty() && std::ranges::count(kIgnoredNamespaceSuffixes, folders.back())) folders.pop_back();
  return fmt::to_string(fmt::join(folders, "::"));
}

}  // namespace

bool EnumUpdater::Update(const std::filesystem::path& root, std::string path, std::string_view enumName,
                         const std::vector<std::string>& values) {
  std::ranges::replace(path, '\\', '/');
  // Dropping a leading slash matters, because joining an absolute path to `root` would discard
  // `root`.
  const std::filesystem::path file = std::filesystem::path(path).relative_path();

  std::string declaration = fmt::format("enum class {} {{\n", enumName);
  for (const std::string& value : values) declaration += fmt::format("  {},\n", value);
  declaration += "};\n";
  if (const std::string scope = NamespaceOf(file); !scope.empty()) {
    declaration = fmt::format("namespace {0} {{\n\n{1}\n}}  // namespace {0}\n", scope, declaration);
  }

  const std::string text = "#pragma once\n\n" + declaration;
  // A missing file reads as no value, which differs from any text, so it gets written.
  if (ReadFile(root / file) == text) return false;
  platform::ReplaceFile(root / file, text);
  return true;
}

}  // namespace lark::inline framework
