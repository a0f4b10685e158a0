#pragma once

#include <deque>

#include "platform/desktop/stand_in.h"
#include "platform/folders.h"

namespace lark::platform {

// The app's folders, and the lock that keeps a second copy of the game out of them.
// Script: "reinstall": true.
class DesktopFolders final : public AppFolders, public StandIn {
 public:
  explicit DesktopFolders(const std::filesystem::path& dataDir);

  // Deletes all but the state folder, as removing the app from a phone would. Only between runs.
  void Reinstall();

  void BeginRun() override;
  void EndRun(bool) override { _running = false; }
  void Script(ScriptKeys& keys) override;
  Json Report() override;

  // Apart from the data folder, which the game wipes while the store is open.
  std::filesystem::path preferences;

 private:
  void MakeFolders() const;

  class FolderLock {
   public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

   private:
    int _descriptor;
  };

  std::deque<FolderLock> _locks;
  bool _running = false;
};

}  // namespace lark::platform
