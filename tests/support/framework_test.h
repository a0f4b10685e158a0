#pragma once

#include <gmock/gmock.h>

#include <map>
#include <string>

#include "framework/scenes/scene_handler.h"
#include "support/platform_test.h"

namespace lark::test {

// The framework's core on the packed configuration, standing in an empty first scene: no splash, backend or game.
class FrameworkTest : public PlatformTest {
 protected:
  FrameworkTest() { StartFramework(); }

  // After Launch or Relaunch.
  static void InstallConfig(const std::map<std::string, std::string>& overrides = {});
  void StartFramework();

  // Serves the text at a content address.
  void SetContent(const std::string& address, const std::string& text);
  // Serves a folder whose levels are named from 101 on; each file's text is its address. `more` joins the order.
  void ServeLevels(int folder, int baseCount, int loopCount, const Json& more = Json::object());

  // Steps until the load is over.
  void Load(SceneType scene);
  // The last such event since the last ask; null when there was none.
  Json TakeEvent(std::string_view name);
};

}  // namespace lark::test
