// What the player sees before the loading screen, and when the network fails them. None reads the configuration.
#pragma once

#include "framework/screens/base_screen.h"

namespace lark::inline framework {

// Serves two types: ConnectionProblems in play, and ConnectionProblemsScreenInitial, whose completion is the retry.
class ConnectionProblemsScreen : public OnCompleteScreen {
  void Build(Node& root) override;
};

// The scene "Initial", and the templates "WaitScreen" and "ForceUpdateScreen".
void BuildSplashScene(Node& root);
void BuildWaitScreen(Node& root);
void BuildForceUpdateScreen(Node& root);

}  // namespace lark::inline framework
