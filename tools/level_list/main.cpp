// gridlark-level-list: updates a level order from the designers' level list or from the level files.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "engine/core/error.h"
#include "qlogger/logger.h"
#include "tools/level_list/level_data_processor.h"

// Exits with 0 after an update and with 1 when the update answers false or throws. Bad arguments
// end the program earlier, with the parser's own code.
int main(int argc, char** argv) {
  using lark::tools::LevelDataProcessor;

  CLI::App program("Updates a level order (level_data.json) in place.", "gridlark-level-list");
  program.require_subcommand(1);
  // Both subcommands write to these two paths. That works because exactly one subcommand is
  // required, so only one of them fills them in.
  std::filesystem::path order;
  std::filesystem::path source;

  CLI::App* fromList = program.add_subcommand("from-list", "Take level types, coins and element levels from a list");
  fromList->add_option("order", order, "The level order")->required()->check(CLI::ExistingFile);
  fromList->add_option("list", source, "The designers' level list")->required()->check(CLI::ExistingFile);

  CLI::App* fromLevels = program.add_subcommand("from-levels", "Take move budgets and times from the level files");
  fromLevels->add_option("order", order, "The level order")->required()->check(CLI::ExistingFile);
  fromLevels->add_option("folder", source, "The folder of level files")->required()->check(CLI::ExistingDirectory);
  // This macro returns from main by itself, on bad arguments and also after printing the help.
  CLI11_PARSE(program, argc, argv);

  // Set up before the update, whose messages reach the console through it. Everything above Info
  // goes to stderr.
  const qlogger::LogTap print([](const qlogger::LogEntry& entry) {
    fmt::print(entry.level > qlogger::LogLevel::Info ? stderr : stdout, "{}\n", entry.message);
  });
  try {
    // True when this subcommand was given; otherwise it can only be from-list.
    if (*fromLevels) return LevelDataProcessor::UpdateFromTxtJson(order, source) ? 0 : 1;
    LevelDataProcessor::UpdateFromLevelsInfo(order, source);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "gridlark-level-list: {}\n", error.what());
    return 1;
  }
}
