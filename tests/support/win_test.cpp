/*
 * Launches the game on a made-up order of forty levels with most interruptions switched off, then
 * wins levels by decree. LaunchAt comes first, Win leaves the level-won screen open for Claim, and
 * Claim ends in the next loaded scene, from which Win can go on.
 */
#include "support/win_test.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/rules/game_manager.h"

namespace lark::test {

void WinTest::LaunchAt(int level, const Config& config, const Action& beforeFirstScene) {
  Json base = Json::array(), loop = Json::array();
  for (int n = 1; n <= 40; ++n) {
    (n <= 35 ? base : loop).push_back({{"n", 1}, {"t", n % 10 == 0 ? 2 : 0}, {"c", CoinsOf(n)}, {"m", 20}});
  }
  SetContent("MainLevels99/level_data.json", Json{{"b", base}, {"l", loop}, {"e", {{"4", 10}, {"7", 20}}}}.dump());
  SetContent("MainLevels99/level1.txt", Assets::Read("levels/MainLevels99/level2.txt"));
  Config all = config;
  // A map's insert leaves keys that are already there alone, so a "LifeEnabled" of "true" in
  // `config` survives the "false" here.
  all.insert({{"TournamentOpenLevel", "1000"},
              {"StarCollectionEnabled", "false"},
              {"SagaChestEnabled", "false"},
              {"Energy_IsEnabled", "false"},
              {"LifeEnabled", "false"},
              {"LevelRaceOpenLevel", "1000"},
              {"WinStreakEventOpenLevel", "1000"},
              {"FirstInterLevel", "1000"},
              {"SpecialOfferAutoPopUpEnabled", "false"},
              {"LimitedTimeOfferEnabled", "false"},
              {"FreeChestEnabled", "false"},
              {"DailyRewardEnabled", "false"},
              {"SubscriptionEnabled", "false"},
              {"HyperchargeEnabled", "false"},
              {"HyperstrikeEnabled", "false"},
              {"MultiplierPlatform_IsEnabled", "false"}});
  for (const auto& [key, value] : all) SetConfig(key, value);
  SetPref("MainLevelIndex", level);
  SetPref("KivoVersion", 309);
  SetPref("FortuneWheelIntroScreenShown", 1);
  SkipConsent();
  Launch();
  // Has to stand between Launch, which gives a current scene to own the subscription, and Settle,
  // during which that scene is unloaded.
  SceneHandler::OnSceneUnload().Subscribe(Owner::CurrentScene(), [=](SceneType) { Call(beforeFirstScene); });
  Settle();
}

void WinTest::Win() {
  if (State().scene == "Menu") TapWhenReady("Menu/Play");
  Settle();
  // The win is declared, not played, so the board's layout does not matter. The step after it lets
  // the screen open.
  gameplay::GameManager::Get().LevelSuccess(false, false);
  Step();
}

std::string WinTest::OnTop(std::string_view button) const { return State().screens.back() + "/" + std::string(button); }

void WinTest::Claim() {
  TapWhenReady(OnTop("Claim"));
  // Waits for the load to begin before waiting for its end. Right after the tap none may be under
  // way, and the second wait alone would return at once.
  WaitUntil(SceneHandler::IsSceneLoadInProgress, "the claim leaves the level");
  WaitUntil([] { return !SceneHandler::IsSceneLoadInProgress(); }, "the next scene has loaded");
}

// Compares whole texts, so "10" is not found in "100".
bool WinTest::ShowsExactly(const std::string& text) const { return std::ranges::count(State().texts, text) > 0; }

}  // namespace lark::test
