// The game as a player starts it: its own process, with a window on SDL's display that needs none.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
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

struct GameOptions {
  std::string video = "offscreen";  // SDL's driver: this one has a display, and an unknown one none
  // Root, which it runs as here, then meets the permissions of files as any user does.
  bool bound = false;
};

class Game {
 public:
  Game(const fs::path& folder, std::vector<std::string> words, const GameOptions& options = {})
      : _stderr(folder / "stderr.txt") {
    words.insert(words.begin(), fs::read_symlink("/proc/self/exe").replace_filename("gridlark"));
    // Its home is the folder too, so that nothing it makes can land elsewhere.
    // The graphics driver leaves its memory to the exit, and once it is unloaded a leak checker cannot tell that memory
    // from the game's; the game's own code is checked for leaks inside the tests' process.
    std::vector<std::string> settings{"SDL_VIDEODRIVER=" + options.video, "SDL_AUDIODRIVER=dummy",
                                      "HOME=" + folder.string(), "ASAN_OPTIONS=detect_leaks=0"};
    for (char** setting = environ; *setting; ++setting) {
      const std::string_view name = std::string_view(*setting).substr(0, std::string_view(*setting).find('='));
      const bool isOurs = name == "HOME" || name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "ASAN_OPTIONS";
      if (!isOurs && !name.starts_with("SDL_") && !name.starts_with("XDG_")) settings.emplace_back(*setting);
    }
    const std::vector<char*> arguments = Pointers(words), environment = Pointers(settings);
    _pid = fork();
    Require(_pid >= 0, "Cannot start {}", words[0]);
    if (_pid > 0) return;
    // Only calls that are safe between a fork and an exec.
    if (options.bound) prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
    dup2(open(_stderr.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), STDERR_FILENO);
    if (chdir(folder.c_str()) == 0) execve(arguments[0], arguments.data(), environment.data());
    _exit(127);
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

// A quit that leaves progress behind, as on a read-only save, says so as the window closes.
TEST(GameProcessTest, AQuitWithProgressUnsavedSaysSo) {
  const test::TempFolder folder;
  const std::vector<std::string> words{"--data-dir", folder.Path(), "--mute"};
  const fs::path preferences = folder.Path() / "gridlark-preferences";
  {
    Game game(folder.Path(), words);
    ASSERT_TRUE(AwaitFile(preferences / "preferences.db")) << game.Errors();
    std::this_thread::sleep_for(1s);
    game.Signal(SIGHUP);
    ASSERT_EQ(game.AwaitExit(), 0) << game.Errors();
  }
  for (const fs::path& path : {preferences / "preferences.db", preferences / "preferences.good.db", preferences}) {
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
  }
  Game game(folder.Path(), words, {.bound = true});
  std::this_thread::sleep_for(3s);
  game.Signal(SIGHUP);
  EXPECT_EQ(game.AwaitExit(), 1);
  EXPECT_THAT(game.Errors(), HasSubstr("Your latest progress could not be saved"));
  fs::permissions(preferences, fs::perms::owner_write, fs::perm_options::add);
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
    Game game(folder.Path(), words, {.video = video});
    EXPECT_EQ(game.AwaitExit(10s), 1) << words[0];
    EXPECT_THAT(game.Errors(), AllOf(StartsWith("gridlark: "), HasSubstr(error), EndsWith("\n"))) << words[0];
    EXPECT_EQ(std::ranges::count(game.Errors(), '\n'), 1) << game.Errors();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1) << "only its stderr: " << words[0];
  }
}

}  // namespace
}  // namespace lark::app
