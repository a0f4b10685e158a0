#include "framework/content/remote_content_system.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/formats.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/debug/debug_options.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/logging/log.h"
#include "framework/startup/initializer.h"
#include "platform/backend_settings.h"
#include "platform/content/content_system.h"
#include "platform/crash_reporters.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/url.h"

namespace lark::inline framework {
namespace {

namespace fs = std::filesystem;
using platform::Bundle;
using platform::Catalog;

// The version whose catalogue and bundles were last downloaded completely.
const PersistedItem<std::string> kDownloadedVersion{"remote_catalog_version"};

constexpr const char* kPacked = "packed";
constexpr const char* kRemote = "remote";
constexpr float kCatalogTimeout = 15;
constexpr std::size_t kMaxCatalogBytes = 4 << 20;
constexpr float kRetryStep = 0.5f;
constexpr int kMaxRetrySteps = 5;

struct State {
  State() { content.AddCatalog(kPacked, packed); }

  Catalog packed = Catalog::Parse(Assets::Read("data/remote_catalog.json"));
  platform::ContentSystem content;
};

struct Choice {
  std::string version;
};

platform::ContentSystem& Content() { return RunState<State>().content; }
std::string& VersionInUse() { return RunState<Choice>().version; }

fs::path CatalogFile() { return platform::Folders().data / "content/Android/remote_catalog.json"; }
fs::path BundleCache() { return platform::Folders().cache / "bundles"; }
fs::path BundleFolder() { return BundleCache() / platform::PathSegment(VersionInUse()); }

void LogError(const std::string& message, bool reportCrash) {
  Log::Error("[RemoteContentSystem] {}", message);
  if (reportCrash) platform::CrashReporter().ReportNonFatal(message);
}

std::string GetLocalVersion() { return std::string(Trim(Assets::Read("data/catalog_version.txt"))); }

std::string GetRemoteVersion() {
  const Json::json_pointer entry(fmt::format("/CatalogDictionary/vqn-b{}", VersionHelper::Version()));
  const Json& config = ConfigSystem::GetJson(ConfigKeys::CatalogVersion);
  return config.contains(entry) && !config.at(entry).is_null() ? config.at(entry).get<std::string>() : "";
}

std::string GetCdnFullPath() {
  return fmt::format("{}/{}/Android/{}/Android", platform::Backend().contentUrl, platform::Device().App().packageId,
                     platform::PercentEncode(VersionInUse(), "/"));
}

// A bundle that the game packs is never downloaded, wherever a catalogue places it. Every other remote one lies in the
// folder of the version in use, so a catalogue cannot send the game to another host.
std::string IdTransformFunc(const Bundle& bundle) {
  const fs::path fileName = fs::path(bundle.internalId).filename();
  for (const Bundle& packed : RunState<State>().packed.bundles) {
    if (fs::path(packed.internalId).filename() == fileName) return fileName;
  }
  if (!bundle.internalId.starts_with("http")) return bundle.internalId;
  return GetCdnFullPath() + "/" + platform::PercentEncode(bundle.key, "/");
}

Answer<platform::HttpResponse> Ask(std::string method, std::string url) {
  return platform::Http().Send({.method = std::move(method),
                                .url = std::move(url),
                                .timeout = kCatalogTimeout,
                                .maxResponseBytes = kMaxCatalogBytes,
                                .tls = platform::Backend().AnonymousTls()});
}

Async<std::string> GetCatalogContentAsync() {
  const std::string url = GetCdnFullPath() + "/remote_catalog.json";
  const bool gzipped = (co_await Ask("HEAD", url + ".gz")).IsSuccess();
  const platform::HttpResponse response = co_await Ask("GET", gzipped ? url + ".gz" : url);
  Require(response.IsSuccess(), "{}", response.Describe());
  co_return gzipped ? platform::Gunzip(response.body, kMaxCatalogBytes) : response.body;
}

Async<bool> DownloadCatalog() {
  std::string failure = "Failed to load remote catalog";
  try {
    const std::string text = co_await GetCatalogContentAsync();
    if (text.empty()) {
      LogError("Remote catalog is empty", true);
      co_return false;
    }
    failure = "Failed to save remote catalog to " + CatalogFile().string();
    // Or a run that ends here would leave one version's name on another version's file.
    PersistenceManager::Set(kDownloadedVersion, "");
    platform::ReplaceFile(CatalogFile(), text);
    co_return true;
  } catch (const std::exception& error) {
    LogError(failure + ": " + error.what(), true);
    co_return false;
  }
}

bool LoadCatalog() {
  try {
    Content().AddCatalog(kRemote, Catalog::Parse(ReadFile(CatalogFile()).value_or("")));
    return true;
  } catch (const std::exception& error) {
    LogError(fmt::format("Failed to load remote catalog. {}", error.what()), false);
    PersistenceManager::Set(kDownloadedVersion, "");
    return false;
  }
}

void DropOtherVersions() {
  std::error_code ignored;
  for (const fs::path& folder : fs::directory_iterator(BundleCache(), ignored)) {
    if (folder != BundleFolder()) fs::remove_all(folder, ignored);
  }
}

Async<bool> LoadRemoteBundles() {
  try {
    const bool cached = fs::exists(CatalogFile()) && PersistenceManager::Get(kDownloadedVersion) == VersionInUse();
    if (!cached && !co_await DownloadCatalog()) co_return false;
    if (!LoadCatalog()) co_return false;
    co_await Content().Download(Content().RemoteBundles(), BundleFolder());
    PersistenceManager::Set(kDownloadedVersion, VersionInUse());
    DropOtherVersions();
    co_return true;
  } catch (const std::exception& error) {
    LogError(fmt::format("Failed to download new bundles: {}", error.what()), false);
    co_return false;
  }
}

Task InitializeBundles() {
  VersionInUse() = GetLocalVersion();
  Content().SetAddressTransform(&IdTransformFunc);
  const std::string remote = GetRemoteVersion();
  if (remote.empty()) co_return;
  Require(platform::IsPlainRelativePath(remote), "Bad catalogue version '{}'", remote);

  VersionInUse() = remote;
  for (int steps = 0; !co_await LoadRemoteBundles();) {
    LogError("Error while initializing bundles. Retrying...", false);
    steps = std::min(steps + 1, kMaxRetrySteps);
    co_await WaitUnscaled(static_cast<float>(steps) * kRetryStep);
  }
  Content().RemoveCatalog(kPacked);
}

Task Initialize(Initializer::Done done) {
  try {
    co_await InitializeBundles();
  } catch (const std::exception& error) {
    LogError(fmt::format("Failed to initialize the content system; using packed content. {}", error.what()), true);
  }
  done();
  AnalyticsManager::SendEvent("asset_bundle_received", {{"catalog_version", VersionInUse()}});
}

}  // namespace

void RemoteContentSystem::AddToInitializer() {
  Initializer::AddToInitializables(
      {InitializableType::RemoteContent, InitializationMode::HoldLoadingScreen, {}, [](Initializer::Done done) {
         Routines::Start(Owner::App(), Initialize(done));
       }});
  DebugOptions::Category("Initializer").Value("CatalogVersion", &CatalogVersion);
}

const std::string& RemoteContentSystem::CatalogVersion() { return VersionInUse(); }

std::optional<std::string> RemoteContentSystem::LoadText(std::string_view address) {
  return Content().LoadText(address);
}

}  // namespace lark::inline framework
