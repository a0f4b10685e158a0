// The first scene. It holds the game back while the start-up sequence runs against the backend, one step after the
// other: country, consent, login (a blocked user is replaced), inventory, configuration, the forced-update check and
// crash reporting. Then it raises OnSplashEnd and hands over to the loading screen, which runs the initializer.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace lark::inline framework {

class SplashController : public Component {
 public:
  // Start-up hook, after the first scene has loaded: starts the sequence. Also the retry of the connection screen.
  static void Init();
  // The sequence is under way, or waits for the player's consent.
  static bool IsWorking();
  // Raised once, just before the loading screen is made. Subscribe from a start-up hook.
  static Event<>& OnSplashEnd();
  static void ShowForceUpdateScreen();

 protected:
  void OnCreate() override;

 private:
  Task Initialize();
};

}  // namespace lark::inline framework
