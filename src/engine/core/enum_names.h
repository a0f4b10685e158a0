// The names of an enum class's members, with no table to keep in step: EnumName(SceneType::Menu) is "Menu".
// Values from -1 to 255 are found; specialise kEnumMax for an enum that goes higher.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lark::inline engine {

template <class E>
inline constexpr int kEnumMax = 255;

namespace detail {

struct EnumTable {
  // Reads the members from the compiler's own spelling of a list of values that begins at -1.
  explicit EnumTable(std::string_view signature);
  std::string NameOf(int value) const;
  std::optional<int> ValueOf(std::string_view name) const;

  std::vector<std::pair<int, std::string_view>> members;
};

template <auto... Values>
const char* Spell() {
  return __PRETTY_FUNCTION__;
}

template <class E, int... Offsets>
const char* SpellRange(std::integer_sequence<int, Offsets...>) {
  return Spell<static_cast<E>(Offsets - 1)...>();
}

template <class E>
const EnumTable& TableOf() {
  static_assert(sizeof(E) == sizeof(int), "Only enums of the default width are supported");
  static const EnumTable table(SpellRange<E>(std::make_integer_sequence<int, kEnumMax<E> + 2>()));
  return table;
}

}  // namespace detail

// A value that is no member gives its number.
template <class E>
std::string EnumName(E value) {
  return detail::TableOf<E>().NameOf(static_cast<int>(value));
}

// The member with exactly this name.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  const std::optional<int> value = detail::TableOf<E>().ValueOf(name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Every member, in the order of their numbers.
template <class E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& member : detail::TableOf<E>().members) values.push_back(static_cast<E>(member.first));
  return values;
}

template <class E>
bool IsEnumMember(E value) {
  return ParseEnum<E>(EnumName(value)).has_value();
}

}  // namespace lark::inline engine
