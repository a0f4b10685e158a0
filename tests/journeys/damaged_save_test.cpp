// A well-played save meets a bad disk. Whatever has happened to it, the log says so, the player can go on winning and
// buying, and what was sound is kept. GRIDLARK_LONG=1 damages each record and each file alone, in every way; otherwise
// the records are damaged all at once, and each file in one way.
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <csignal>

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "framework/inventory/inventory_helper.h"
#include "gameplay/rules/game_manager.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/files.h"
#include "qlogger/logger.h"
#include "services/purchases/iap_helper.h"
#include "support/temp_folder.h"
#include "tools/drive/driver.h"

namespace lark {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr int kFirstLevel = 20;  // Every feature is open.
constexpr int kLevelsPlayed = 2;
// The index that SetUp leaves in the save: 20 + 2 = 22, the level to be played next.
constexpr int kSavedLevel = kFirstLevel + kLevelsPlayed;

// CutShort keeps a beginning of the bytes, Garbage makes them unparsable, and OtherJson is valid
// JSON of an unexpected kind, which a check for parse errors alone would let through.
enum class Harm { CutShort, Garbage, OtherJson };

// The game on a save, with a log of its warnings and errors.
class Player : public tools::Driver {
 public:
  explicit Player(const fs::path& save) : Driver({.dataDir = save}) {
    // 44 equal entries, twice the saved level. A run on a sound save ends at level 23, so it stays
    // well inside the list.
    const Json levels(std::vector<Json>(2 * kSavedLevel, {{"n", 2}, {"c", 10}, {"m", 20}}));
    SetContent("MainLevels99/level_data.json", Json{{"b", levels}, {"l", levels}}.dump());
    // Four long frames to a second keep the many runs of these tests cheap.
    frameSeconds = 0.25f;
  }

  // Ends at the menu or straight in a level, whichever the save leads to.
  void Start() {
    Launch();
    PressOnUntil([&] { return CanTap("Menu/Play") || State().level; });
  }
  // Gets into a level by pressing on, then reports the win to the game manager without solving the
  // board. The next level may open with no menu between, so the wait ends either when no level is
  // open or when its index has changed. The saved index must then be up by exactly one.
  void WinALevel() {
    const int level = Level();
    PressOnUntil([&] { return State().level.has_value(); });
    gameplay::GameManager::Get().LevelSuccess(false, false);
    PressOnUntil([&] { return !State().level || State().level->index != level; });
    EXPECT_EQ(Level(), level + 1);
  }
  void BuyCoins() {
    const int coins = Coins();
    Service("billing", {{"outcome", "buy"}});
    services::IAPHelper::StartPurchase(services::IAPItemType::coin_1, "test");
    Wait(2);
    EXPECT_GT(Coins(), coins);
  }

  // Reads through the game's own preferences, with 1 as the answer when there is no stored index.
  int Level() { return platform::Prefs().GetInt("MainLevelIndex", 1); }
  int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }

  std::vector<std::string> log;

 private:
  // Takes whatever leads on.
  void PressOnUntil(const std::function<bool()>& done) {
    constexpr int kMaxPresses = 20;
    // The comma settles the game before each check, so done() judges a state at rest, and the
    // first check comes before any press.
    for (int press = 0; Settle(), !done(); ++press) {
      const std::vector<std::string> buttons = State().buttons;
      Require(press < kMaxPresses, "There is no way on from {}", State().ToJson().dump());
      // Lost lives and energy come back with time.
      if (press == kMaxPresses / 2) Service("clock", {{"advance_seconds", 3600}});
      // The order is a priority: a popup's button is taken before Play, which may lie beneath it.
      // One tap a round, because the list of buttons is out of date after it.
      for (const char* word : {"/Accept", "/Claim", "/Continue", "/Close", "/Play"}) {
        const auto found = std::ranges::find_if(buttons, [&](const std::string& name) { return name.ends_with(word); });
        if (found == buttons.end()) continue;
        Tap(*found);
        break;
      }
    }
  }

  // Declared after log, so it is destroyed first and cannot write to a vector that is already
  // gone.
  qlogger::LogTap _tap{[this](const qlogger::LogEntry& entry) {
    if (entry.level >= qlogger::LogLevel::Warning) log.push_back(entry.message);
  }};
};

