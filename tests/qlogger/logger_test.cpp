/*
 * Logs through the static Logger into console and file appenders and checks the lines that come
 * out. Install puts a configuration in place, and the file appender writes on a thread of its own,
 * so tests call Flush or close the configuration before they read the file. What the console
 * prints and what the logger reports about its own failures both arrive in hostLines. The
 * configuration and the host handler are global and are reset after each test.
 */
#include "qlogger/logger.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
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

// Fails both while logging and while closing, to show that neither failure spreads.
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
    // Goes first, since closing the appenders may still report to the handler. The handler must
    // then be cleared because it captures this fixture.
    Logger::SetConfig(nullptr);
    HostLog::SetHandler(std::nullopt);
  }

  // Returns the installed configuration, so that a test can still change its threshold or dispose
  // of it.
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
  // Uses folder in its initializer and so has to be declared after it.
  const fs::path live = folder.Path() / "logs" / "game.log";
  const std::shared_ptr<MessageOnly> messageOnly = std::make_shared<MessageOnly>();
  std::vector<std::string> hostLines;
};

TEST_F(QLoggerTest, FormatsEveryPieceOfALine) {
  // Dropped: with no configuration there is no appender, and the count of three host lines below
  // leaves no room for it.
  Logger::Error("before any configuration");
  Install({std::make_shared<ConsoleAppender>()})->globalMinLevel = LogLevel::Info;
  Logger::Debug("below the threshold");
  Logger::Warn("plain", {}, Caller{});
  Logger::Error("full", {"ctx", ExceptionInfo{"Oops", "why", "at f"}, {{"a", "1"}, {"b", std::nullopt}}},
                {"src/level_loader.cpp", "LoadAssets", 83});

  // One line comes from the warning and two from the error, whose exception is also handed to the
  // host separately.
  ASSERT_EQ(hostLines.size(), 3u);
  EXPECT_THAT(hostLines[0], MatchesRegex(R"(\[[0-9-]{10} [0-9:]{8}\.[0-9]{3}\] \[WARNING\] plain)"));
  EXPECT_THAT(hostLines[1], EndsWith("] [ERROR] [level_loader::LoadAssets:83] [ctx] full {a=1, b=null}\nat f\n"
                                     "Exception: Oops: why\nat f"));
  EXPECT_EQ(hostLines[2], "why");
}

TEST_F(QLoggerTest, TheConsoleCutsLongLinesAtAWholeCharacter) {
  Install({std::make_shared<ConsoleAppender>(messageOnly)});
  // The queen takes three bytes in UTF-8, the 8000th to the 8002nd. It is kept whole, and exactly
  // the 1000 letters after it are counted as cut.
  Logger::Info(std::string(7999, 'x') + "♛" + std::string(1000, 'y'));
  EXPECT_THAT(hostLines, ElementsAre(EndsWith("x♛… (+1000 chars truncated, full log in logs/game.log)")));
}

TEST_F(QLoggerTest, ABrokenAppenderStopsNeitherTheCallerNorTheNextAppender) {
  // The broken appender comes first, so the file gets its line only if the failure does not end
  // the round.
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
  // Opens the existing file again; the byte order mark must not be written a second time.
  Install({NewFile()});
  Logger::Info("two");
  Logger::Flush();
  EXPECT_EQ(Read(live), bom + "one\ntwo\n");

  // Takes the folder away under an open appender. The next line has to create folder and file
  // anew, with a new mark.
  fs::remove_all(live.parent_path());
  Logger::Info("three");
  Logger::Flush();
  EXPECT_EQ(Read(live), bom + "three\n");
}

