// The game as a player starts it: its own process, with a window on SDL's display that needs none.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "support/temp_folder.h"

namespace lark::app {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using namespace std::chrono_literals;

class Game {
 public:
  // `video` is SDL's driver: "offscreen" has a display, and an unknown one none.
  Game(const fs::path& folder, std::vector<std::string> words, const std::string& video = "offscreen")
      : _stderr(folder / "stderr.txt") {
    words.insert(words.begin(), fs::read_symlink("/proc/self/exe").replace_filename("gridlark"));
    // Its home is the folder too, so that nothing it makes can land elsewhere.
    std::vector<std::string> settings{"SDL_VIDEODRIVER=" + video, "SDL_AUDIODRIVER=dummy", "HOME=" + folder.string()};
    for (char** setting = environ; *setting; ++setting) {
      const std::string_view name = std::string_view(*setting).substr(0, std::string_view(*setting).find('='));
      const bool isOurs = name == "HOME" || name == "DISPLAY" || name == "WAYLAND_DISPLAY";
      if (!isOurs && !name.starts_with("SDL_") && !name.starts_with("XDG_")) settings.emplace_back(*setting);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _stderr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error =
        posix_spawn(&_pid, words[0].c_str(), &actions, nullptr, Pointers(words).data(), Pointers(settings).data());
    posix_spawn_file_actions_destroy(&actions);
    Require(error == 0, "Cannot start {}", words[0]);
  }
  ~Game() {
    if (_pid > 0) kill(_pid, SIGKILL), AwaitExit();
  }

  void Signal(int number) const { kill(_pid, number); }
  // The exit status, or -1 if it has not ended within the time; then it is killed.
  int AwaitExit(std::chrono::seconds within = 60s) {
    int status = 0;
    for (auto end = std::chrono::steady_clock::now() + within; waitpid(_pid, &status, WNOHANG) == 0;) {
      if (std::chrono::steady_clock::now() > end) kill(_pid, SIGKILL);
      std::this_thread::sleep_for(20ms);
    }
    _pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() const { return ReadFile(_stderr).value_or(""); }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  fs::path _stderr;
  pid_t _pid = 0;
};

bool AwaitFile(const fs::path& file) {
  for (int tries = 0; tries < 3000 && !fs::exists(file); ++tries) std::this_thread::sleep_for(20ms);
  return fs::exists(file);
}

TEST(GameProcessTest, ClosingItsTerminalSavesAndQuits) {
  const test::TempFolder folder;
  Game game(folder.Path(), {"--data-dir", folder.Path(), "--mute"});
  const fs::path preferences = folder.Path() / "gridlark-preferences";
  ASSERT_TRUE(AwaitFile(preferences / "preferences.db")) << game.Errors();
  std::this_thread::sleep_for(1s);
  game.Signal(SIGHUP);
  EXPECT_EQ(game.AwaitExit(), 0) << game.Errors();
  EXPECT_TRUE(fs::exists(preferences / "preferences.good.db")) << "it quits in order, which makes a good copy";
}

// A start that cannot go on says so in one line, and leaves nothing behind.
TEST(GameProcessTest, AStartThatMustFailSaysWhyAndMakesNothing) {
  const struct {
    std::vector<std::string> words;
    std::string video, error;
  } cases[] = {
      {{"--data-dir=", "--mute"}, "offscreen", "--data-dir: expected a value"},
      {{"--data-dir", "", "--mute"}, "offscreen", "expected a folder"},
      {{"--data-dir", "saves", "--mute"}, "none-at-all", "No display"},
  };
  for (const auto& [words, video, error] : cases) {
    const test::TempFolder folder;
    Game game(folder.Path(), words, video);
    EXPECT_EQ(game.AwaitExit(10s), 1) << words[0];
    EXPECT_THAT(game.Errors(), AllOf(StartsWith("gridlark: "), HasSubstr(error), EndsWith("\n"))) << words[0];
    EXPECT_EQ(std::ranges::count(game.Errors(), '\n'), 1) << game.Errors();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1) << "only its stderr: " << words[0];
  }
}

}  // namespace
}  // namespace lark::app
