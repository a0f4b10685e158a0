/*
 * Runs driver commands either in this process or in a child program reached over a socket. Send
 * writes a command as one line of JSON, hands it to the Exchange of the chosen form and throws on
 * an answer that is not ok. In the child's form a Spawn begins a life and an AwaitExit ends it, so
 * _pid and _socket belong to one life at a time, while the folder and the random numbers carry on
 * into the next.
 */
#include "support/killable_game.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/core/random.h"
#include "support/temp_folder.h"
#include "tools/drive/commands.h"
#include "tools/drive/driver.h"

namespace lark::test {
namespace {

class InProcessGame final : public KillableGame {
 public:
  explicit InProcessGame(std::uint64_t seed) : _driver({.seed = seed}) {}

  // The command is dropped unread, so false is exact: no part of it can have happened.
  bool KillAt(const Json&) override {
    if (_driver.IsRunning()) _driver.Kill();
    return false;
  }

 private:
  Json Exchange(const std::string& line) override { return tools::RunCommand(_driver, line); }

  tools::Driver _driver;
};

class ProcessGame final : public KillableGame {
 public:
  explicit ProcessGame(std::uint64_t seed) : _rng(seed) { Spawn(); }

  ~ProcessGame() override {
    // Ends the child's input, on which it is expected to finish with status 0. Without this the
    // wait below could last for ever, with the child still waiting for a command.
    shutdown(_socket, SHUT_WR);
    EXPECT_EQ(AwaitExit(), 0) << "the last gridlark-drive did not end well";
  }

  bool KillAt(const Json& command) override {
    // The wait keeps it at work for the signal to find.
    Write(command.dump() + "\n" + R"({"do": "wait", "seconds": 1})");
    // Squaring favours short waits: a share of 0.5 sleeps 5 * 0.25 = 1.25 ms, a share of 0.1 only
    // 0.05 ms.
    const float share = _rng.Value();
    std::this_thread::sleep_for(kLongestGrace * share * share);
    kill(_pid, SIGKILL);
    // Reaps the child before Spawn overwrites _pid and _socket. Answers left unread go with the
    // closed socket, so the next Exchange cannot mistake them for its own.
    const int status = AwaitExit();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it died by itself, with status " << status;
    Spawn();
    return true;
  }

 private:
  static constexpr std::chrono::milliseconds kLongestGrace{5};  // A few frames.

  // A socket rather than pipes, since only a socket can be written to without the risk of SIGPIPE.
  void Spawn() {
    std::vector<std::string> words{std::filesystem::read_symlink("/proc/self/exe").replace_filename("gridlark-drive"),
                                   "--data-dir", _folder.Path(), "--seed", std::to_string(_rng.Next() >> 32)};
    std::vector<char*> arguments;
    // These point into the strings of `words`, which must neither change nor go away before
    // posix_spawn returns.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int ends[2];
    // Close-on-exec keeps both ends out of the child, except as the copies that dup2 makes. If the
    // child held our end too, it would never see its input end.
    Require(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "Cannot make a socket");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    const int error = posix_spawn(&_pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the child's end closed, a read returns 0 once the child is gone, where it
    // would otherwise block.
    close(ends[1]);
    _socket = ends[0];
    Require(error == 0, "Cannot start {}", words[0]);
  }

  int AwaitExit() {
    int status = 0;
    waitpid(_pid, &status, 0);
    close(std::exchange(_socket, -1));
    return status;
  }

  void Write(std::string line) const {
    line += '\n';
    Require(send(_socket, line.data(), line.size(), MSG_NOSIGNAL) == std::ssize(line), "gridlark-drive is gone");
  }

  Json Exchange(const std::string& line) override {
    Write(line);
    std::string answer;
    // An answer may come in pieces, and the newline at its end completes it. This relies on each
    // command getting exactly one line back.
    while (!answer.ends_with('\n')) {
      char chunk[4096];
      const ssize_t size = read(_socket, chunk, sizeof chunk);
      Require(size > 0, "gridlark-drive died of {}", line);
      answer.append(chunk, size);
    }
    return Json::parse(answer);
  }

  Rng _rng;
  // Must exist before the constructor's Spawn passes its path on. It also outlasts the
  // destructor's body, so the last child has exited before the folder goes.
  TempFolder _folder;
  pid_t _pid = 0;
  int _socket = -1;
};

}  // namespace

std::unique_ptr<KillableGame> KillableGame::InProcess(std::uint64_t seed) {
  return std::make_unique<InProcessGame>(seed);
}

std::unique_ptr<KillableGame> KillableGame::AsProcess(std::uint64_t seed) {
  return std::make_unique<ProcessGame>(seed);
}

Json KillableGame::Send(const Json& command) {
  Json answer = Exchange(command.dump());
  Require(answer.at("ok").get<bool>(), "{} answered {}", command.dump(), answer.dump());
  return answer;
}

}  // namespace lark::test
