#pragma once

#include "platform/desktop/stand_in.h"
#include "platform/folders.h"

namespace lark::platform {

// The app's folders, and the lock that keeps a second copy of the game out of them.
// Script: "reinstall": true.
class DesktopFolders final : public AppFolders, public StandIn {
 public:
  explicit DesktopFolders(const std::filesystem::path& dataDir);
  ~DesktopFolders() override;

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

  int _lock = -1;
  bool _running = false;
};

}  // namespace lark::platform
