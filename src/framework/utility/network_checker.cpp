/*
 * Shows the connection problems screen when the network check before a level fails.
 */
#include "framework/utility/network_checker.h"

#include "framework/screens/screen_manager.h"

namespace lark::inline framework {

void NetworkChecker::OnFail() { ScreenManager::ShowScreen(ScreenType::ConnectionProblems); }

}  // namespace lark::inline framework
