/*
 * Runs the enum generator against a temporary folder and reads back the header: one test drives it
 * directly, the other through the inventory data kept among the assets.
 */
#include "framework/utility/enum_updater.h"

#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "framework/inventory/inventory_data.h"
#include "support/temp_folder.h"

namespace lark {
namespace {

TEST(EnumUpdaterTest, WritesTheDeclarationOnlyWhenItChanges) {
  const test::TempFolder folder;
  const auto update = [&](const std::vector<std::string>& values) {
    // The path mixes separators and doubles one, yet the file must land in game/items. Only the
    // folders ahead of Data become the namespace, hence game::items.
    return EnumUpdater::Update(folder.Path(), "game\\items//Data/Generated/kind.h", "Kind", values);
  };
  EXPECT_TRUE(update({"Coin"}));
  EXPECT_FALSE(update({"Coin"}));
  EXPECT_TRUE(update({"Coin", "Gem"}));
  EXPECT_THAT(ReadFile(folder.Path() / "game/items/Data/Generated/kind.h").value(),
              ::testing::HasSubstr("namespace game::items {\n\nenum class Kind {\n  Coin,\n  Gem,\n};"));
}

TEST(EnumUpdaterTest, DeclaresTheItemKindsInTheOrderOfTheirTable) {
  const test::TempFolder folder;
  EXPECT_TRUE(SaveInventoryItemType(Assets::Path("data/InventoryData.json"), folder.Path()));
  EXPECT_THAT(ReadFile(folder.Path() / "inventory_item_type.h").value(),
              ::testing::HasSubstr("InventoryItemType {\n  Currency1,\n  Booster1,"));
}

}  // namespace
}  // namespace lark
