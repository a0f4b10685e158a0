#pragma once

#include "features/league/league_helper.h"
#include "features/league/tournament_data_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/levels/level_helper.h"
#include "support/framework_test.h"

namespace lark::test {

// The league's rules on the packed tables, past the opening level, with nothing started. It is Monday, 08:00 UTC.
class LeagueTest : public FrameworkTest {
 protected:
  static inline const DateTime kMonday = DateTime::FromDate(2024, 5, 6);
  static inline const std::map<std::string, std::string> kLeagueOnly{{"Tournament1Enabled", "false"},
                                                                     {"Tournament2Enabled", "false"}};

  LeagueTest() {
    SetClock(kMonday + TimeSpan::FromHours(8));
    Load(SceneType::Menu);
    LevelHelper::SetLevelIndex(30);
    features::LeagueHelper::Init();
  }

  // A relaunch on the same files.
  void Restart(const std::map<std::string, std::string>& config = {}) {
    Relaunch();
    StartFramework();
    InstallConfig(config);
    Load(SceneType::Menu);
    features::LeagueHelper::Init();
  }

  // Lets the time run out on that many trophies.
  void Finish(int trophies) {
    features::LeagueHelper::ForceSetLeagueTotalProgress(trophies);
    SetClock(DateTime::FromUnixSeconds(Record().endTimeSeconds + 1));
    features::TournamentHelper::EndTournamentIfNeeded();
  }

  static features::LeaguePersistedData& Record() { return features::TournamentDataHelper::GetPersistedData(); }
};

}  // namespace lark::test
