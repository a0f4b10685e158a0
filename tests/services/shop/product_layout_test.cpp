/*
 * Checks how a shop product is laid out: which rewards are shown, how boosters are split into
 * rows, and how the font size follows the slot's height. The last test covers the parsing of the
 * map from shop cards to products.
 */
#include "services/shop/product_layout.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "services/shop/shop_helper.h"
#include "support/framework_test.h"

namespace lark::services {
namespace {

using enum InventoryItemType;
using ProductLayoutTest = test::FrameworkTest;

TEST_F(ProductLayoutTest, ShowsTheBoostersAndTheLifeOfTheLatestProduct) {
  auto& layout = ShopBoosterLayout::Add(AddCanvas(Scene::Root(), "Canvas"));
  // The coins are left out of the booster texts. A second Prepare replaces what the first one
  // showed.
  layout.Prepare({{Currency1, 900}, {Booster1, 2}, {Booster2, 3}, {Booster4, 4}, {Booster1Timed, 1800}});
  Step();
  EXPECT_EQ(Ui::VisibleTexts(),
            (std::vector<std::string>{"x2", "x3", "x4", RewardData{Booster1Timed, 1800}.GetText()}));

  const RewardData life{UnlimitedLifeTimed, 3600};
  layout.Prepare({life});
  Step();
  EXPECT_EQ(Ui::VisibleTexts(), std::vector{life.GetText()});
}

TEST_F(ProductLayoutTest, BoostersShareTheRowsAndTheLetteringFollowsTheSlot) {
  using Rows = std::vector<std::vector<int>>;
  // Indexed by the number of boosters. Seven give rows of 3, 2 and 2 beside a life, but 4 and 3
  // without; 0 and 10 give no rows.
  const Rows withLife{{}, {1}, {2}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {3, 2, 2}, {3, 3, 2}, {3, 3, 3}, {}};
  const Rows without{{}, {1}, {2}, {3}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}, {3, 3, 3}, {}};
  for (int count = 0; count <= 10; ++count) {
    EXPECT_EQ(ShopBoosterObjectPositioner::Distribute(count, true), withLife[count]);
    EXPECT_EQ(ShopBoosterObjectPositioner::Distribute(count, false), without[count]);
  }
  const ShopTextItemPositioner lettering{.minSize = 30, .minSizeAtHeight = 100, .maxSize = 50, .maxSizeAtHeight = 200};
  // Sizes are interpolated and clamped: 150 is halfway between 100 and 200, so 30 + 0.5 × 20 = 40,
  // while 50 and 250 stop at the limits.
  for (const auto [height, size] : {std::pair{50.f, 30.f}, {150, 40}, {250, 50}}) {
    EXPECT_FLOAT_EQ(lettering.FontSize(height), size);
  }
}

TEST(ShopMapTest, ACardListedTwiceIsAnError) {
  const Json entry{{"shopItemType", "Coin1"}, {"iapItemType", "coin_1"}};
  EXPECT_THROW(ParseShopMap({{"shopMapEntries", {entry, entry}}}, "Map"), Error);
}

}  // namespace
}  // namespace lark::services
