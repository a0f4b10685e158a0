#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "tools/drive/commands.h"
#include "tools/drive/driver.h"

namespace {

using namespace lark;

Vec2 ParseSize(const std::string& text) {
  int width = 0;
  int height = 0;
  char rest = 0;
  const bool parsed = std::sscanf(text.c_str(), "%4dx%4d%c", &width, &height, &rest) == 2;
  Require(parsed && width > 0 && height > 0, "--size is WIDTHxHEIGHT, such as 540x1170");
  return {width, height};
}

bool RunScript(tools::Driver& driver) {
  bool allOk = true;
  for (std::string line; std::getline(std::cin, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const Json answer = tools::RunCommand(driver, line);
    allOk &= answer.at("ok").get<bool>();
    std::cout << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
  }
  if (driver.IsRunning()) driver.Quit();
  return allOk;
}

}  // namespace

int main(int argc, char** argv) {
  tools::DriverOptions options;
  std::string size = "540x1170";
  CLI::App flags("Plays Gridlark with no window: one JSON command a line in, one JSON answer a line out.");
  flags.add_option("--data-dir", options.dataDir, "Keep the game's files here (default: a temporary folder)");
  flags.add_option("--seed", options.seed, "The same seed and script give the same run");
  flags.add_option("--size", size, "The window's size in pixels")->capture_default_str();
  CLI11_PARSE(flags, argc, argv);

  try {
    options.size = ParseSize(size);
    tools::Driver driver(options);
    return RunScript(driver) ? 0 : 1;
  } catch (const std::exception& error) {
    fmt::print(stderr, "gridlark-drive: {}\n", error.what());
    return 2;
  }
}
