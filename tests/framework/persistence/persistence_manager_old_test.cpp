#include "framework/persistence/persistence_manager_old.h"

#include "platform/preferences.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using PersistenceManagerOldTest = test::PlatformTest;

TEST_F(PersistenceManagerOldTest, MissingSkinRecordsAreStoredInTheOldShape) {
  std::vector<SkinType> equipped;
  PersistenceManagerOld::OnSkinEquip().Subscribe(Owner::App(), [&](SkinType type) { equipped.push_back(type); });
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(PersistenceManagerOld::GetEquippedSkin(SkinType::Trail), EquippedSkin{});
    EXPECT_EQ(PersistenceManagerOld::GetUnlockedSkinData().at(2).type, SkinType::Environment);
  }
  EXPECT_EQ(equipped, std::vector{SkinType::Trail});
  EXPECT_EQ(platform::Prefs().GetString("equippedSkin_Trail"), R"({"groupIndex":0,"skinIndex":0})");
  EXPECT_TRUE(
      platform::Prefs().GetString("unlockedSkinData").starts_with(R"({"unlockedSkins":[{"type":0,"groupIndex":0,)"));
}

}  // namespace
}  // namespace lark
