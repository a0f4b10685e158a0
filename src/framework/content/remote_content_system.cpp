/*
 * Decides which catalogue the game's content is loaded from and brings the remote one onto the
 * device. At start-up the packed version is in force; if the configuration names a remote version,
 * its catalogue and bundles are fetched, in a loop that repeats until they are complete, and then
 * the packed catalogue is taken out. VersionInUse ties the steps together: the download address,
 * the bundle folder and the stored version name all follow it, so it is set before any of them is
 * used. A throw outside the download attempts ends in Initialize, which still reports done.
 */
#include "framework/content/remote_content_system.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/formats.h"
#include "engine/core/time.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/debug/debug_options.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/logging/log.h"
#include "framework/screens/screen_manager.h"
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
// 4 << 20 is 4,194,304 bytes. The limit is given both to the request and to Gunzip, as a small
// compressed body can unpack to far more.
constexpr std::size_t kMaxCatalogBytes = 4 << 20;
constexpr float kRetryStep = 0.5f;
// The wait grows by kRetryStep per failure up to this many steps: 0.5, 1, 1.5, 2 and 2.5 seconds,
// then 2.5 each time.
constexpr int kMaxRetrySteps = 5;

struct State {
  // Both systems start with the packed catalogue. InitializeBundles later adds to and removes from
  // content alone, so packedContent can serve LoadPackedText after the remote version has taken
  // over.
  State() {
    content.AddCatalog(kPacked, packed);
    packedContent.AddCatalog(kPacked, packed);
  }

  Catalog packed = Catalog::Parse(Assets::Read("data/remote_catalog.json"));
  platform::ContentSystem content;
  platform::ContentSystem packedContent;
  bool isRemoteInForce = false;
};

// CatalogVersion needs just this, so asking for the version does not touch State, whose
// constructor reads and parses the packed catalogue.
struct Choice {
  std::string version;
  bool isRetryAsked = false;
};

platform::ContentSystem& Content() { return RunState<State>().content; }
std::string& VersionInUse() { return RunState<Choice>().version; }

fs::path CatalogFile() { return platform::Folders().data / "content/Android/remote_catalog.json"; }
fs::path BundleCache() { return platform::Folders().cache / "bundles"; }
// Follows the version in use: a path taken before InitializeBundles changes the version names
// another folder than one taken after.
fs::path BundleFolder() { return BundleCache() / platform::PathSegment(VersionInUse()); }

void LogError(const std::string& message, bool reportCrash) {
  Log::Error("[RemoteContentSystem] {}", message);
  if (reportCrash) platform::CrashReporter().ReportNonFatal(message);
}

// Trimmed so that a line break at the end of the file does not become part of the version.
std::string GetLocalVersion() { return std::string(Trim(Assets::Read("data/catalog_version.txt"))); }

std::string GetRemoteVersion() {
  // For app version 7 the pointer is /CatalogDictionary/vqn-b7. An entry that is absent or null
  // gives an empty text, which InitializeBundles takes as staying with the packed content.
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
  // Only the last part of the path is compared: a remote id ending in /a/menu.bundle matches a
  // packed x/menu.bundle, and the bare menu.bundle is returned.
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
  // The HEAD request finds out whether a compressed copy exists; any unsuccessful status leads to
  // the plain file instead.
  const bool gzipped = (co_await Ask("HEAD", url + ".gz")).IsSuccess();
  const platform::HttpResponse response = co_await Ask("GET", gzipped ? url + ".gz" : url);
  Require(response.IsSuccess(), "{}", response.Describe());
  co_return gzipped ? platform::Gunzip(response.body, kMaxCatalogBytes) : response.body;
}

// Nothing when the host does not deliver. A copy kept on the device spares the next run the download; one that cannot
// be written costs only that.
Async<std::optional<std::string>> DownloadCatalog() {
  try {
    std::string text = co_await GetCatalogContentAsync();
    if (text.empty()) {
      LogError("Remote catalog is empty", true);
      co_return std::nullopt;
    }
    co_return text;
  } catch (const std::exception& error) {
    LogError(fmt::format("Failed to load remote catalog: {}", error.what()), true);
    co_return std::nullopt;
  }
}

bool SaveCatalog(const std::string& text) {
  // Or a run that ends here would leave one version's name on another version's file.
  PersistenceManager::Set(kDownloadedVersion, "");
  if (platform::KeepCopy(platform::Folders().data, CatalogFile(), text)) return true;
  LogError("Failed to save remote catalog to " + CatalogFile().string(), true);
  // The caller goes on with the text in memory. The stored name stays blank, so the next run
  // downloads again.
  return false;
}

bool LoadCatalog(const std::string& text) {
  try {
    // Parse runs before AddCatalog, so a text that does not parse adds nothing.
    Content().AddCatalog(kRemote, Catalog::Parse(text));
    return true;
  } catch (const std::exception& error) {
    LogError(fmt::format("Failed to load remote catalog. {}", error.what()), false);
    // Blanking the name makes the next attempt download instead of reading the same bad copy
    // again.
    PersistenceManager::Set(kDownloadedVersion, "");
    return false;
  }
}

