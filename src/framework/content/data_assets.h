// The JSON files packed under data/, as parsed values. Each is parsed at its first use and kept for the app run until
// the content version changes, so a screen may ask for its data at every tap. A parse that throws keeps nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/json.h"

namespace lark::inline framework {

class DataAssets {
 public:
  // `parse` turns the file's JSON into the value kept. One name and result type are parsed once, so every caller that
  // asks for them must parse alike.
  template <class Parse>
  static auto Get(std::string_view name, Parse&& parse) {
    using T = std::remove_cvref_t<std::invoke_result_t<Parse, const Json&>>;
    const std::type_index type = typeid(T);
    if (std::shared_ptr<const void> kept = Find(name, type)) return std::static_pointer_cast<const T>(kept);
    auto value = std::make_shared<const T>(std::forward<Parse>(parse)(ReadJson(name)));
    Keep(name, type, value);
    return value;
  }

  // The file's JSON itself.
  static std::shared_ptr<const Json> GetJson(std::string_view name);

 private:
  static std::shared_ptr<const void> Find(std::string_view name, std::type_index type);
  static void Keep(std::string_view name, std::type_index type, std::shared_ptr<const void> value);
  static Json ReadJson(std::string_view name);
};

}  // namespace lark::inline framework
