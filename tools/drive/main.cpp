#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <csignal>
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

// SIGTERM and SIGINT end the script as its end would: the command at work finishes, and the game quits in order, so
// that the driver keeps its clock for the next one on the folder. Only the main thread hears them, and only while it
// waits for a line; the handler also swaps the input for an empty one, which ends a read that has not yet begun.
volatile std::sig_atomic_t ending = 0;

void EndScript(int) {
  ending = 1;
  const int empty = open("/dev/null", O_RDONLY);
  if (empty < 0) return;
  dup2(empty, STDIN_FILENO);
  close(empty);
}

sigset_t EndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

// Before any thread starts, so that every thread inherits the block.
void HoldEndingSignals() {
  const sigset_t signals = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  struct sigaction action{};
  action.sa_handler = EndScript;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart, so that a read under way gives up
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool ReadLine(std::string& line) {
  const sigset_t signals = EndingSignals();
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  const bool read = ending == 0 && std::getline(std::cin, line);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return read && ending == 0;
}

bool RunScript(tools::Driver& driver) {
  bool allOk = true;
  for (std::string line; ReadLine(line);) {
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
  HoldEndingSignals();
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
