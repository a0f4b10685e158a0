/*
 * Turns dotted text into a list of numbers and back, giving no version at all when a field or the
 * field count is wrong.
 */
#include "engine/core/version.h"

#include <fmt/format.h>

#include "engine/core/formats.h"

namespace lark::inline engine {

std::optional<Version> Version::Parse(std::string_view text) {
  Version version;
  // "1.2" ends with start at 4, past its size of 3; "1." still has its empty last field parsed.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('.', start), text.size());
    const std::optional<int> field = ParseInt(text.substr(start, end - start));
    if (!field || *field < 0) return {};
    version.fields.push_back(*field);
    start = end + 1;
  }
  if (version.fields.size() < 2 || version.fields.size() > 4) return {};
  return version;
}

std::string Version::ToString() const { return fmt::format("{}", fmt::join(fields, ".")); }

}  // namespace lark::inline engine
