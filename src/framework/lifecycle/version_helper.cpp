/*
 * Works out whether this run is a first install, an update or a repeat by comparing the build
 * number in the assets with the one saved by the previous run. CheckVersion drives it: it fixes
 * the status, lets the listeners hear the old and new numbers, and only then writes the installed
 * list and the last-run number. The run's State keeps what has been read, so later calls use
 * memory instead of the asset or the save.
 */
#include "framework/lifecycle/version_helper.h"

#include "engine/core/assets.h"
#include "engine/core/formats.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/startup/initializer.h"
#include "platform/device.h"

namespace lark::inline framework {
namespace {

constexpr int kNeverRan = -1;

const PersistedItem<int> kLastVersion{"KivoVersion", kNeverRan};
const PersistedItem<std::string> kInstallAppVersion{"InstalledAppVersions", "{'Versions':[]}"};

struct State {
  std::optional<int> version;
  SessionVersionStatus status = SessionVersionStatus::NotDetermined;
  std::optional<std::vector<int>> installedVersions;
  Event<int, int> onVersionCheck;
};

std::vector<int> ReadInstalledVersions() {
  std::string text = PersistenceManager::Get(kInstallAppVersion);
  // Records saved by UpdateInstalledVersionsListIfNeeded already have double quotes and pass
  // through unchanged.
  std::ranges::replace(text, '\'', '"');  // The default record is written with single quotes.
  try {
    return Json::parse(text).at("Versions").get<std::vector<int>>();
  } catch (const Json::exception& error) {
    Log::Warn("The record of installed versions is unreadable and starts anew: {}", error.what());
    return {};
  }
}

std::vector<int>& Installed() {
  auto& versions = RunState<State>().installedVersions;
  // An empty list also counts as loaded. The caller gets the cached list itself, so a change to it
  // must be followed by a Set to reach the save.
  if (!versions) versions = ReadInstalledVersions();
  return *versions;
}

}  // namespace

void VersionHelper::AddToInitializables() {
  Initializer::AddToInitializables({.selfType = InitializableType::VersionHelper, .initialize = [](Action done) {
                                      CheckVersion();
                                      done();
                                    }});
}

void VersionHelper::CheckVersion() {
  if (const int last = PersistenceManager::Get(kLastVersion); last > Version()) {
    Log::Warn(
        "This save was written by build {}, newer than this one ({}); a record that this build cannot read is set "
        "aside as it is met",
        last, Version());
  }
  // The status has to be fixed while kLastVersion still holds the previous run's number. A first
  // call after the Set below would compare equal numbers and answer NoChange.
  GetSessionVersionStatus();
  OnVersionCheck().Raise(PersistenceManager::Get(kLastVersion), Version());
  UpdateInstalledVersionsListIfNeeded();
  PersistenceManager::Set(kLastVersion, Version());
}

Event<int, int>& VersionHelper::OnVersionCheck() { return RunState<State>().onVersionCheck; }

int VersionHelper::Version() {
  std::optional<int>& version = RunState<State>().version;
  if (!version) version = ParseInt(Assets::Read("data/version.txt"));
  Require(version, "data/version.txt holds no build number");
  return *version;
}

engine::Version VersionHelper::GetGameVersion() {
  const std::string& text = platform::Device().App().version;
  const auto version = engine::Version::Parse(text);
  Require(version, "The app's version \"{}\" is no version number", text);
  return *version;
}

SessionVersionStatus VersionHelper::GetSessionVersionStatus() {
  using enum SessionVersionStatus;
  SessionVersionStatus& status = RunState<State>().status;
  if (status == NotDetermined) {
    const int last = PersistenceManager::Get(kLastVersion);
    // With this build at 310, a saved -1 gives NewInstall, 300 gives Updated, and both 310 and a
    // newer 320 give NoChange.
    status = last == kNeverRan ? NewInstall : last < Version() ? Updated : NoChange;
  }
  return status;
}

const std::vector<int>& VersionHelper::InstalledVersions() { return Installed(); }

void VersionHelper::UpdateInstalledVersionsListIfNeeded() {
  // Going back to a build that is already listed adds nothing, so the list gains no duplicates.
  if (IsUserInstalledTheVersion(Version())) return;
  Installed().push_back(Version());
  PersistenceManager::Set(kInstallAppVersion, Json{{"Versions", Installed()}}.dump());
}

bool VersionHelper::IsUserInstalledTheVersion(int version) { return std::ranges::count(Installed(), version) > 0; }

// The minimum can differ from the first entry: for [310, 300] the answer is 300.
int VersionHelper::GetInstallVersion() { return Installed().empty() ? 0 : std::ranges::min(Installed()); }

}  // namespace lark::inline framework