// While it lives no file of this process can grow by a byte.
class FullDisk {
 public:
  // The member initializer of _handler has already set SIGXFSZ to be ignored. Otherwise the first
  // write past the limit would end the process; now it fails with an error that the game has to
  // handle. Only the soft limit drops to 0: with the hard limit kept, the destructor may raise it
  // again without privileges.
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &_limit);
    const rlimit none{0, _limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    // The limit goes back first, while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &_limit);
    std::signal(SIGXFSZ, _handler);
  }

 private:
  rlimit _limit{};
  sighandler_t _handler = std::signal(SIGXFSZ, SIG_IGN);
};

// Takes away the right to write. That binds root too, in this thread and those it starts, once it has laid down the
// capability to override permissions.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path folder) : _folder(std::move(folder)) { AllowWriting(false); }
  ~ReadOnlyFolder() { AllowWriting(true); }

 private:
  void AllowWriting(bool allow) const {
    for (const fs::path& path : fs::recursive_directory_iterator(_folder)) {
      fs::permissions(path, fs::perms::owner_write, allow ? fs::perm_options::add : fs::perm_options::remove);
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct sets[2]{};
    syscall(SYS_capget, &header, sets);
    // The capability leaves the effective set but stays in the permitted one, and copying the
    // permitted set back is what lets the destructor restore it.
    sets[0].effective = allow ? sets[0].permitted : sets[0].effective & ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &header, sets);
  }

  fs::path _folder;
};

// Each test first plays a sound save into original and remembers its records, its coins and its
// usual warnings. The tests then harm a copy of that folder, play on it through PlayOn and look at
// what is new in the log.
class DamagedSave : public testing::Test {
 protected:
  void SetUp() override {
    Player player(original.Path());
    player.SetPref("MainLevelIndex", kFirstLevel);
    player.Start();
    player.BuyCoins();
    for (int level = 0; level < kLevelsPlayed; ++level) player.WinALevel();
    player.Wait(5);
    coins = player.Coins();
    player.Quit();
    // Taken after Quit, so they include what the game stores on its way out.
    prefs = player.Prefs();
    // Warnings that a sound run gives too. PlayOn subtracts them by their whole text, so a message
    // with a changing number in it would count as news.
    usualLog = {player.log.begin(), player.log.end()};
    ASSERT_THAT(player.TakeErrors(), testing::IsEmpty());
  }

  // Answers the same folder each time, emptied and filled again, so a Player on the previous copy
  // must be gone before the next call.
  const fs::path& FreshCopy() {
    platform::EmptyFolder(_copy.Path());
    fs::copy(original.Path(), _copy.Path(), fs::copy_options::recursive);
    return _copy.Path();
  }

  std::string Harmed(std::string bytes, Harm harm) {
    if (harm == Harm::OtherJson) return rng.Chance(0.5f) ? "7" : "\"text\"";
    // Text of fewer than two bytes becomes empty; a longer one keeps at least its first byte.
    if (harm == Harm::CutShort)
      return bytes.substr(0, bytes.size() < 2 ? 0 : rng.Range(1, static_cast<int>(bytes.size())));
    for (char& byte : bytes) byte = static_cast<char>(rng.Next());
    // No JSON value or number starts with a question mark, so the result cannot be valid by
    // chance. It also turns an empty text into "?", which is still harm.
    return "?" + bytes;
  }

  // Answers what the log says that it does not say of a sound save.
  std::vector<std::string> PlayOn(Player& player, bool keepsProgress = true) {
    // The save must open at level 22 with its old coins, unless the caller harmed one of those
    // two. Either way the player must then be able to win a level, buy coins and quit.
    player.Start();
    if (keepsProgress) {
      EXPECT_EQ(player.Level(), kSavedLevel);
      EXPECT_EQ(player.Coins(), coins);
    }
    player.WinALevel();
    player.BuyCoins();
    player.Quit();
    std::vector<std::string> news = std::exchange(player.log, {});
    std::erase_if(news, [&](const std::string& line) { return usualLog.contains(line); });
    EXPECT_THAT(news, Not(Contains(HasSubstr("Uncaught"))));
    return news;
  }

  const bool isLong = std::getenv("GRIDLARK_LONG") != nullptr;
  // The fixed seed gives the same harm on each run, so that a failure can be repeated.
  Rng rng{1};
  test::TempFolder original;
  Json prefs;
  int coins = 0;
  std::set<std::string> usualLog;

 private:
  test::TempFolder _copy;
};

