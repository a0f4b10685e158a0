// Ends what a scene leaves behind: at every unload it drops its named listeners, and, unless the scene was the first
// one, kills every tween that is not Lasting.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace lark::inline framework {

class EventManager {
 public:
  using Arguments = std::vector<std::any>;

  // Start-up hook.
  static void Init();

  // A listener hears only the triggers of its name that carry its number of arguments.
  static void AddListener(const std::string& eventName, std::size_t argumentCount, Owner owner,
                          std::function<void(const Arguments&)> listener);
  static void RemoveListener(const std::string& eventName, std::size_t argumentCount, const Owner& owner);
  static void TriggerEvent(const std::string& eventName, const Arguments& arguments = {});
};

}  // namespace lark::inline framework
