/*
 * Resolves paths against the source folder fixed at build time, whatever the working directory.
 */
#include "support/source_tree.h"

namespace lark::test {

std::filesystem::path SourcePath(std::string_view relative) {
  return std::filesystem::path(GRIDLARK_SOURCE_DIR) / relative;
}

}  // namespace lark::test