TEST_F(DamagedSave, ARecordIsCutShortOrGarbage) {
  const auto isJson = [](const Json& value) {
    return value.is_string() && value.get<std::string>().find_first_of("[{") == 0;
  };
  // The first list holds the text records, to be harmed together. A long run adds a list of one
  // for each record, numbers included.
  std::vector<std::vector<std::string>> victimLists(1);
  for (const auto& [key, value] : prefs.items()) {
    if (value.is_string()) victimLists.front().push_back(key);
    if (isLong) victimLists.push_back({key});
  }
  for (const std::vector<std::string>& victims : victimLists) {
    const Json& first = prefs.at(victims.front());
    for (const Harm harm : {Harm::CutShort, Harm::Garbage, Harm::OtherJson}) {
      // A record that is no text has nothing to cut, so it gets Garbage alone: Harmed("") answers
      // "?", and a number is replaced by a text.
      if (harm != Harm::Garbage && !first.is_string()) continue;
      SCOPED_TRACE(fmt::format("{} {}", EnumName(harm), victims));
      Player player(FreshCopy());
      for (const std::string& key : victims) {
        player.SetPref(key, Harmed(prefs[key].is_string() ? prefs[key].get<std::string>() : "", harm));
      }
      // The coin record is recognised by its value, not by its key. When it or the level is the
      // victim, the old progress cannot be asked for, but the log must mention the loss.
      const bool isProgress = victims.front() == "MainLevelIndex" || first == coins;
      std::vector<std::string> news;
      EXPECT_NO_THROW(news = PlayOn(player, !isProgress));
      if (isLong) fmt::print("{} {}: {}\n", EnumName(harm), victims, news);
      // Other texts may be anything, or are never read.
      if (victims.size() > 1 || isProgress || (isJson(first) && victims.front() != "conversion_data_af")) {
        EXPECT_FALSE(news.empty());
      }
    }
  }
}

TEST_F(DamagedSave, AFileIsCutShortOrGarbage) {
  // A sorted set, so that the random harms fall on the same files whatever order the directory
  // lists them in.
  std::set<fs::path> files;
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(original.Path())) {
    const bool isTheGames = file.is_regular_file() && file.path().filename() != "driver_clock.json";
    // Empty files have nothing to harm. The paths are kept relative because they are applied to
    // the copy.
    if (isTheGames && file.file_size() > 0) files.insert(file.path().lexically_relative(original.Path()));
  }
  for (const fs::path& file : files) {
    std::vector harms = {Harm::CutShort, Harm::Garbage, Harm::OtherJson};
    // A short run keeps just the first harm after the shuffle, so the kind varies from file to
    // file.
    rng.Shuffle(harms);
    if (!isLong) harms.resize(1);
    for (const Harm harm : harms) {
      SCOPED_TRACE(fmt::format("{} {}", EnumName(harm), file.string()));
      const fs::path& save = FreshCopy();
      // The file is harmed before the Player exists, so the game meets it on its first read.
      platform::ReplaceFile(save / file, Harmed(ReadFile(save / file).value(), harm));
      Player player(save);
      std::vector<std::string> news;
      EXPECT_NO_THROW(news = PlayOn(player));
      if (isLong) fmt::print("{} {}: {}\n", EnumName(harm), file.string(), news);
      // Nothing reads the log, nor the spare copy of a sound store.
      if (file.extension() != ".log" && file.filename() != "preferences.good.db") EXPECT_FALSE(news.empty());
    }
  }
}

TEST_F(DamagedSave, TheDiskIsFullOrReadOnly) {
  for (const bool wasKilled : {false, true}) {
    for (const bool isFull : {false, true}) {
      SCOPED_TRACE(fmt::format("after a {}, {}", wasKilled ? "kill" : "quit", isFull ? "full" : "read-only"));
      const fs::path& save = FreshCopy();
      // This temporary Player goes at the end of the statement without a Quit, which leaves the
      // folder as a kill would.
      if (wasKilled) Player(save).Start();
      std::vector<std::string> news;
      {
        // Optionals let one of the two guards be chosen at run time and still last to the end of
        // the block. The Player is declared after them, so it is destroyed while the disk is still
        // bad.
        std::optional<FullDisk> full;
        std::optional<ReadOnlyFolder> readOnly;
        isFull ? void(full.emplace()) : void(readOnly.emplace(save));
        Player player(save);
        news = PlayOn(player);
      }
      EXPECT_THAT(news, Contains(HasSubstr("Failed to store the preferences")));
      // The guard is lifted. The level won and the coins bought on the bad disk were never stored,
      // so PlayOn must find level 22 and the old coins again, with nothing new in the log.
      Player player(save);
      EXPECT_THAT(PlayOn(player), testing::IsEmpty());
    }
  }
}

}  // namespace
}  // namespace lark
