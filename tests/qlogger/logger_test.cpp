#include "qlogger/logger.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "engine/core/assets.h"
#include "qlogger/console_appender.h"
#include "qlogger/file_appender.h"
#include "qlogger/host_log.h"
#include "qlogger/log_file_utility.h"
#include "qlogger/logger_config.h"
#include "support/temp_folder.h"

namespace qlogger {
namespace {

namespace fs = std::filesystem;
using namespace testing;

struct MessageOnly : ILogFormatter {
  std::string Format(const LogEntry& entry) const override { return entry.message; }
};

struct BrokenAppender : ILogAppender {
  void Append(const LogEntry&) override { throw std::runtime_error("append"); }
  void Dispose() override { throw std::runtime_error("dispose"); }
};

class QLoggerTest : public Test {
 protected:
  QLoggerTest() {
    HostLog::SetHandler(HostLog::Handler{[this](LogLevel, const std::string& line) { hostLines.push_back(line); },
                                         [this](const ExceptionInfo& error) { hostLines.push_back(error.message); }});
  }
  ~QLoggerTest() override {
    Logger::SetConfig(nullptr);
    HostLog::SetHandler(std::nullopt);
  }

  static std::shared_ptr<LoggerConfig> Install(const LoggerConfig::AppenderList& appenders) {
    auto config = std::make_shared<LoggerConfig>();
    for (const auto& appender : appenders) config->AddAppender(appender);
    Logger::SetConfig(config);
    return config;
  }
  std::shared_ptr<FileAppender> NewFile() const { return std::make_shared<FileAppender>(live, 1, 3, messageOnly); }
  static std::string Read(const fs::path& path) { return lark::ReadFile(path).value_or("missing"); }

  const std::string bom = "\xEF\xBB\xBF";
  const lark::test::TempFolder folder;
  const fs::path live = folder.Path() / "logs" / "game.log";
  const std::shared_ptr<MessageOnly> messageOnly = std::make_shared<MessageOnly>();
  std::vector<std::string> hostLines;
};

TEST_F(QLoggerTest, FormatsEveryPieceOfALine) {
  Logger::Error("before any configuration");
  Install({std::make_shared<ConsoleAppender>()})->globalMinLevel = LogLevel::Info;
  Logger::Debug("below the threshold");
  Logger::Warn("plain", {}, Caller{});
  Logger::Error("full", {"ctx", ExceptionInfo{"Oops", "why", "at f"}, {{"a", "1"}, {"b", std::nullopt}}},
                {"src/level_loader.cpp", "LoadAssets", 83});

  ASSERT_EQ(hostLines.size(), 3u);
  EXPECT_THAT(hostLines[0], MatchesRegex(R"(\[[0-9-]{10} [0-9:]{8}\.[0-9]{3}\] \[WARNING\] plain)"));
  EXPECT_THAT(hostLines[1], EndsWith("] [ERROR] [level_loader::LoadAssets:83] [ctx] full {a=1, b=null}\nat f\n"
                                     "Exception: Oops: why\nat f"));
  EXPECT_EQ(hostLines[2], "why");
}

TEST_F(QLoggerTest, TheConsoleCutsLongLinesAtAWholeCharacter) {
  Install({std::make_shared<ConsoleAppender>(messageOnly)});
  Logger::Info(std::string(7999, 'x') + "♛" + std::string(1000, 'y'));
  EXPECT_THAT(hostLines, ElementsAre(EndsWith("x♛… (+1000 chars truncated, full log in logs/game.log)")));
}

TEST_F(QLoggerTest, ABrokenAppenderStopsNeitherTheCallerNorTheNextAppender) {
  Install({std::make_shared<BrokenAppender>(), NewFile()});
  Logger::Info("hello");
  Logger::SetConfig(nullptr);
  EXPECT_THAT(hostLines, ElementsAre("Logger appender failed: append", "Error disposing appender: dispose"));
  EXPECT_EQ(Read(live), bom + "hello\n");
}

TEST_F(QLoggerTest, AppendsAcrossRunsAndReopensADeletedFile) {
  Install({NewFile()});
  Logger::Info("one");
  Logger::SetConfig(nullptr);
  Install({NewFile()});
  Logger::Info("two");
  Logger::Flush();
  EXPECT_EQ(Read(live), bom + "one\ntwo\n");

  fs::remove_all(live.parent_path());
  Logger::Info("three");
  Logger::Flush();
  EXPECT_EQ(Read(live), bom + "three\n");
}

TEST_F(QLoggerTest, RotationsWithinOneSecondKeepTheNewestFilesInOrder) {
  Install({NewFile()});
  const auto line = [](char letter) { return std::string(600'000, letter); };
  for (const char letter : std::string("abcdefg")) Logger::Info(line(letter));
  Logger::Flush();
  EXPECT_THAT(hostLines, IsEmpty());
  EXPECT_EQ(LogFileUtility::GetLogFileCount(live), 3);

  const fs::path merged = folder.Path() / "out" / "merged.log";
  LogFileUtility::MergeLogFilesAsync(live, merged).get();
  EXPECT_TRUE(Read(merged) == bom + line('e') + "\n" + bom + line('f') + "\n" + bom + line('g') + "\n");
  EXPECT_EQ(LogFileUtility::GetTotalLogSize(live), static_cast<std::int64_t>(fs::file_size(merged)));
}

TEST_F(QLoggerTest, MergingNothingLeavesNoOutputAndAFailureReachesTheCaller) {
  const fs::path merged = folder.Path() / "merged.log";
  std::ofstream(merged) << "stale";
  LogFileUtility::MergeLogFilesAsync(live, merged).get();
  EXPECT_FALSE(fs::exists(merged));

  NewFile();
  EXPECT_ANY_THROW(LogFileUtility::MergeLogFilesAsync(live, live / "under a file").get());
  EXPECT_THAT(hostLines, ElementsAre("No log files found to merge.", StartsWith("Failed to merge log files: ")));
}

TEST_F(QLoggerTest, ThreadsMayLogAndFlushWhileTheConfigurationCloses) {
  const auto config = Install({NewFile()});
  std::atomic<int> flushed = 0;
  const auto work = [&] {
    for (int i = 0; i < 300; ++i, ++flushed) {
      Logger::Info("line");
      Logger::Flush();
    }
  };
  std::jthread first(work), second(work);
  while (flushed < 100) std::this_thread::yield();
  config->Dispose();
  EXPECT_GE(std::ranges::count(Read(live), '\n'), 100);
}

}  // namespace
}  // namespace qlogger
