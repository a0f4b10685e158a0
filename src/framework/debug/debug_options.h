// What the debug panel lists. A module adds its options from its start-up hook:
//
//   DebugOptions::Category("Life System")
//       .Value("CurrentLife", &GetLife, &SetLife)    // a bool, an int, a float or a text, by the getter's type
//       .Value("Remaining", &GetRemainingText)       // read-only; an enum shows its member's name
//       .Persisted("Enabled", kEnabledItem)
//       .Action("AddUnlimitedLife", &AddUnlimitedLife);
//
// Categories are listed by name, and their options in the order they were added. Getters run only while the panel
// shows their category, so they may read the configuration.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::inline framework {

using DebugValue = std::variant<bool, int, float, std::string>;

// An action has only `run`; a read-only value has only `get`.
struct DebugOption {
  std::string name;
  std::function<DebugValue()> get;
  std::function<void(const DebugValue&)> set;
  std::function<void()> run;
};

class DebugCategory {
 public:
  DebugCategory& Action(std::string name, std::function<void()> run);

  template <class Getter>
  DebugCategory& Value(std::string name, Getter get) {
    return Add({.name = std::move(name), .get = [get] { return Show(get()); }});
  }

  // An enum is edited as its number.
  template <class Getter, class Setter>
  DebugCategory& Value(std::string name, Getter get, Setter set) {
    using T = std::decay_t<decltype(get())>;
    using Edited = std::conditional_t<std::is_enum_v<T>, int, T>;
    return Add({.name = std::move(name),
                .get = [get] { return DebugValue(static_cast<Edited>(get())); },
                .set = [set](const DebugValue& value) { set(static_cast<T>(std::get<Edited>(value))); }});
  }

  template <class T>
  DebugCategory& Persisted(std::string name, const PersistedItem<T>& item) {
    return Value(
        std::move(name), [item] { return PersistenceManager::Get(item); },
        [item](const T& value) { PersistenceManager::Set(item, value); });
  }

  const std::vector<DebugOption>& Options() const { return _options; }

 private:
  template <class T>
  static DebugValue Show(T value) {
    if constexpr (std::is_enum_v<T>) {
      return EnumName(value);
    } else {
      return value;
    }
  }
  DebugCategory& Add(DebugOption option);

  std::vector<DebugOption> _options;
};

class DebugOptions {
 public:
  static DebugCategory& Category(const std::string& name);
  static const std::map<std::string, DebugCategory>& Categories();
  // Throws when there is no such option.
  static const DebugOption& Find(const std::string& category, const std::string& name);
};

}  // namespace lark::inline framework
