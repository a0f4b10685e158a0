#include "support/framework_test.h"

#include "engine/scene/scene.h"
#include "framework/config/config_value_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/challenge_mode_adapter.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/focus_helper.h"
#include "framework/time/timer_helper.h"
#include "platform/desktop/desktop_content.h"

namespace lark::test {

void FrameworkTest::InstallConfig(const std::map<std::string, std::string>& overrides) {
  std::vector<ConfigParameter> parameters = ConfigValueManager::GetBuildInConfig();
  for (auto& [key, value] : parameters) {
    // An override whose key is not in the built-in config is ignored.
    if (overrides.contains(key)) value = overrides.at(key);
  }
  ConfigValueManager::Initialize(parameters);
}

void FrameworkTest::StartFramework() {
  for (const char* name : {"Initial", "Menu", "Game", SceneHandler::kLoadFailedScene})
    Scene::Define(name, [](Node&) {});
  FocusHelper::Init();
  SceneHandler::Init();
  InventoryHelper::Init();
  ChallengeModeAdapter::Initialize();
  LevelHelper::Initialize();
  LevelAddressableHelper::AddToInitializer();
  LevelFolderDesicederGame::InitLevelDecider();
  InstallConfig();
  ServeLevels(99, 3, 2);
  Scene::Load("Initial");
  Step();
  TimerHelper::Init();
}

void FrameworkTest::SetContent(const std::string& address, const std::string& text) {
  StandIn<platform::DesktopContent>().texts[address] = text;
}

void FrameworkTest::ServeLevels(int folder, int baseCount, int loopCount, const Json& more) {
  Json order = {{"v", 1}, {"b", Json::array()}, {"l", Json::array()}};
  // With counts of 3 and 2, levels 101 to 103 go into b, and 104 and 105 into l.
  for (int name = 101; name < 101 + baseCount + loopCount; ++name) {
    order[name < 101 + baseCount ? "b" : "l"].push_back({{"n", name}, {"t", name % 4}, {"c", 10}, {"m", 20}});
    const std::string address = fmt::format("MainLevels{}/level{}.txt", folder, name);
    SetContent(address, address);
  }
  // A key in more replaces the whole value made above, so a b there drops the generated list.
  order.update(more);
  SetContent(fmt::format("MainLevels{}/level_data.json", folder), order.dump());
}

void FrameworkTest::Load(SceneType scene) {
  SceneHandler::LoadScene(scene, "Test");
  Step();
  ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
}

Json FrameworkTest::TakeEvent(std::string_view name) {
  Json last;
  // TakeEvents hands over the whole batch, so events with other names are dropped with it.
  for (const Json& event : TakeEvents()) {
    if (event.at("name") == name) last = event;
  }
  return last;
}

}  // namespace lark::test
