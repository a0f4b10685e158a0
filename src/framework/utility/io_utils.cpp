/*
 * Writes files into the platform's data folder, and reads or clears the Importer folder inside it.
 */
#include "framework/utility/io_utils.h"

#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace lark::inline framework {
namespace {

std::filesystem::path ImporterFolder() { return platform::Folders().data / "Importer"; }

}  // namespace

void IOUtils::SaveFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path inner = path.lexically_normal();
  // The path is normalised first, so "a/../../b" has become "../b" and is refused by its first
  // part.
  Require(inner.is_relative() && inner.has_filename() && *inner.begin() != ".." && inner != ".",
          "{} is no file in the data folder", path.string());
  platform::ReplaceFile(platform::Folders().data / inner, bytes);
}

void IOUtils::ClearModule() {
  std::error_code ignored;
  // This overload reports failure through the error code instead of throwing, and a missing folder
  // is no error.
  std::filesystem::remove_all(ImporterFolder(), ignored);
}

std::optional<std::string> IOUtils::GetFileContentAtInnerPath() { return ReadFile(ImporterFolder() / "manifest.json"); }

}  // namespace lark::inline framework
