/*
 * Checks that data files are read and parsed once and then served from memory. The first test
 * counts calls of its own parser and expects a second parse after the content version changes. The
 * second runs a feature once to load what it needs, then runs it again and compares
 * Assets::ReadCount around that repeat.
 */
#include "framework/content/data_assets.h"

#include <functional>

#include "engine/core/assets.h"
#include "features/end_game_offer/level_fail_end_game_offer_helper.h"
#include "features/fortune_wheel/fortune_wheel_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/content/remote_content_system.h"
#include "framework/startup/initializer.h"
#include "services/ads/ad_settings.h"
#include "services/free_chest/free_chest_helper.h"
#include "services/shop/shop_helper.h"
#include "support/framework_test.h"

namespace lark {
namespace {

class DataAssetsTest : public test::FrameworkTest {};

TEST_F(DataAssetsTest, AnAssetIsParsedOnceForEachContentVersion) {
  int parses = 0;
  // The parser's result is what gets cached; the captured counter reveals whether the parser ran
  // at all.
  const auto count = [&parses](const Json& json) {
    ++parses;
    return json.size();
  };
  const auto first = DataAssets::Get("data/EventData/FreeChest.json", count);
  EXPECT_EQ(*DataAssets::Get("data/EventData/FreeChest.json", count), *first);
  EXPECT_EQ(parses, 1);

  // Choosing the content version, as the loading screen does, lets the next ask see what that version holds.
  ASSERT_NE(RemoteContentSystem::CatalogVersion(), "1");
  // The system must be registered before Initialize runs, and the frames let it settle on a
  // version.
  RemoteContentSystem::AddToInitializer();
  Initializer::Initialize();
  Step(10);
  ASSERT_EQ(RemoteContentSystem::CatalogVersion(), "1");
  DataAssets::Get("data/EventData/FreeChest.json", count);
  DataAssets::Get("data/EventData/FreeChest.json", count);
  // Two asks under version 1 add one parse: the change of version discards the old result and the
  // second ask finds the new one.
  EXPECT_EQ(parses, 2);

  EXPECT_ANY_THROW(DataAssets::Get("data/None.json", count));
  // The file does not exist, so the call throws before the parser is reached.
  EXPECT_EQ(parses, 2);
}

// Each of these asked for its data file at every call: a wheel's spin read it three times.
TEST_F(DataAssetsTest, ThoseWhoAskAgainReadNoFile) {
  using features::LevelFailEndGameOfferHelper;
  // No banner is due, for this scene has none to show.
  InstallConfig({{"ConsecutiveFailEnabled", "true"},
                 {"EndGameSpecialOffer1Enabled", "false"},
                 {"EndGameSpecialOffer2Enabled", "false"},
                 {"EndGameSpecialOffer3Enabled", "false"},
                 {"FreeChestOpenLevel", "many"},
                 {"ShopData", "some"}});
  // The first call may read files; the second must find everything in memory.
  struct Case {
    const char* name;
    std::function<void()> first, again;
  };
  const std::function<void()> wheel = [] { features::FortuneWheelManager::GetNextResultId(false); };
  const std::function<void()> chest = [] { services::FreeChestHelper::GetNextClaimIndex(); };
  const std::function<void()> ads = [] { services::AdSetting("MediationSdkKey"); };
  const std::function<void()> shop = [] { services::ShopHelper::GetListedItems(); };
  const std::function<void()> offer = [] {
    LevelFailEndGameOfferHelper::GetTerms({});
    LevelFailEndGameOfferHelper::BannerExists();
  };
  // Some pairs differ on purpose. The wheel looks up a result and then increments it, which shows
  // that both share one read. The unconvertible values use two different keys, so the packed set
  // loaded for the first must also serve the second.
  for (const auto& [name, first, again] : {
           Case{"wheel", wheel, [] { features::FortuneWheelManager::IncrementResultId(false); }},
           Case{"free chest", chest, chest},
           Case{"end-game offer", offer, offer},
           Case{"served values that do not convert", [] { ConfigSystem::GetInt(ConfigKeys::FreeChestOpenLevel); },
                [] { EXPECT_EQ(ConfigSystem::GetInt(ConfigKeys::ShopData), 1); }},
           Case{"ad settings", ads, ads},
           Case{"shop listing", shop, shop},
       }) {
    first();
    // Taken after the first call, so that its reads do not count.
    const std::size_t reads = Assets::ReadCount();
    again();
    EXPECT_EQ(Assets::ReadCount(), reads) << name;
  }
  // "many" and "some" fail to convert and are logged once each, however many of the cases ask for
  // them.
  EXPECT_EQ(TakeErrors().size(), 2);
}

}  // namespace
}  // namespace lark
