/*
 * Feeds fuzz inputs to the code that takes in the backend's answers, through two targets made by
 * the factories at the end. AnswerTarget hands the same bytes to one reader after another, with no
 * game running. StartUpTarget plays whole starts through a Driver: it may first spoil the files of
 * a played game, then serves the input as an endpoint's answer, and at last requires a start
 * without errors and, where it can be expected, the old progress. Each of its runs has a Driver of
 * its own on a temporary folder, so no files carry over.
 */
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <ranges>

#include "backend/service.h"
#include "engine/core/app_run.h"
#include "engine/core/outside_json.h"
#include "engine/core/version.h"
#include "features/energy/energy_time_manager.h"
#include "framework/backend/inventory_sync_service.h"
#include "framework/levels/level_order.h"
#include "framework/lifecycle/version_helper.h"
#include "platform/content/content_system.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/files.h"
#include "tools/drive/driver.h"
#include "tools/fuzz/fuzz_target.h"

namespace lark::tools {
namespace {

// Every caller of these readers takes an exception for a failed call.
template <class Read>
auto Attempt(Read read) -> std::optional<decltype(read())> try {
  // Only exceptions derived from std::exception become an empty result; a crash or anything else
  // thrown still gets out. Read must return a value, as the result is wrapped in an optional.
  return read();
} catch (const std::exception&) {
  return std::nullopt;
}

// Readers called through Attempt may refuse the input by throwing. What is called outside it, the
// date parser and the check on bundle paths, lets its exceptions out of Run.
class AnswerTarget final : public FuzzTarget {
 public:
  void Run(std::string_view input) override {
    constexpr std::size_t kMaxUnpackedBytes = 1 << 16;
    // The limit of 65536 bytes keeps a short input that unpacks to a huge one from using up memory
    // and time.
    Attempt([&] { return platform::Gunzip(input, kMaxUnpackedBytes); });
    features::ParseHttpDate(input);

    const std::optional<Json> json = Attempt([&] { return ParseOutsideJson(input); });
    if (!json) return;
    // Each reader has its own Attempt, so that one refusing the JSON does not keep the next from
    // seeing it.
    Attempt([&] { return json->get<UserCountryData>(); });
    Attempt([&] { return json->get<UserServerData>(); });
    Attempt([&] { return json->get<PortabilityResponse>(); });
    Attempt([&] { return Version::Parse(json->get<GetConfigResponse>().forceUpdateVersion); });
    Attempt([&] { return InventorySerializer::Deserialize(json->get<InventoryGetResponse>().items); });
    Attempt([&] { return LevelOrder::FromJson(*json); });
    // The catalogue parser gets the raw input, not the parsed JSON. A refused catalogue becomes an
    // empty one, and the loop has nothing to check.
    const auto catalog = Attempt([&] { return platform::Catalog::Parse(input); }).value_or(platform::Catalog{});
    for (const platform::Bundle& bundle : catalog.bundles) {
      // Normalising resolves the dots before the prefix is compared: "a/../b" gives /cache/b and
      // passes, "../b" gives /b and fails. An absolute key replaces /cache altogether, and fails
      // unless it leads back there.
      const std::string file = (std::filesystem::path("/cache") / bundle.key).lexically_normal();
      Require(file.starts_with("/cache/"), "The bundle {} would be written outside the cache", bundle.key);
    }
  }
};

// What can befall the files of a game that has been played: each word names one harm. Words that stand in the way of
// writing are cleared before the game has to start cleanly again, as a player would move a stray folder.
struct Harms {
  bool storeGone = false;            // "no-store": the preference store is missing beside its good copy
  bool storeGarbage = false;         // "garbage-store"
  bool copyGarbage = false;          // "garbage-copy": the good copy
  bool storeIsFolder = false;        // "folder-store": a folder where the store belongs
  bool storeWidened = false;         // "wide-store": both copies have a column that a newer build added
  bool newerBuild = false;           // "newer-build": the save and one of its records were written by a newer build
  bool bundlesAreFolders = false;    // "folder-bundle": a folder where each cached bundle belongs
  bool dataFoldersAreFiles = false;  // "file-data-folders": a file where each folder of the data folder belongs

