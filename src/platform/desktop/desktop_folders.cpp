#include "platform/desktop/desktop_folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/error.h"

namespace lark::platform {
namespace fs = std::filesystem;
namespace {

fs::path XdgFolder(const char* variable, const char* underHome) {
  if (const char* set = std::getenv(variable); set && fs::path(set).is_absolute()) return fs::path(set) / "gridlark";
  const char* home = std::getenv("HOME");
  Require(home && *home, "HOME is not set; name a folder with --data-dir");
  return fs::path(home) / underHome / "gridlark";
}

}  // namespace

DesktopFolders::DesktopFolders(const fs::path& dataDir) {
  if (dataDir.empty()) {
    const fs::path share = XdgFolder("XDG_DATA_HOME", ".local/share");
    data = share / "data";
    preferences = share / "preferences";
    cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    state = XdgFolder("XDG_STATE_HOME", ".local/state");
  } else {
    // The names are ours alone: a wipe must never meet a "data" or "cache" that the user had there.
    const fs::path root = fs::absolute(dataDir);
    data = root / "gridlark-data";
    preferences = root / "gridlark-preferences";
    cache = root / "gridlark-cache";
    state = root / "gridlark-state";
  }
  MakeFolders();

  // The progress and the device's own server each belong to one copy of the game at a time, and either folder may be
  // shared alone. A folder is locked rather than a file in it, so that no wipe can take a lock away, and locking needs
  // no right to write, so a save on a read-only disk still opens.
  for (const fs::path& folder : {data.parent_path(), state}) _locks.emplace_back(folder);
}

DesktopFolders::FolderLock::FolderLock(const fs::path& folder)
    : _descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (_descriptor < 0) Fail("Cannot open {}: {}", folder.string(), std::strerror(errno));
  if (flock(_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(_descriptor);
    Fail("Another copy of the game is using {}", folder.string());
  }
}

DesktopFolders::FolderLock::~FolderLock() { close(_descriptor); }

void DesktopFolders::MakeFolders() const {
  for (const fs::path& folder : {data, preferences, cache, state}) {
    std::error_code error;
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    Require(fs::is_directory(folder), "Cannot make the folder {}: {}", folder.string(), error.message());
  }
}

void DesktopFolders::Reinstall() {
  Require(!_running, "The app is running");
  for (const fs::path& folder : {data, preferences, cache}) fs::remove_all(folder);
  MakeFolders();
}

void DesktopFolders::BeginRun() {
  _running = true;
  MakeFolders();
}

void DesktopFolders::Script(ScriptKeys& keys) {
  if (keys.IsTrue("reinstall")) Reinstall();
}

Json DesktopFolders::Report() {
  return {{"data", data.string()},
          {"preferences", preferences.string()},
          {"cache", cache.string()},
          {"state", state.string()}};
}

}  // namespace lark::platform
