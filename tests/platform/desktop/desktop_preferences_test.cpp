#include "platform/desktop/desktop_preferences.h"

#include <gmock/gmock.h>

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

  DesktopPreferences& store = StandIn<DesktopPreferences>();
};

TEST_F(PreferencesTest, KeepsTypedValuesUnderCaseSensitiveKeys) {
  const std::string awkward("'; DROP TABLE preferences; \0 \xff", 30);
  Prefs().SetInt("key", -7);
  Prefs().SetFloat("Key", 2.0f);
  Prefs().SetString("KEY", "12");
  Prefs().SetString(awkward, awkward);
  Prefs().SetInt("gone", 1);
  Step();
  Prefs().DeleteKey("gone");
  Relaunch();

  EXPECT_EQ(Prefs().GetInt("key"), -7);
  EXPECT_EQ(Prefs().GetFloat("Key"), 2.0f);
  EXPECT_EQ(Prefs().GetString("KEY"), "12");
  EXPECT_EQ(Prefs().GetInt("KEY", 5), 5);
  EXPECT_EQ(Prefs().GetString(awkward), awkward);
  EXPECT_FALSE(Prefs().HasKey("gone"));
}

TEST_F(PreferencesTest, AKillDropsTheWholeUnfinishedFrameEvenAfterASave) {
  Prefs().SetInt("coins", 100);
  Step();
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

TEST_F(PreferencesTest, AFullDiskIsLoggedOnceAndRetried) {
  store.diskFull = true;
  Prefs().SetInt("coins", 100);
  StepSeconds(3);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("disk is full")));
  EXPECT_EQ(Prefs().GetInt("coins"), 100);

  store.diskFull = false;
  StepSeconds(1);
  Kill();
  EXPECT_EQ(store.GetInt("coins"), 100);
}

TEST_F(PreferencesTest, ADamagedStoreIsSetAsideAndTheGoodCopyUsed) {
  Prefs().SetInt("level", 40);
  Quit();
  const std::string sound = ReadFile(store.storePath).value();
  const std::string damages[] = {"no database at all", "", sound.substr(0, sound.size() - 4096),
                                 sound.substr(0, 4096) + std::string(4096, 'x')};
  int number = 0;
  for (const std::string& damaged : damages) {
    Overwrite(store.storePath, damaged);
    Launch();
    Step();
    EXPECT_EQ(Prefs().GetInt("level"), 40) << number;
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("last good copy")));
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

TEST_F(PreferencesTest, AStoreOutOfReachFailsTheLaunchAndIsNotTakenForDamaged) {
  Quit();
  fs::remove(store.storePath);
  fs::create_directory(store.storePath);
  EXPECT_THAT([this] { Launch(); }, ThrowsMessage<Error>(HasSubstr("Cannot open")));
  fs::remove(store.storePath);
  EXPECT_NO_THROW(Launch());
}

TEST_F(PreferencesTest, NothingOutlivesAResetNotEvenInTheGoodCopy) {
  Prefs().SetString("user", "secret-identifier");
  Relaunch();
  Prefs().DeleteAll();
  Prefs().Seal();
  Prefs().SetInt("written while closing", 1);
  Step();
  Quit();
  EXPECT_THAT(store.ToJson(), IsEmpty());
  EXPECT_THAT(ReadFile(store.goodCopyPath).value(), Not(HasSubstr("secret-identifier")));
}

}  // namespace
}  // namespace lark::platform