  static std::optional<Harms> Parse(std::string_view words) {
    Harms harms;
    const std::pair<std::string_view, bool Harms::*> names[] = {{"no-store", &Harms::storeGone},
                                                                {"garbage-store", &Harms::storeGarbage},
                                                                {"garbage-copy", &Harms::copyGarbage},
                                                                {"folder-store", &Harms::storeIsFolder},
                                                                {"wide-store", &Harms::storeWidened},
                                                                {"newer-build", &Harms::newerBuild},
                                                                {"folder-bundle", &Harms::bundlesAreFolders},
                                                                {"file-data-folders", &Harms::dataFoldersAreFiles}};
    for (const auto word : std::views::split(words, ' ')) {
      const std::string_view name(word.begin(), word.end());
      // Empty words come from the space that follows the endpoint, or from double spaces: "
      // no-store garbage-copy" splits into "", "no-store" and "garbage-copy".
      if (name.empty()) continue;
      const auto found = std::ranges::find(names, name, &std::pair<std::string_view, bool Harms::*>::first);
      // One unknown word refuses the whole line, so a misspelt harm is not run as a milder case.
      if (found == std::end(names)) return std::nullopt;
      harms.*found->second = true;
    }
    return harms;
  }
  bool Any() const { return *this != Harms{}; }
  // Progress may go only when the store and its good copy are both unusable. "no-store" alone
  // still has the copy, and "garbage-copy" alone the store, so in both cases the level must
  // survive.
  bool LosesProgress() const { return (storeGone || storeGarbage || storeIsFolder) && copyGarbage; }
  bool operator==(const Harms&) const = default;
};

// The first line of the input names an endpoint and any harms, such as "login no-store
// garbage-copy"; the rest is the body of the answer.
class StartUpTarget final : public FuzzTarget {
 public:
  void Run(std::string_view input) override {
    constexpr int kLevelIndex = 5;
    const auto [head, body] = SplitFirstLine(input);
    const std::string endpoint = head.substr(0, head.find(' '));
    // With no space in the line the endpoint is all of it, and this takes the empty rest, which
    // parses as no harms.
    const std::optional<Harms> harms = Harms::Parse(std::string_view(head).substr(endpoint.size()));
    if (!backend::EndpointNamed(endpoint) || !harms) return;
    Driver game;
    // At four frames to the second, a start needs few steps, which matters as one input can take
    // four starts.
    game.frameSeconds = 0.25f;
    game.SkipConsent();
    // Set before the first launch, since preferences can be written only while the app is not
    // running. The last check looks for this value.
    game.SetPref("MainLevelIndex", kLevelIndex);
    if (harms->bundlesAreFolders) PublishABundle(game);
    if (harms->Any()) {
      // A sound start and an orderly quit first leave the files that Harm spoils. Asking for the
      // errors here also empties the list, so later asks tell of later starts only.
      Start(game);
      game.Quit();
      Require(game.TakeErrors().empty(), "A sound start logs an error");
      Harm(game, *harms);
    }

    game.Service("backend", {{"endpoint", endpoint}, {"body", body}});
    Start(game);
    game.Quit();
    // Errors are allowed in this start, as the answer may be nonsense; Start only demands that the
    // player can go on. They are taken so that they do not count against the last start.
    game.TakeErrors();

    game.Service("backend", {{"endpoint", endpoint}});
    if (harms->Any()) {
      // The harm may be reported once more, as the game finds what the first start left.
      ClearTheWay(game, *harms);
      Start(game);
      game.Quit();
      game.TakeErrors();
    }
    Start(game);
    const std::vector<std::string> errors = game.TakeErrors();
    Require(errors.empty(), "The answer has spoilt the next start: {}", errors);
    // A snapshot may set any level, and a blocked user is wiped.
    if (endpoint == "get_inventory" || endpoint == "login" || harms->LosesProgress()) return;
    Require(game.Prefs().at("MainLevelIndex") == kLevelIndex, "The answer has cost the player's progress");
  }

 private:
  // Once at rest, the game must offer a level in play or a button to touch. A start that ends on a
  // screen with neither has left the player stuck.
  static void Start(Driver& game) {
    game.Launch();
    game.Settle();
    const GameView view = game.State();
    Require(view.level || !view.buttons.empty(), "There is no way on from {}", view.ToJson().dump());
  }

