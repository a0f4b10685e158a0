/*
 * Drives the preferences through writes, relaunches, kills and damaged files, and checks what is
 * left. A test writes through Prefs(), steps a frame so that the change reaches the store, ends
 * the run with Relaunch, Quit or Kill, and reads back either through Prefs() or straight from the
 * store object. Kill shows what was already on disk, since unfinished work is lost with it, while
 * Quit still gets to save. The store file and its good copy are broken on purpose between runs.
 */
#include "platform/desktop/desktop_preferences.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <fstream>

#include "engine/core/assets.h"
#include "support/platform_test.h"

namespace lark::platform {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class PreferencesTest : public test::PlatformTest {
 protected:
  static void Overwrite(const fs::path& path, const std::string& bytes) { std::ofstream(path) << bytes; }

  // Used while no game runs too: after a Quit or Kill the tests inspect it, plant values in it and
  // take its file paths.
  DesktopPreferences& store = StandIn<DesktopPreferences>();
};

TEST_F(PreferencesTest, KeepsTypedValuesUnderCaseSensitiveKeys) {
  // The explicit length of 30 carries the string past its zero byte; built from the pointer alone
  // it would end after 27 characters. The last byte, 0xff, is not valid UTF-8.
  const std::string awkward("'; DROP TABLE preferences; \0 \xff", 30);
  Prefs().SetInt("key", -7);
  Prefs().SetFloat("Key", 2.0f);
  Prefs().SetString("KEY", "12");
  Prefs().SetString(awkward, awkward);
  Prefs().SetInt("gone", 1);
  // Stores "gone" first, so that the deletion has to remove a written key and not merely a pending
  // change.
  Step();
  Prefs().DeleteKey("gone");
  Relaunch();

  EXPECT_EQ(Prefs().GetInt("key"), -7);
  EXPECT_EQ(Prefs().GetFloat("Key"), 2.0f);
  EXPECT_EQ(Prefs().GetString("KEY"), "12");
  // The key holds the string "12", which is not parsed as a number: a getter of another type
  // returns its default.
  EXPECT_EQ(Prefs().GetInt("KEY", 5), 5);
  EXPECT_EQ(Prefs().GetString(awkward), awkward);
  EXPECT_FALSE(Prefs().HasKey("gone"));
}

TEST_F(PreferencesTest, AKillDropsTheWholeUnfinishedFrameEvenAfterASave) {
  Prefs().SetInt("coins", 100);
  Step();
  // Opens a frame and leaves it open, so that the kill falls in its middle. Save does not commit
  // on its own there, and coins stays at 100.
  desktop.BeginFrame();
  Prefs().SetInt("coins", 0);
  Prefs().Save();
  Prefs().SetInt("boosters", 1);
  Kill();
  EXPECT_EQ(store.ToJson(), Json({{"coins", 100}}));

  store.SetJson("speed", 1.5);
  Launch();
  EXPECT_EQ(Prefs().GetFloat("speed"), 1.5f);
}

TEST_F(PreferencesTest, AFullDiskIsLoggedOnceAndRetriedAndSaysWhyUntilASaveLands) {
  store.diskFull = true;
  Prefs().SetInt("coins", 100);
  StepSeconds(3);
  // Three seconds of failing retries give one error, while the value stays readable from memory.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("disk is full")));
  EXPECT_EQ(Prefs().GetInt("coins"), 100);
  EXPECT_THAT(Prefs().SaveTrouble(), HasSubstr("disk is full"));
  Quit();
  EXPECT_THAT(store.unsavedAtQuit, HasSubstr("disk is full"));
  TakeErrors();

  Launch();
  Prefs().SetInt("coins", 100);
  StepSeconds(1);
  EXPECT_THAT(Prefs().SaveTrouble(), HasSubstr("disk is full"));
  TakeErrors();
  store.diskFull = false;
  StepSeconds(1);
  EXPECT_EQ(Prefs().SaveTrouble(), "");
  // A kill saves nothing more, so the coins found afterwards were written by the retry, with no
  // new change to prompt it.
  Kill();
  EXPECT_EQ(store.GetInt("coins"), 100);
}

// A newer version may have widened the table; this one still writes what it knows of it.
TEST_F(PreferencesTest, AStoreWithMoreColumnsTakesWrites) {
  Prefs().SetInt("level", 40);
  Quit();
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(store.storePath.c_str(), &database), SQLITE_OK);
  // In SQLite an INSERT that names no columns fails once the table has more columns than the
  // statement has values.
  EXPECT_EQ(sqlite3_exec(database, "ALTER TABLE preferences ADD COLUMN stamp", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(database);
  Launch();
  Prefs().SetInt("level", 41);
  Relaunch();
  EXPECT_EQ(Prefs().GetInt("level"), 41);
  EXPECT_EQ(Prefs().SaveTrouble(), "");
}

TEST_F(PreferencesTest, ADamagedStoreIsSetAsideAndTheGoodCopyUsed) {
  Prefs().SetInt("level", 40);
  Quit();
  const std::string sound = ReadFile(store.storePath).value();
  // The empty file is the subtle case, since SQLite takes it for a valid empty database. The last
  // one keeps its first 4096 bytes, so its header still looks right.
  const std::string damages[] = {"no database at all", "", sound.substr(0, sound.size() - 4096),
                                 sound.substr(0, 4096) + std::string(4096, 'x')};
  int number = 0;
  for (const std::string& damaged : damages) {
    Overwrite(store.storePath, damaged);
    Launch();
    Step();
    EXPECT_EQ(Prefs().GetInt("level"), 40) << number;
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("last good copy")));
    // The number goes up with each round, from .damaged1 to .damaged4, so earlier damaged files
    // are not overwritten by later ones.
    EXPECT_TRUE(ReadFile(fmt::format("{}.damaged{}", store.storePath.string(), ++number)) == damaged);
    Quit();
  }

