#pragma once

namespace lark::app {

// Start-up hook: names the class behind every screen type that can be shown.
void DefineScreens();

}  // namespace lark::app