  // The game downloads it and keeps it in the cache, under catalogue version 7.
  static void PublishABundle(Driver& game) {
    // The 7 in this path has to match the catalogue version set at the end of this method.
    const std::string folder = game.Device().Get<platform::DesktopDevice>().app.packageId + "/Android/7/Android/";
    game.Backend().Publish(folder + "spare.bundle", Json{{"Spare/notes.txt", "spare"}}.dump());
    game.Backend().Publish(folder + "remote_catalog.json", R"({"bundles": [
        {"key": "spare.bundle", "id": "https://host/spare.bundle", "addresses": ["Spare/notes.txt"]},
        {"key": "levels.bundle", "id": "levels.bundle", "addresses": ["*"]}]})");
    // The version is read within a short AppRun of its own, which is over before the game is
    // launched.
    const int build = [] {
      const AppRun run;
      return VersionHelper::Version();
    }();
    // Doubled braces stand for single ones in the format: build 12 gives
    // {"CatalogDictionary":{"vqn-b12":"7"}}.
    game.SetConfig("CatalogVersion", fmt::format(R"({{"CatalogDictionary":{{"vqn-b{}":"7"}}}})", build));
  }

  // Call it between a quit and the next launch. The order counts: preferences are set and columns
  // added while the store is still a database, and only then are the files removed or overwritten.
  static void Harm(Driver& game, const Harms& harms) {
    namespace fs = std::filesystem;
    const auto& store = game.Device().Get<platform::DesktopPreferences>();
    const platform::AppFolders& folders = game.Device().GetFolders();
    constexpr std::string_view kGarbage = "no database at all";
    if (harms.newerBuild) {
      game.SetPref("KivoVersion", std::numeric_limits<int>::max());
      game.SetPref("SendPlaytimeEvents", R"({"stamp":2})");
    }
    if (harms.storeWidened) {
      for (const fs::path& file : {store.storePath, store.goodCopyPath}) Widen(file);
    }
    if (harms.storeGone || harms.storeIsFolder) fs::remove(store.storePath);
    if (harms.storeGarbage) platform::ReplaceFile(store.storePath, kGarbage);
    if (harms.copyGarbage) platform::ReplaceFile(store.goodCopyPath, kGarbage);
    if (harms.storeIsFolder) platform::ReplaceFile(store.storePath / "stray", "");
    std::error_code ignored;
    if (harms.bundlesAreFolders) {
      // The paths are gathered first, because changing folders while iterating over them may or
      // may not show up in the iteration.
      std::vector<fs::path> bundles;
      for (const auto& entry : fs::recursive_directory_iterator(folders.cache / "bundles", ignored)) {
        if (entry.is_regular_file()) bundles.push_back(entry.path());
      }
      // A missing cache folder is ignored by the iterator and ends up here too. Without a kept
      // bundle, this harm would change nothing and the run would prove nothing.
      Require(!bundles.empty(), "No bundle was kept in the cache");
      for (const fs::path& bundle : bundles) {
        fs::remove(bundle);
        // The folder holds another one, so that removing it as if it were a file or an empty
        // folder fails.
        fs::create_directories(bundle / "stray");
      }
    }
    if (harms.dataFoldersAreFiles) {
      std::vector<fs::path> subfolders;
      for (const auto& entry : fs::directory_iterator(folders.data, ignored)) {
        if (entry.is_directory()) subfolders.push_back(entry.path());
      }
      for (const fs::path& folder : subfolders) {
        fs::remove_all(folder);
        platform::ReplaceFile(folder, "");
      }
    }
  }

  // Only the folder in place of the store is cleared; the game has to get over the other harms by
  // itself.
  static void ClearTheWay(Driver& game, const Harms& harms) {
    if (harms.storeIsFolder) std::filesystem::remove_all(game.Device().Get<platform::DesktopPreferences>().storePath);
  }

  static void Widen(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    // Without the create flag, a missing file fails to open instead of becoming a new, empty
    // database.
    const bool opened = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    const bool widened = opened && sqlite3_exec(database, "ALTER TABLE preferences ADD COLUMN stamp", nullptr, nullptr,
                                                nullptr) == SQLITE_OK;
    // Closed before the check that may throw, so the handle is released on failure too. SQLite can
    // hand out a handle even when opening fails, and closing null does nothing.
    sqlite3_close(database);
    Require(widened, "Cannot widen {}", file.string());
  }
};

}  // namespace

std::unique_ptr<FuzzTarget> MakeAnswerTarget() { return std::make_unique<AnswerTarget>(); }
std::unique_ptr<FuzzTarget> MakeStartUpTarget() { return std::make_unique<StartUpTarget>(); }

}  // namespace lark::tools
