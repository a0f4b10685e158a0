#include <set>

#include <gmock/gmock.h>

#include "engine/core/guid.h"
#include "support/temp_folder.h"
#include "tools/drive/driver.h"

namespace lark::tools {
namespace {

Json PlayToLevelOne(Driver& driver) {
  driver.SkipConsent();
  driver.Launch();
  driver.Settle();
  return {driver.TakeEvents(), driver.Prefs(), driver.State().ToJson()};
}

TEST(DriverTest, TheSameScriptGivesTheSameRunInOneProcess) {
  const auto run = [] {
    Driver driver;
    return PlayToLevelOne(driver);
  };
  EXPECT_EQ(Json::diff(run(), run()), Json::array());
}

TEST(DriverTest, OnOneFolderNoLaunchRepeatsAnIdentifierAndTheClockNeverGoesBack) {
  const test::TempFolder folder;
  std::set<std::string> identifiers;
  std::set<std::string> deviceIds;
  std::int64_t lastTime = 0;
  for (int process = 0; process < 2; ++process) {
    Driver driver({.dataDir = folder.Path()});
    EXPECT_GT(driver.Service("clock").at("utc"), lastTime);
    for (int launch = 0; launch < 4; ++launch) {
      driver.Launch();
      EXPECT_TRUE(identifiers.insert(NewGuid()).second);
      deviceIds.insert(driver.Service("device").at("device_id"));
      driver.Kill();
      driver.Wait(60);
    }
    lastTime = driver.Service("clock").at("utc");
  }
  EXPECT_EQ(deviceIds.size(), 1u) << "it is the same device all along";
}

}  // namespace
}  // namespace lark::tools
