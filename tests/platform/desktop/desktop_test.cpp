/*
 * Runs the desktop platform as a whole and checks its folders, clock, service scripts and records.
 * The fixture's tests work on one running desktop, script its services with RunServiceCommand and
 * relaunch it to see what outlives a run. The remaining tests build their own objects, and those
 * that change the environment do so in a child process that reports through stderr.
 */
#include "platform/desktop/desktop.h"

#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "engine/core/guid.h"
#include "platform/analytics_sdk.h"
#include "platform/clock.h"
#include "platform/desktop/desktop_folders.h"
#include "platform/desktop/desktop_other_apps.h"
#include "platform/desktop/desktop_vibrator.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "support/platform_test.h"

namespace lark::platform {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using DesktopTest = test::PlatformTest;

TEST_F(DesktopTest, ASecondCopyOnTheSameFoldersIsRefused) {
  EXPECT_THAT([&] { Desktop({.dataDir = folder.Path()}); }, ThrowsMessage<Error>(HasSubstr("Another copy")));
}

TEST_F(DesktopTest, AReinstallKeepsOnlyTheDeviceAndWhatIsNotOurs) {
  // The second path lies in the given folder but outside the game's own data folder, so a
  // reinstall must leave it alone.
  const fs::path ours = Folders().data / "file", theirs = folder.Path() / "data" / "file";
  ReplaceFile(ours, "x");
  ReplaceFile(theirs, "x");
  // The cache is emptied too, and the link in it must be removed without following it to the file
  // behind.
  fs::create_directory_symlink(theirs.parent_path(), Folders().cache / "link");
  Prefs().SetInt("level", 9);
  const std::string deviceId = Device().DeviceId(), guid = NewGuid();
  // Refused while the game runs; the same command works after the quit.
  EXPECT_ANY_THROW(desktop.RunServiceCommand("folders", {{"reinstall", true}}));
  Quit();
  desktop.RunServiceCommand("folders", {{"reinstall", true}});
  Launch();

  EXPECT_FALSE(fs::exists(ours));
  EXPECT_TRUE(fs::exists(theirs));
  EXPECT_FALSE(Prefs().HasKey("level"));
  EXPECT_EQ(Device().DeviceId(), deviceId);
  EXPECT_NE(NewGuid(), guid);
}

TEST_F(DesktopTest, AFailedReplacementLeavesTheOldFileWhole) {
  const fs::path file = Folders().data / "queue";
  ReplaceFile(file, "old");
  // A directory under the temporary name blocks the first stage of the replacement, before the old
  // file is touched.
  fs::create_directory(file.string() + ".tmp");
  EXPECT_THROW(ReplaceFile(file, "new"), std::system_error);
  EXPECT_EQ(ReadFile(file), "old");
}

TEST_F(DesktopTest, TheSteppedClockDoesNotDriftAndOutlivesTheRun) {
  desktop.RunServiceCommand("clock", {{"utc", 86400}, {"zone_minutes", -90}});
  StepSeconds(10);
  Relaunch();
  // 86400 is midnight at the start of 2 January 1970, and ten stepped seconds make 86410. Local
  // time is 90 minutes behind, hence 22:30:10 on 1 January. The relaunch adds nothing.
  EXPECT_EQ(Clock().UtcNow(), DateTime::FromUnixSeconds(86410));
  EXPECT_EQ(Clock().LocalNow().ToString(), "1970-01-01 22:30:10");
}

TEST_F(DesktopTest, ScriptsAreCheckedAndAnswersDieWithTheirRun) {
  // An unknown service is reported by the return value, a misspelt key of a known one by an
  // exception.
  EXPECT_FALSE(desktop.RunServiceCommand("teleporter", Json::object()));
  EXPECT_ANY_THROW(desktop.RunServiceCommand("network", {{"ofline", true}}));

  const Answer<std::string> answer = AnalyticsSdk().CheckDependencies();
  Relaunch();
  // The new run gets a frame in which it could deliver the old run's answer, and must not.
  Step();
  EXPECT_FALSE(answer.IsReady());
}

// A game may run on stand-ins for hours, so only one that is driven, and whose driver wants the records, keeps them.
TEST(DesktopRecordsTest, OnlyADrivenGameThatWantsThemKeepsStandInRecords) {
  const struct {
    DesktopOptions options;
    std::size_t kept;
  } cases[] = {{{.driven = true}, 1}, {{.driven = true, .keepRecords = false}, 0}, {{.driven = false}, 0}};
  for (const auto& each : cases) {
    // Declared before the desktop, so that it is destroyed after it and the folder exists for as
    // long as it is in use.
    test::TempFolder folder;
    DesktopOptions options = each.options;
    options.dataDir = folder.Path();
    Desktop desktop(options);
    desktop.Get<DesktopVibrator>().Vibrate({.milliseconds = {20}});
    EXPECT_EQ(desktop.Get<DesktopVibrator>().vibrations.size(), each.kept) << options.driven;
  }
}

// In a process of its own, since it changes the environment.
TEST(DesktopFoldersDeathTest, WithNoDataFolderGivenTheFilesGoToTheXdgFolders) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto printFolders = [] {
    {
      const test::TempFolder home;
      setenv("HOME", home.Path().c_str(), 1);
      setenv("XDG_DATA_HOME", (home.Path() / "share").c_str(), 1);
      // The XDG rules have relative paths ignored, so the cache falls back to .cache under the
      // home folder, as the unset state folder does to .local/state.
      setenv("XDG_CACHE_HOME", "relative/so/ignored", 1);
      unsetenv("XDG_STATE_HOME");
      const DesktopFolders folders({});
      for (const fs::path& folder : {folders.data, folders.preferences, folders.cache, folders.state}) {
        // Prints only folders that exist, so the expected text proves that they were created as
        // well as named.
        if (fs::is_directory(folder)) fmt::print(stderr, "{} ", fs::relative(folder, home.Path()).string());
      }
    }
    // Exit does not destroy local objects; the inner block has already closed the folders and
    // removed the temporary home.
    std::exit(0);
  };
  EXPECT_EXIT(printFolders(), ExitedWithCode(0),
              Eq("share/gridlark/data share/gridlark/preferences .cache/gridlark .local/state/gridlark "));
}

