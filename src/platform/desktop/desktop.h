// The device that the game runs on, when that is a desktop. It owns one stand-in for each service and outlives app
// runs, so a test can quit or kill the app, look at what it left, and launch it again:
//
//   Desktop desktop({.dataDir = folder});
//   { AppRun run;  desktop.BeginRun();  desktop.BeginFrame();  StepFrame();  desktop.EndFrame(); }
//   desktop.EndRun(/*killed=*/false);
//
// To add a service: an interface with its accessor in platform/, a StandIn here, and a line in the constructor.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "platform/desktop/desktop_options.h"
#include "platform/desktop/stand_in.h"
#include "platform/folders.h"

namespace lark::platform {

class Desktop {
 public:
  // Throws, with a one-line message, when the folders cannot be made or another copy of the game is using them.
  explicit Desktop(const DesktopOptions& options);
  ~Desktop();

  // Installs the services in the current app run.
  void BeginRun();
  // Call it once the run is destroyed. A kill drops the preference changes of an unfinished frame.
  void EndRun(bool killed);
  bool IsRunning() const { return _running; }

  // Moves a stepped clock and delivers the answers that have come.
  void BeginFrame();
  // Stores the frame's preference changes. Also call it after signalling a pause, when no frame follows.
  void EndFrame();
  // When a service next needs a frame, and frames left unstepped before then.
  Due NextDue() const;
  void SkipFrames(std::int64_t count);

  // desktop.Get<DesktopClock>().Advance(TimeSpan::FromDays(1));
  template <typename Implementation>
  Implementation& Get() const {
    Implementation* found = Find<Implementation>();
    Require(found, "The desktop has no such stand-in");
    return *found;
  }
  template <typename Implementation>
  Implementation* Find() const {
    for (const Service& service : _services) {
      if (auto* found = dynamic_cast<Implementation*>(service.standIn.get())) return found;
    }
    return nullptr;
  }
  // Also for a stand-in that a higher layer makes.
  template <typename Interface, typename Implementation, typename... Args>
  Implementation& Add(std::string name, Args&&... args) {
    auto owned = std::make_unique<Implementation>(std::forward<Args>(args)...);
    Implementation& standIn = *owned;
    standIn._keepsRecords = _keepsRecords;
    _services.push_back({std::move(name), std::move(owned), [&standIn] { Services::Install<Interface>(standIn); }});
    if (_running) _services.back().install();
    return standIn;
  }
  bool IsDriven() const { return _driven; }
  bool KeepsRecords() const { return _keepsRecords; }
  const AppFolders& GetFolders() const;

  // The driver's `service` command: scripts the named stand-in and answers its report, or none for an unknown name.
  std::optional<Json> RunServiceCommand(std::string_view name, const Json& command);

 private:
  struct Service {
    std::string name;
    std::unique_ptr<StandIn> standIn;
    Action install;
  };

  const bool _driven;
  const bool _keepsRecords;
  std::vector<Service> _services;
  bool _running = false;
};

}  // namespace lark::platform
