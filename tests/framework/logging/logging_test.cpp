/*
 * Follows log calls to their ends: the log file, the breadcrumbs and non-fatal reports of one
 * crash reporter, and the reports of a second one. The fixture sets up the logger, its handler and
 * the main thread dispatcher, so a report from a worker waits until a frame is stepped. The tests
 * that read the file call Quit first, which ends logging for that run.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/core/assets.h"
#include "framework/analytics/firebase_analytics_platform.h"
#include "framework/logging/bugsnag_helper.h"
#include "framework/logging/kivo_log_handler.h"
#include "framework/logging/log.h"
#include "framework/logging/logger_bootstrap.h"
#include "framework/utility/main_thread_dispatcher.h"
#include "platform/desktop/desktop_crash_reporters.h"
#include "platform/files.h"
#include "qlogger/logger.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using namespace testing;

class LoggingTest : public test::PlatformTest {
 protected:
  LoggingTest() {
    LoggerBootstrap::Init();
    KivoLogHandler::Init();
    KIVOMainThreadDispatcher::Initialize();
  }

  platform::DesktopCrashReporter& reporter = StandIn<platform::DesktopCrashReporter>();
  const std::runtime_error failure{"why"};
};

TEST_F(LoggingTest, TheFileTakesInfoAndAboveUntilTheRunEnds) {
  const auto path = LoggerBootstrap::LogFilePath();
  Log::Debug("hidden");
  // Must stay directly above the logging call: the file records the caller's line, and anything
  // put between the two shifts it.
  const int line = __LINE__ + 1;
  Log::Info("level {}", 12);
  Quit();
  EXPECT_FALSE(qlogger::Logger::IsConfigured());
  // Shares its text with the debug call above, so one check covers both the level filter and
  // logging after the end of the run.
  Log::Info("hidden");

  const std::string log = ReadFile(path).value();
  EXPECT_THAT(log, HasSubstr("Logger configured for PRODUCTION\n"));
  EXPECT_THAT(log, EndsWith(fmt::format("[INFO] [logging_test::TestBody:{}] level 12\n", line)));
  EXPECT_THAT(log, Not(HasSubstr("hidden")));
}

TEST_F(LoggingTest, WhatStandsWhereTheLogBelongsGivesWay) {
  const std::filesystem::path path = LoggerBootstrap::LogFilePath();
  // First a file stands where the folder belongs, then a folder with something in it stands where
  // the file belongs.
  for (const std::filesystem::path& stray : {path.parent_path(), path}) {
    SCOPED_TRACE(stray.string());
    Quit();
    std::filesystem::remove_all(path.parent_path());
    // create_directories returns a bool, so the cast to void gives both branches of the
    // conditional the same type.
    stray == path ? void(std::filesystem::create_directories(path / "stray"))
                  : platform::ReplaceFile(stray, "not a folder");
    Launch();
    LoggerBootstrap::Init();
    Log::Info("written");
    Quit();
    // A missing file becomes an empty text and fails the match instead of throwing.
    EXPECT_THAT(ReadFile(path).value_or(""), HasSubstr("written"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // The next pass begins with Quit and needs a running app for it.
    Launch();
  }
}

TEST_F(LoggingTest, OnlyErrorsWithAnExceptionBecomeCrashReports) {
  Log::Error("no exception");
  Log::Warn(failure, "only a warning");
  EXPECT_THAT(reporter.breadcrumbs, IsEmpty());

  qlogger::Logger::Error("x", {"ctx", qlogger::ExceptionInfo::From(failure), {{"k", "5"}}}, {"F.cpp", "M", 10});
  Log::Error(failure, "{}", std::string(3000, 'y'));
  // The breadcrumb joins message, context, caller and extra values, and the caller's file loses
  // its extension. The second message has 3000 characters, of which 1024 stay in front of the
  // marker.
  EXPECT_THAT(reporter.breadcrumbs,
              ElementsAre("x | context=ctx | caller=F::M:10 | k=5", std::string(1024, 'y') + "…(truncated)"));
  EXPECT_THAT(reporter.nonFatals, ElementsAre("std::runtime_error: why", "std::runtime_error: why"));
  // Three error calls were made, one of them without an exception; the warning does not count.
  EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST_F(LoggingTest, AWorkersErrorIsReportedFromTheMainThread) {
  // The join makes sure the worker has finished logging, so the empty list below comes from the
  // dispatch and not from timing.
  std::jthread([this] { Log::Error(failure, "on a worker"); }).join();
  EXPECT_THAT(reporter.nonFatals, IsEmpty());
  Step();
  EXPECT_EQ(reporter.nonFatals.size(), 1u);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(LoggingTest, AnUncaughtErrorReachesTheLogAndBothReporters) {
  FirebaseAnalyticsPlatform::AddSelf();
  BugsnagHelper::Start();
  Guard([this] { throw failure; });

  EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("Uncaught std::runtime_error: why")));
  EXPECT_EQ(reporter.nonFatals.size(), 2u) << "once directly and once through the analytics platform";
  auto& reports = StandIn<platform::DesktopSecondCrashReporter>().reports;
  // Stops the test here if there is no report, since the next lines index the first one.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].metadata["level"]["level_id"], "1");
  EXPECT_EQ(reports[0].metadata["inventory"]["no_ads"], "0");
}

}  // namespace
}  // namespace lark