// Two copies with one progress and a state folder each would undo each other's wins.
TEST(DesktopFoldersDeathTest, ASecondCopyOnTheSameProgressIsRefusedWhateverItsStateFolder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto openTwice = [] {
    const test::TempFolder home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home.Path() / "share").c_str(), 1);
    setenv("XDG_STATE_HOME", (home.Path() / "state1").c_str(), 1);
    // Stays alive during the second attempt. Only the state folder differs there, so the refusal
    // must come from the shared progress.
    const DesktopFolders first({});
    setenv("XDG_STATE_HOME", (home.Path() / "state2").c_str(), 1);
    try {
      const DesktopFolders second({});
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}", error.what());
    }
    std::exit(0);
  };
  EXPECT_EXIT(openTwice(), ExitedWithCode(0), HasSubstr("Another copy of the game is using"));
}

TEST(DesktopOtherAppsTest, OnlyWebPagesReachTheBrowser) {
  std::vector<std::string> opened;
  DesktopOtherApps apps({.openUrl = [&](const std::string& url) { opened.push_back(url); }});
  for (const char* url : {"market://details?id=x", "file:///etc/passwd", "--help", "https://127.0.0.1/terms"}) {
    apps.OpenUrl(url);
  }
  EXPECT_THAT(opened, ElementsAre("https://127.0.0.1/terms"));
  // Refused addresses are recorded as well, so four are listed though one was opened.
  EXPECT_EQ(apps.openedUrls.size(), 4u);
}

}  // namespace
}  // namespace lark::platform
