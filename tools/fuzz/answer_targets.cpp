#include <fmt/ranges.h>

#include "backend/service.h"
#include "engine/core/outside_json.h"
#include "engine/core/version.h"
#include "features/energy/energy_time_manager.h"
#include "framework/backend/inventory_sync_service.h"
#include "framework/levels/level_order.h"
#include "platform/content/content_system.h"
#include "tools/drive/driver.h"
#include "tools/fuzz/fuzz_target.h"

namespace lark::tools {
namespace {

// Every caller of these readers takes an exception for a failed call.
template <class Read>
auto Attempt(Read read) -> std::optional<decltype(read())> try {
  return read();
} catch (const std::exception&) {
  return std::nullopt;
}

class AnswerTarget final : public FuzzTarget {
 public:
  void Run(std::string_view input) override {
    constexpr std::size_t kMaxUnpackedBytes = 1 << 16;
    Attempt([&] { return platform::Gunzip(input, kMaxUnpackedBytes); });
    features::ParseHttpDate(input);

    const std::optional<Json> json = Attempt([&] { return ParseOutsideJson(input); });
    if (!json) return;
    Attempt([&] { return json->get<UserCountryData>(); });
    Attempt([&] { return json->get<UserServerData>(); });
    Attempt([&] { return json->get<PortabilityResponse>(); });
    Attempt([&] { return Version::Parse(json->get<GetConfigResponse>().forceUpdateVersion); });
    Attempt([&] { return InventorySerializer::Deserialize(json->get<InventoryGetResponse>().items); });
    Attempt([&] { return LevelOrder::FromJson(*json); });
    const auto catalog = Attempt([&] { return platform::Catalog::Parse(input); }).value_or(platform::Catalog{});
    for (const platform::Bundle& bundle : catalog.bundles) {
      const std::string file = (std::filesystem::path("/cache") / bundle.key).lexically_normal();
      Require(file.starts_with("/cache/"), "The bundle {} would be written outside the cache", bundle.key);
    }
  }
};

class StartUpTarget final : public FuzzTarget {
 public:
  void Run(std::string_view input) override {
    constexpr int kLevelIndex = 5;
    const auto [endpoint, body] = SplitFirstLine(input);
    if (!backend::EndpointNamed(endpoint)) return;
    Driver game;
    game.frameSeconds = 0.25f;
    game.SkipConsent();
    game.SetPref("MainLevelIndex", kLevelIndex);

    game.Service("backend", {{"endpoint", endpoint}, {"body", body}});
    Start(game);
    game.Quit();
    game.TakeErrors();

    game.Service("backend", {{"endpoint", endpoint}});
    Start(game);
    const std::vector<std::string> errors = game.TakeErrors();
    Require(errors.empty(), "The answer has spoilt the next start: {}", errors);
    // A snapshot may set any level, and a blocked user is wiped.
    if (endpoint == "get_inventory" || endpoint == "login") return;
    Require(game.Prefs().at("MainLevelIndex") == kLevelIndex, "The answer has cost the player's progress");
  }

 private:
  static void Start(Driver& game) {
    game.Launch();
    game.Settle();
    const GameView view = game.State();
    Require(view.level || !view.buttons.empty(), "There is no way on from {}", view.ToJson().dump());
  }
};

}  // namespace

std::unique_ptr<FuzzTarget> MakeAnswerTarget() { return std::make_unique<AnswerTarget>(); }
std::unique_ptr<FuzzTarget> MakeStartUpTarget() { return std::make_unique<StartUpTarget>(); }

}  // namespace lark::tools
