/*
 * Reads and writes skins through the manager and compares them with the text in the preferences. A
 * read that finds no usable record answers the default and stores it in the same call, so the next
 * read finds a good one. The texts are compared literally, which pins key names, key order and
 * spacing.
 */
#include "framework/persistence/persistence_manager_old.h"

#include "platform/preferences.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using PersistenceManagerOldTest = test::PlatformTest;

TEST_F(PersistenceManagerOldTest, MissingSkinRecordsAreStoredInTheOldShape) {
  std::vector<SkinType> equipped;
  PersistenceManagerOld::OnSkinEquip().Subscribe(Owner::App(), [&](SkinType type) { equipped.push_back(type); });
  // The second pass finds the records that the first one stored, so the equip event is heard once
  // and not twice.
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(PersistenceManagerOld::GetEquippedSkin(SkinType::Trail), EquippedSkin{});
    EXPECT_EQ(PersistenceManagerOld::GetUnlockedSkinData().at(2).type, SkinType::Environment);
  }
  EXPECT_EQ(equipped, std::vector{SkinType::Trail});
  EXPECT_EQ(platform::Prefs().GetString("equippedSkin_Trail"), R"({"groupIndex":0,"skinIndex":0})");
  EXPECT_TRUE(
      platform::Prefs().GetString("unlockedSkinData").starts_with(R"({"unlockedSkins":[{"type":0,"groupIndex":0,)"));
}

// Each read answers what the record says now, however it came to be written, and each type of skin has its own.
TEST_F(PersistenceManagerOldTest, TheEquippedSkinFollowsItsRecord) {
  const auto vehicle = [] { return PersistenceManagerOld::GetEquippedSkin(SkinType::Vehicle); };
  PersistenceManagerOld::SetEquippedSkin({1, 2}, SkinType::Vehicle);
  EXPECT_EQ(vehicle(), (EquippedSkin{1, 2}));
  EXPECT_EQ(PersistenceManagerOld::GetEquippedSkin(SkinType::Trail), EquippedSkin{});
  PersistenceManagerOld::SetEquippedSkin({3, 1}, SkinType::Vehicle);
  EXPECT_EQ(vehicle(), (EquippedSkin{3, 1}));
  // Written past the manager: a cached skin would still answer {3, 1} here.
  platform::Prefs().SetString("equippedSkin_Vehicle", R"({"groupIndex":4,"skinIndex":5})");
  EXPECT_EQ(vehicle(), (EquippedSkin{4, 5}));
  platform::Prefs().SetString("equippedSkin_Vehicle", "{damaged");
  EXPECT_EQ(vehicle(), EquippedSkin{});
  // The read above has already replaced the damaged text, not merely answered the default.
  EXPECT_EQ(platform::Prefs().GetString("equippedSkin_Vehicle"), R"({"groupIndex":0,"skinIndex":0})");
  EXPECT_EQ(vehicle(), EquippedSkin{});
}

}  // namespace
}  // namespace lark
