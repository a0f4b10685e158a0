// What the operating system tells the app, and the app's wish to end. Components hear the same through their
// OnApplication... hooks, after these events.
#pragma once

#include "engine/core/event.h"

namespace lark::inline engine {

class Application {
 public:
  static Event<bool>& OnPause();  // true when sent to the background
  static Event<bool>& OnFocus();
  static Event<>& OnWantsToQuit();
  static Event<>& OnQuit();
  static Event<>& OnLowMemory();

  static bool IsPaused();
  static bool HasFocus();
  // True from OnQuit on.
  static bool IsQuitting();

  // Ends the run in order, once this frame is over.
  static void Quit();
  static bool IsQuitRequested();

  // Called by whoever hosts the run. Each does nothing when nothing changes.
  static void SignalPause(bool paused);
  static void SignalFocus(bool focused);
  static void SignalQuit();
};

}  // namespace lark::inline engine
