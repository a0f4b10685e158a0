#pragma once

namespace lark::inline framework {

// Start-up hook: the debug panel's options for the initializer, levels, challenge mode, the inventory and the clock.
void AddFrameworkDebugOptions();

}  // namespace lark::inline framework
