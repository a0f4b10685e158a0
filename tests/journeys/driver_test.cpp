/*
 * Checks the driver that the journeys run on: equal scripts give equal runs, and a data folder
 * keeps its device and its clock from one driver to the next. The first two tests use drivers
 * within this process. The last starts the separate gridlark-drive program, talks to it in lines
 * of JSON over pipes and ends it with a signal, then opens the same folder here to see which time
 * was kept.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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
  // The braces make a JSON array of three parts, events, preferences and final state, so that one
  // diff covers the whole run.
  return {driver.TakeEvents(), driver.Prefs(), driver.State().ToJson()};
}

TEST(DriverTest, TheSameScriptGivesTheSameRunInOneProcess) {
  const auto run = [] {
    Driver driver;
    return PlayToLevelOne(driver);
  };
  // An empty patch means equality. State left over in the process from the first run would show up
  // as an entry in it.
  EXPECT_EQ(Json::diff(run(), run()), Json::array());
}

TEST(DriverTest, OnOneFolderNoLaunchRepeatsAnIdentifierAndTheClockNeverGoesBack) {
  const test::TempFolder folder;
  std::set<std::string> identifiers;
  std::set<std::string> deviceIds;
  std::int64_t lastTime = 0;
  // A new Driver on the same folder stands for a new process: two of them with four launches each
  // make eight identifiers, which must differ, and one device id.
  for (int process = 0; process < 2; ++process) {
    Driver driver({.dataDir = folder.Path()});
    EXPECT_GT(driver.Service("clock").at("utc"), lastTime);
    for (int launch = 0; launch < 4; ++launch) {
      driver.Launch();
      EXPECT_TRUE(identifiers.insert(NewGuid()).second);
      deviceIds.insert(driver.Service("device").at("device_id"));
      // Kill gives the game no orderly quit, so what must not repeat has to be kept without one.
      driver.Kill();
      driver.Wait(60);
    }
    lastTime = driver.Service("clock").at("utc");
  }
  EXPECT_EQ(deviceIds.size(), 1u) << "it is the same device all along";
}

// A gridlark-drive on the folder, told to move its clock a day and then ended by a signal, while it waits for a line
// or while a command is at work. Answers the clock it reported and how it ended.
std::pair<std::int64_t, int> AdvanceADayAndSignal(const std::filesystem::path& folder, int signal, bool midCommand) {
  // The program is looked for beside the running test binary, so it has to be built into the same
  // folder.
  std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("gridlark-drive");
  std::string flag = "--data-dir";
  std::string path = folder;
  char* arguments[] = {program.data(), flag.data(), path.data(), nullptr};
  int input[2];
  int output[2];
  Require(pipe(input) == 0 && pipe(output) == 0, "Cannot make pipes");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  // The child must not hold the parent's ends: with its own copy of the write end it would never
  // see its input close.
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends, so that a read finds the end of the pipe when the program
  // is gone, where it would otherwise wait for ever.
  close(input[0]);
  close(output[1]);
  Require(error == 0, "Cannot start {}", program);

  const auto exchange = [&](const std::string& line) {
    const std::string sent = line + "\n";
    Require(write(input[1], sent.data(), sent.size()) == std::ssize(sent), "gridlark-drive is gone");
  };
  // Reads byte by byte and stops at the newline, so nothing of a later answer is lost. If the pipe
  // ends early, the parse throws.
  const auto answer = [&] {
    std::string read;
    char letter = 0;
    while (::read(output[0], &letter, 1) == 1 && letter != '\n') read += letter;
    return Json::parse(read);
  };
  exchange(R"({"do": "service", "name": "clock", "advance_seconds": 86400})");
  // Waiting for the answer makes sure that the day was added before the signal is sent.
  const std::int64_t utc = answer().at("utc");
  if (midCommand) {
    exchange(R"({"do": "wait", "seconds": 3})");
    // Gives the command a tenth of a second to begin. Its answer is not read.
    usleep(100'000);
  }
  kill(pid, signal);
  int status = 0;
  // The input stays open until the program has ended; closing it earlier would let the program
  // leave at the end of its input and not because of the signal.
  waitpid(pid, &status, 0);
  close(input[1]);
  close(output[0]);
  return {utc, status};
}

TEST(DriverTest, ADriverEndedBySigtermOrSigintKeepsItsClockForTheNext) {
  for (const int signal : {SIGTERM, SIGINT}) {
    for (const bool midCommand : {false, true}) {
      SCOPED_TRACE(fmt::format("signal {}, mid-command {}", signal, midCommand));
      const test::TempFolder folder;
      const auto [utc, status] = AdvanceADayAndSignal(folder.Path(), signal, midCommand);
      EXPECT_TRUE(WIFEXITED(status)) << "it died of the signal";
      Driver next({.dataDir = folder.Path()});
      // Not an exact match, since the clock may have run on after the reported time.
      EXPECT_GE(next.Service("clock").at("utc").get<std::int64_t>(), utc);
    }
  }
}

}  // namespace
}  // namespace lark::tools