void DropOtherVersions() {
  std::error_code ignored;
  // With the error code given, a cache folder that does not exist yet yields an empty listing
  // instead of a throw.
  for (const fs::path& folder : fs::directory_iterator(BundleCache(), ignored)) {
    if (folder != BundleFolder()) fs::remove_all(folder, ignored);
  }
}

// One attempt, true when everything is in place. Moving from version A to B: the stored name A
// differs from B, so the catalogue is downloaded, the name is blanked, the file is written, the
// bundles follow, the name becomes B and folder A is deleted.
Async<bool> LoadRemoteBundles() {
  try {
    const bool isCached = PersistenceManager::Get(kDownloadedVersion) == VersionInUse();
    const std::optional<std::string> cached = isCached ? ReadFile(CatalogFile()) : std::nullopt;
    // A damaged copy is fetched again at once.
    bool isKept = cached && LoadCatalog(*cached);
    if (!isKept) {
      const std::optional<std::string> text = co_await DownloadCatalog();
      if (!text) co_return false;
      // From here on the flag tells whether the copy was written; a failed write does not stop the
      // attempt.
      isKept = SaveCatalog(*text);
      if (!LoadCatalog(*text)) co_return false;
    }
    // A throw here leaves a freshly saved catalogue without its name, so the next attempt fetches
    // it again.
    co_await Content().Download(Content().RemoteBundles(), BundleFolder());
    // The name promises the next run a copy of this version's catalogue.
    if (isKept) PersistenceManager::Set(kDownloadedVersion, VersionInUse());
    // Comes after the complete download, so a failed attempt does not cost the bundles of the
    // earlier version.
    DropOtherVersions();
    co_return true;
  } catch (const std::exception& error) {
    LogError(fmt::format("Failed to download new bundles: {}", error.what()), false);
    co_return false;
  }
}

// While the content will not come, the player is told so and may try again at once; the attempts go on meanwhile.
void OfferRetry() {
  constexpr ScreenType kOffer = ScreenType::ConnectionProblemsScreenInitial;
  // The screen stays open across attempts, and a further failure does not open a second one.
  if (!ScreenManager::IsDefined(kOffer) || ScreenManager::IsOpen(kOffer)) return;
  ScreenManager::ShowScreen(kOffer, [] { RunState<Choice>().isRetryAsked = true; }, "", "RemoteContent");
}

void EndRetryOffer() {
  if (BaseScreen* offer = ScreenManager::FindOpen(ScreenType::ConnectionProblemsScreenInitial)) offer->HideScreen();
}

Waiting WaitForRetry(float seconds) {
  // Reset at the start, so a tap ends the wait during which it is made and does not shorten a
  // later one.
  RunState<Choice>().isRetryAsked = false;
  const double until = Time::UnscaledNow() + seconds;
  // until is captured by value because the condition is checked after this function has returned.
  return WaitUntil([until] { return RunState<Choice>().isRetryAsked || Time::UnscaledNow() >= until; });
}

Task InitializeBundles() {
  // Set first so that every early way out, with no remote version or a bad one, leaves the packed
  // version in use.
  VersionInUse() = GetLocalVersion();
  Content().SetAddressTransform(&IdTransformFunc);
  const std::string remote = GetRemoteVersion();
  if (remote.empty()) co_return;
  // Checked before the version is taken over, since it becomes part of the download address. The
  // throw leaves the packed version and catalogue in force.
  Require(platform::IsPlainRelativePath(remote), "Bad catalogue version '{}'", remote);

  VersionInUse() = remote;
  // There is no limit on attempts: done is not reported until one succeeds.
  for (int steps = 0; !co_await LoadRemoteBundles();) {
    LogError("Error while initializing bundles. Retrying...", false);
    OfferRetry();
    steps = std::min(steps + 1, kMaxRetrySteps);
    co_await WaitForRetry(static_cast<float>(steps) * kRetryStep);
  }
  EndRetryOffer();
  // Done after the remote content is complete; removed earlier, the packed catalogue would be
  // missing through all the retries.
  Content().RemoveCatalog(kPacked);
  RunState<State>().isRemoteInForce = true;
}

Task Initialize(Initializer::Done done) {
  try {
    co_await InitializeBundles();
  } catch (const std::exception& error) {
    LogError(fmt::format("Failed to initialize the content system; using packed content. {}", error.what()), true);
  }
  // Outside the try so that it is called after success and failure alike; whatever waits for this
  // step would otherwise hang. The version is settled by now, so the event names the one in force.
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

// A reference to the live text, which changes when the remote version is taken over. A caller that
// wants to notice the change must keep a copy, as DataAssets does.
const std::string& RemoteContentSystem::CatalogVersion() { return VersionInUse(); }

std::optional<std::string> RemoteContentSystem::LoadText(std::string_view address) {
  return Content().LoadText(address);
}

std::optional<std::string> RemoteContentSystem::LoadPackedText(std::string_view address) {
  return RunState<State>().packedContent.LoadText(address);
}

// Stays false when no remote version is named or when its version text is refused.
bool RemoteContentSystem::IsRemoteInForce() { return RunState<State>().isRemoteInForce; }

}  // namespace lark::inline framework