TEST_F(QLoggerTest, RotationsWithinOneSecondKeepTheNewestFilesInOrder) {
  Install({NewFile()});
  // Two such lines come to over 1.2 million bytes and do not fit one file, so seven letters make
  // seven files. The last three are kept: e, f and g.
  const auto line = [](char letter) { return std::string(600'000, letter); };
  for (const char letter : std::string("abcdefg")) Logger::Info(line(letter));
  Logger::Flush();
  EXPECT_THAT(hostLines, IsEmpty());
  EXPECT_EQ(LogFileUtility::GetLogFileCount(live), 3);

  const fs::path merged = folder.Path() / "out" / "merged.log";
  LogFileUtility::MergeLogFilesAsync(live, merged).get();
  // Compared inside EXPECT_TRUE so that a failure does not print 1.8 million characters. Merging
  // joins the files as they are, oldest first, marks included.
  EXPECT_TRUE(Read(merged) == bom + line('e') + "\n" + bom + line('f') + "\n" + bom + line('g') + "\n");
  EXPECT_EQ(LogFileUtility::GetTotalLogSize(live), static_cast<std::int64_t>(fs::file_size(merged)));
}

TEST_F(QLoggerTest, MergingNothingLeavesNoOutputAndAFailureReachesTheCaller) {
  const fs::path merged = folder.Path() / "merged.log";
  std::ofstream(merged) << "stale";
  LogFileUtility::MergeLogFilesAsync(live, merged).get();
  EXPECT_FALSE(fs::exists(merged));

  // Creating the appender is enough to leave a log file behind. There is then something to merge,
  // but the output path runs through that file and cannot be made.
  NewFile();
  EXPECT_ANY_THROW(LogFileUtility::MergeLogFilesAsync(live, live / "under a file").get());
  EXPECT_THAT(hostLines, ElementsAre("No log files found to merge.", StartsWith("Failed to merge log files: ")));
}

TEST_F(QLoggerTest, TheCallersFileIsNamedAsItsPathsStem) {
  // The standard library gives the expected stem for the odd cases: "c.d.cpp" becomes "c.d", and
  // ".hidden" stays as it is.
  for (const char* file : {"src/level_loader.cpp", "level_loader.cpp", "/a.b/c.d.cpp", "a.b/c", "src/.hidden", "src/..",
                           "src/.", "src/", "dir/name.", "..cpp", "/"}) {
    EXPECT_EQ(Logger::FormatCallerInfo({file, "Load", -7}), fs::path(file).stem().string() + "::Load:-7") << file;
  }
  EXPECT_EQ(Logger::FormatCallerInfo({"", "Load", 1}), "");
}

TEST_F(QLoggerTest, LinesFromSeveralThreadsAllLandInTheirOrder) {
  Install({NewFile()});
  constexpr int kThreads = 4, kLines = 2000;
  {
    // The threads are joined where this block ends, so all lines are logged before the flush.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t] {
        for (int i = 0; i < kLines; ++i) {
          Logger::Info(std::to_string(t) + " " + std::to_string(i));
          if (i % 500 == 0) std::this_thread::yield();
        }
      });
    }
  }
  Logger::Flush();
  std::istringstream lines(Read(live).substr(bom.size()));
  std::vector<int> next(kThreads, 0);
  int thread = 0, index = 0, count = 0;
  while (lines >> thread >> index) {
    // Lines of different threads may mix freely, but the indexes of one thread must count up
    // without a gap.
    ASSERT_EQ(index, next.at(static_cast<std::size_t>(thread))++) << "thread " << thread;
    ++count;
  }
  EXPECT_EQ(count, kThreads * kLines);

  // A lone line on an idle writer reaches the file without a flush.
  Logger::Info("alone");
  // Polls up to five seconds, since a flush here would hide a writer that sleeps on a single line.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!Read(live).ends_with("alone\n") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_THAT(Read(live), EndsWith("alone\n"));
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
  // Disposes of the configuration while it is still installed, so the threads go on logging and
  // flushing into a closed one. The hundred rounds counted before had already been flushed, which
  // gives the lower bound below.
  config->Dispose();
  EXPECT_GE(std::ranges::count(Read(live), '\n'), 100);
}

}  // namespace
}  // namespace qlogger