  Overwrite(store.storePath, "damaged");
  Overwrite(store.goodCopyPath, "damaged too");
  Launch();
  Step();
  EXPECT_FALSE(Prefs().HasKey("level"));
  EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(PreferencesTest, AMissingStoreComesBackFromTheGoodCopyWhichItDoesNotOverwrite) {
  Prefs().SetInt("level", 40);
  Quit();
  // The second round finds the value only if restoring and quitting in the first one left a usable
  // good copy.
  for (int launch = 0; launch < 2; ++launch) {
    fs::remove(store.storePath);
    Launch();
    Step();
    EXPECT_EQ(Prefs().GetInt("level"), 40) << launch;
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("last good copy")));
    Quit();
  }
  Launch();
  EXPECT_EQ(Prefs().GetInt("level"), 40);

  Quit();
  fs::remove(store.storePath);
  Overwrite(store.goodCopyPath, "damaged too");
  Launch();
  Step();
  EXPECT_FALSE(Prefs().HasKey("level"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("last good copy"), HasSubstr("starts afresh")));
}

// Something stands in the store's place that is neither a store nor damage: the good copy plays on in memory, unsaved,
// until it moves. With no good copy to read the launch fails, and says why.
TEST_F(PreferencesTest, AStoreOutOfReachPlaysOnFromTheGoodCopyAndIsNotTakenForDamaged) {
  // A symlink to itself exists but cannot be opened, as following it never ends.
  const std::function<void()> obstacles[] = {
      [&] { fs::create_directory(store.storePath); },
      [&] { fs::create_symlink(store.storePath, store.storePath); },
  };
  for (const auto& putInPlace : obstacles) {
    Prefs().SetInt("level", 40);
    Quit();
    fs::remove(store.storePath);
    putInPlace();
    Launch();
    EXPECT_EQ(Prefs().GetInt("level"), 40);
    Prefs().SetInt("coins", 7);
    StepSeconds(2);
    EXPECT_THAT(Prefs().SaveTrouble(), Not(IsEmpty()));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot open"), HasSubstr("Failed to store")));

    fs::remove(store.storePath);
    StepSeconds(2);
    EXPECT_EQ(Prefs().SaveTrouble(), "");
    // Killed, not quit, to show that the retry had already written both the new coins and the
    // level taken from the good copy.
    Kill();
    EXPECT_EQ(store.ToJson(), Json({{"coins", 7}, {"level", 40}}));
    EXPECT_FALSE(fs::exists(store.storePath.string() + ".damaged1"));
    Launch();
  }

  Quit();
  fs::remove(store.storePath);
  fs::remove(store.goodCopyPath);
  fs::create_directory(store.storePath);
  EXPECT_THAT([this] { Launch(); }, ThrowsMessage<Error>(HasSubstr("Cannot open")));
  fs::remove(store.storePath);
  EXPECT_NO_THROW(Launch());
}

TEST_F(PreferencesTest, NothingOutlivesAResetNotEvenInTheGoodCopy) {
  Prefs().SetString("user", "secret-identifier");
  Relaunch();
  Prefs().DeleteAll();
  // Writes after the seal are dropped, so the store stays empty although a step and a quit follow.
  Prefs().Seal();
  Prefs().SetInt("written while closing", 1);
  Step();
  Quit();
  EXPECT_THAT(store.ToJson(), IsEmpty());
  // Searches the raw bytes, because SQLite may leave deleted text in unused parts of a file where
  // no query finds it.
  EXPECT_THAT(ReadFile(store.goodCopyPath).value(), Not(HasSubstr("secret-identifier")));
}

// In a process of its own, since the limit binds the whole process.
using PreferencesDeathTest = PreferencesTest;
TEST_F(PreferencesDeathTest, AWriteBeyondTheFileSizeLimitFailsLikeOneToAFullDisk) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto writeBeyondTheLimit = [&] {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers only the soft limit; with the hard one kept, the process may raise it again below.
    const rlimit none{0, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
    // A write over the limit raises SIGXFSZ, which by default ends the process, so the exit code
    // of 0 also shows that the signal does not kill the game.
    Prefs().SetString("level", std::string(100000, 'x'));
    Step();
    setrlimit(RLIMIT_FSIZE, &limit);  // for what goes to stderr, which is a file here
    fmt::print(stderr, "unsaved: {}", Prefs().SaveTrouble());
    std::_Exit(0);
  };
  EXPECT_EXIT(writeBeyondTheLimit(), ExitedWithCode(0), ContainsRegex("unsaved: ."));
}

}  // namespace
}  // namespace lark::platform
