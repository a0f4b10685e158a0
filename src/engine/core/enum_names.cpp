#include "engine/core/enum_names.h"

#include <algorithm>

namespace lark::inline engine {

// The signature ends like "[Values = <(game::Kind)-1, game::Kind::First, (game::Kind)1>]".
detail::EnumTable::EnumTable(std::string_view signature) {
  std::string_view list = signature.substr(signature.find("= <") + 3);
  list = list.substr(0, list.rfind('>'));
  for (int value = -1; !list.empty(); ++value) {
    const std::size_t end = std::min(list.find(", "), list.size());
    const std::string_view item = list.substr(0, end);
    const std::string_view name = item.substr(item.rfind(':') + 1);
    if (name.find(')') == std::string_view::npos) members.emplace_back(value, name);
    list.remove_prefix(std::min(end + 2, list.size()));
  }
}

std::string detail::EnumTable::NameOf(int value) const {
  const auto found = std::ranges::find(members, value, &std::pair<int, std::string_view>::first);
  return found != members.end() ? std::string(found->second) : std::to_string(value);
}

std::optional<int> detail::EnumTable::ValueOf(std::string_view name) const {
  const auto found = std::ranges::find(members, name, &std::pair<int, std::string_view>::second);
  return found != members.end() ? std::optional(found->first) : std::nullopt;
}

}  // namespace lark::inline engine
