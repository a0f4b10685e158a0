/*
 * Relaunches the framework inside one test and checks what the new launch makes of the state that
 * was stored before it. One test seeds the version preferences by hand and runs the check; the
 * other raises level events, kills the app and collects what the kill checker tells at the next
 * start. Both subscribe after the relaunch and ahead of the call that sets off the event.
 */
#include <gmock/gmock.h>

#include "framework/events/game_event_hub.h"
#include "framework/levels/game_controller_data.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/startup/initializer.h"
#include "platform/preferences.h"
#include "support/framework_test.h"
#include "support/level_events.h"

namespace lark {
namespace {

using namespace testing;
using LifecycleTest = test::FrameworkTest;

TEST_F(LifecycleTest, TheVersionCheckTellsAndRecordsTheBuilds) {
  using enum SessionVersionStatus;
  const int now = VersionHelper::Version();
  EXPECT_GE(now, 309) << "below that, every launch would run the old migrations";
  const struct {
    int last;
    std::string record;
    SessionVersionStatus status;
    std::vector<int> installed;
  } cases[] = {
      {-1, "{'Versions':[]}", NewInstall, {now}},
      {290, R"({"Versions":[290]})", Updated, {290, now}},
      {now + 1, fmt::format(R"({{"Versions":[{},{}]}})", now, now + 1), NoChange, {now, now + 1}},
      {now, "cut o", NoChange, {now}},
  };
  for (const auto& each : cases) {
    Relaunch();
    platform::Prefs().SetInt("KivoVersion", each.last);
    platform::Prefs().SetString("InstalledAppVersions", each.record);
    std::pair<int, int> told;
    VersionHelper::OnVersionCheck().Subscribe(Owner::App(), [&](int last, int current) { told = {last, current}; });
    VersionHelper::CheckVersion();

    EXPECT_EQ(told, std::pair(each.last, now));
    EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), each.status);
    EXPECT_EQ(VersionHelper::GetInstallVersion(), each.installed.front());
    EXPECT_EQ(platform::Prefs().GetInt("KivoVersion"), now);
    EXPECT_EQ(platform::Prefs().GetString("InstalledAppVersions"), Json({{"Versions", each.installed}}).dump());
  }
}

TEST_F(LifecycleTest, ALevelCutShortIsToldOnceAtTheNextLaunch) {
  using enum GameEventType;
  const auto restart = [this] {
    Step();
    Kill();
    Launch();
    StartFramework();
    std::vector<GameType> told;
    InGameAppKillChecker::Init();
    InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(Owner::App(), [&](GameType t) { told.push_back(t); });
    Initializer::Initialize();
    Step(2);
    return told;
  };
  // The result is dropped: this puts the first pass in the same state as the later ones, which
  // each follow a restart.
  restart();
  // A fail or a used offer leaves the level open, so a kill after it still cuts the level short.
  for (const auto& [end, isCutShort] : {std::pair{LevelFail, true},
                                        {EndGameOfferUsed, true},
                                        {LevelSuccess, false},
                                        {EndGameOfferRejected, false},
                                        {GameEventType::Quit, false}}) {
    Load(SceneType::Game);
    GameControllerData::SetActiveGameType(GameType::SurvivorMode);
    for (const GameEventType type : {LevelStart, end}) {
      test::RaiseLevelEvent(type);
    }
    EXPECT_EQ(restart(), std::vector(isCutShort ? 1 : 0, GameType::SurvivorMode)) << EnumName(end);
    // No level ran in between, so the first telling must have used up the stored mark.
    EXPECT_THAT(restart(), IsEmpty());
  }
}

}  // namespace
}  // namespace lark
