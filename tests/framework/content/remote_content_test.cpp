/*
 * Checks how a content version is chosen, downloaded, cached and read, with packed content as the
 * fallback. A test publishes a catalogue and bundles on the test server, then calls StartUp, which
 * relaunches the app with a configuration naming the version and steps the initializer. Requested
 * shows what that launch fetched and Level what the game would load. Later tests damage, lock or
 * misname the cache, and a further start shows whether it recovers.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <zlib.h>

#include <functional>

#include "engine/core/assets.h"
#include "framework/config/config_value_manager.h"
#include "framework/content/remote_content_system.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/startup/initializer.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "support/backend_test.h"

namespace lark {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// A new level, and the packed ones by way of their bundle's place on some host.
constexpr const char* kCatalog = R"({"bundles": [
    {"key": "new/a.bundle", "id": "https://elsewhere.invalid/a.bundle", "addresses": ["MainLevels99/level1.txt"]},
    {"key": "levels.bundle", "id": "https://elsewhere.invalid/levels.bundle", "addresses": ["MainLevels99/level2.*"]}]})";

class RemoteContent : public test::BackendTest {
 protected:
  void Publish(const std::string& version, const std::string& file, const std::string& bytes) {
    server.Publish(fmt::format("{}/Android/{}/Android/{}", platform::Device().App().packageId, version, file), bytes);
  }
  // The bundle is a JSON object from address to text. The version is written into the text, so a
  // level tells which download it came from.
  void PublishBundle(const std::string& version) {
    Publish(version, "new/a.bundle", Json{{"MainLevels99/level1.txt", "level of " + version}}.dump());
  }
  // zlib's file functions need a real path, hence the scratch file. gzclose writes out the rest of
  // the stream, so it has to come before the read.
  std::string Gzip(std::string_view text) {
    const auto path = folder.Path() / "scratch.gz";
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, text.data(), text.size());
    gzclose(file);
    return ReadFile(path).value();
  }

  // Clearing the requests after the relaunch limits Requested to this launch. The configuration is
  // set before initialization, which takes the catalogue version from it.
  void StartUpWithConfig(const std::string& catalogVersion) {
    Relaunch();
    server.ClearRequests();
    ConfigValueManager::Initialize(std::vector<ConfigParameter>{{"CatalogVersion", catalogVersion}});
    RemoteContentSystem::AddToInitializer();
    Initializer::Initialize();
    Step(10);
  }
  // The dictionary is keyed by app version: for app version 12 and "v2" it holds "vqn-b12": "v2".
  // An entry for another app version is ignored.
  void StartUp(const std::string& version) {
    StartUpWithConfig(
        Json{{"CatalogDictionary", {{fmt::format("vqn-b{}", VersionHelper::Version()), version}}}}.dump());
  }

  // Keeps the method and the last part of the path, so a request for .../new/a.bundle becomes "GET
  // a.bundle".
  std::vector<std::string> Requested() {
    std::vector<std::string> files;
    for (const auto& request : server.Requests(Endpoint::Content)) {
      files.push_back(request.method + " " + request.target.substr(request.target.rfind('/') + 1));
    }
    return files;
  }
  static bool IsReady() { return Initializer::IsInitCompleted(InitializableType::RemoteContent); }
  static std::optional<std::string> Level(int number) {
    return RemoteContentSystem::LoadText(fmt::format("MainLevels99/level{}.txt", number));
  }
};

TEST_F(RemoteContent, AVersionIsDownloadedOnceAndDisplacesThePackedContent) {
  Publish("v2", "remote_catalog.json", kCatalog);
  PublishBundle("v2");
  StartUp("v2");
  ASSERT_TRUE(IsReady());
  // The compressed catalogue is asked for first and the plain one follows because it was not
  // published. No request goes out for levels.bundle, whose levels are packed with the app.
  EXPECT_THAT(Requested(), ElementsAre("HEAD remote_catalog.json.gz", "GET remote_catalog.json", "GET a.bundle"));
  EXPECT_EQ(TakeEvents().back().at("parameters").at("catalog_version"), "v2");
  EXPECT_EQ(Level(1), "level of v2");
  EXPECT_EQ(Level(2), Assets::TryRead("levels/MainLevels99/level2.txt"));
  // Level 3 is in no bundle of this catalogue, so the downloaded version does not offer it.
  EXPECT_FALSE(Level(3));
  EXPECT_EQ(RemoteContentSystem::LoadPackedText("MainLevels99/level1.txt"),
            Assets::TryRead("levels/MainLevels99/level1.txt"));

  StartUp("v2");
  EXPECT_THAT(Requested(), ElementsAre());
  EXPECT_EQ(Level(1), "level of v2");

  // Only the compressed form exists for v3, so this start depends on unpacking it.
  Publish("v3", "remote_catalog.json.gz", Gzip(kCatalog));
  PublishBundle("v3");
  StartUp("v3");
  EXPECT_EQ(Level(1), "level of v3");
  EXPECT_FALSE(exists(desktop.GetFolders().cache / "bundles/v2"));
}

TEST_F(RemoteContent, RetriesAtGrowingIntervalsUntilEveryBundleIsThere) {
  Publish("v2", "remote_catalog.json", kCatalog);
  // The server answers, but this text is no bundle, so it must count as a failed download.
  Publish("v2", "new/a.bundle", "<html>");
  StartUp("v2");
  StepSeconds(11);  // after waits of 0.5, 1, 1.5, 2, 2.5 and 2.5 s
  // The six waits add up to 10 s and the next would end at 12.5 s, so 11 s holds the first request
  // and six retries.
  EXPECT_EQ(std::ranges::count(Requested(), "GET a.bundle"), 7);
  EXPECT_FALSE(IsReady());
  // The version is not recorded while a bundle is outstanding.
  EXPECT_EQ(platform::Prefs().GetString("remote_catalog_version"), "");

  PublishBundle("v2");
  StepSeconds(3);
  EXPECT_TRUE(IsReady());
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Failed to download new bundles")));
}

TEST_F(RemoteContent, AHalfFetchedVersionDoesNotPassForTheOneBefore) {
  Publish("v2", "remote_catalog.json", kCatalog);
  PublishBundle("v2");
  StartUp("v2");
  // The catalogue of v3 arrives but its bundle was not published. The saved catalogue's path
  // carries no version, so the return to v2 must not mistake v3's catalogue for its own.
  Publish("v3", "remote_catalog.json", R"({"bundles":[{"key":"b.bundle","id":"https://h/b","addresses":["*"]}]})");
  StartUp("v3");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Failed to download new bundles")));
  StartUp("v2");
  EXPECT_EQ(Level(1), "level of v2");
}

TEST_F(RemoteContent, DamagedCachesAreFetchedAgain) {
  Publish("v2", "remote_catalog.json", kCatalog);
  PublishBundle("v2");
  StartUp("v2");
  platform::ReplaceFile(desktop.GetFolders().data / "content/Android/remote_catalog.json", "{");
  platform::ReplaceFile(desktop.GetFolders().cache / "bundles/v2/new/a.bundle", "{");
  StartUp("v2");
  // Leaves time for the first retry, which comes after 0.5 s.
  StepSeconds(1);
  EXPECT_EQ(Level(1), "level of v2");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Failed to load remote catalog.")));
}

// Makes a folder read-only even for root while it lives, as a locked or full disk leaves a cache.
class Immutable {
 public:
  // Adds the immutable flag to those the folder already has. Setting it needs privilege and a file
  // system that supports it; on failure the object stays unset and the caller has to ask IsSet.
  explicit Immutable(const std::filesystem::path& folder) : _fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
    int flags = 0;
    if (_fd < 0 || ioctl(_fd, FS_IOC_GETFLAGS, &flags) != 0) return;
    flags |= FS_IMMUTABLE_FL;
    _isSet = ioctl(_fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  // Clears the flag only if this object set it, and leaves the other flags alone. An immutable
  // folder could not be emptied or deleted afterwards.
  ~Immutable() {
    int flags = 0;
    if (_isSet && ioctl(_fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(_fd, FS_IOC_SETFLAGS, &flags);
    }
    if (_fd >= 0) close(_fd);
  }
  // A copy would close the same descriptor twice and unlock the folder early.
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;

  bool IsSet() const { return _isSet; }

 private:
  // Owned by this object; negative when the folder could not be opened.
  int _fd;
  bool _isSet = false;
};

TEST_F(RemoteContent, WhatStandsInTheCachesWayIsSetAsideAndTheContentFetchedAgain) {
  namespace fs = std::filesystem;
  Publish("v2", "remote_catalog.json", kCatalog);
  PublishBundle("v2");
  const fs::path cache = desktop.GetFolders().cache;
  const fs::path catalog = desktop.GetFolders().data / "content/Android/remote_catalog.json";
  const std::pair<const char*, std::function<void()>> kDamages[] = {
      {"a folder where the bundle belongs",
       [&] {
         fs::remove(cache / "bundles/v2/new/a.bundle");
         // The inner folder matters: a directory that is not empty can be neither replaced by a
         // rename nor deleted by a plain remove.
         fs::create_directories(cache / "bundles/v2/new/a.bundle/x");
       }},
      {"a file where the bundles belong",
       [&] {
         fs::remove_all(cache / "bundles");
         platform::ReplaceFile(cache / "bundles", "x");
       }},
      {"a folder where the catalogue belongs",
       [&] {
         fs::remove(catalog);
         fs::create_directories(catalog / "x");
       }},
  };
  for (const auto& [damage, apply] : kDamages) {
    // The first start fills the cache so that there is something to damage, the second has to
    // repair it, and the third shows that the repair was kept, because it requests nothing.
    StartUp("v2");
    apply();
    StartUp("v2");
    EXPECT_TRUE(IsReady()) << damage;
    EXPECT_EQ(Level(1), "level of v2") << damage;
    EXPECT_THAT(Requested(), Contains(testing::AnyOf("GET a.bundle", "GET remote_catalog.json"))) << damage;
    StartUp("v2");
    EXPECT_THAT(Requested(), ElementsAre()) << damage << " is repaired";
  }
}

TEST_F(RemoteContent, ACacheThatCannotBeWrittenCostsTheCacheAndNotTheDownload) {
  namespace fs = std::filesystem;
  Publish("v2", "remote_catalog.json", kCatalog);
  PublishBundle("v2");
  const fs::path catalogFolder = desktop.GetFolders().data / "content/Android";
  // The folder must exist before it is locked, since Immutable opens it and nothing can be created
  // in it afterwards.
  fs::create_directories(catalogFolder);
  const Immutable lockedCache(desktop.GetFolders().cache);
  const Immutable lockedCatalog(catalogFolder);
  if (!lockedCache.IsSet() || !lockedCatalog.IsSet()) GTEST_SKIP() << "folders cannot be made read-only here";

  // The second run makes the same requests as the first, which proves that nothing was cached, yet
  // the level loads from the download.
  for (int run = 0; run < 2; ++run) {
    StartUp("v2");
    EXPECT_TRUE(IsReady());
    EXPECT_EQ(Level(1), "level of v2");
    EXPECT_THAT(Requested(), ElementsAre("HEAD remote_catalog.json.gz", "GET remote_catalog.json", "GET a.bundle"))
        << "nothing was kept, so every run fetches it all";
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to save remote catalog to")));
  }
}

TEST_F(RemoteContent, WithoutAUsableVersionThePackedContentServes) {
  // Version "1" stands for the packed content. The parameter is the number of errors the start
  // should log: none when the dictionary has no entry for this app version, one when the setting
  // is unreadable or the version unusable.
  const auto expectPacked = [&](std::size_t errors) {
    EXPECT_TRUE(IsReady());
    EXPECT_THAT(Requested(), ElementsAre());
    EXPECT_EQ(RemoteContentSystem::CatalogVersion(), "1");
    EXPECT_EQ(Level(1), Assets::TryRead("levels/MainLevels99/level1.txt"));
    EXPECT_EQ(TakeErrors().size(), errors);
  };
  StartUpWithConfig(R"({"CatalogDictionary":{"vqn-b1":"v2"}})");
  expectPacked(0);
  EXPECT_FALSE(RemoteContentSystem::LoadText("../data/Configs.json"));
  StartUpWithConfig("not json");
  expectPacked(1);
  // The version becomes a folder name under bundles, so one that climbs out or is absolute has to
  // be refused before any request.
  for (const char* version : {"..", "a/../../b", "/etc"}) {
    StartUp(version);
    expectPacked(1);
  }
}

TEST_F(RemoteContent, ABundleKeyCannotLeaveTheCache) {
  // A bundle's key is also its path in the cache, as with bundles/v2/new/a.bundle, so
  // "../x.bundle" would land outside the version's folder. It is turned down before the download.
  Publish("v2", "remote_catalog.json", R"({"bundles":[{"key":"../x.bundle","id":"https://h/x","addresses":[]}]})");
  StartUp("v2");
  EXPECT_THAT(Requested(), testing::Not(Contains("GET x.bundle")));
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Bad bundle key")));
}

}  // namespace
}  // namespace lark
