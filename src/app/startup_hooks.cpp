#include "app/startup_hooks.h"

#include <initializer_list>

#include "engine/core/error.h"

namespace lark::app {
namespace {

void Run(std::initializer_list<void (*)()> hooks) {
  for (const auto hook : hooks) Guard(hook);
}

}  // namespace

// The order matters, since handlers run in the order they were added.
void RunHooksBeforeFirstScene() {
  Run({
      // Logging comes first, so that every later failure is written down.

      // Analytics and the app's life cycle.

      // The framework: the inventory before anything that grants, the menu flow before challenge mode, the level
      // system before everything else that hears of a win.

      // Screens and rewards.

      // Sound.

      // Online services.

      // Ads, purchases and the shop.

      // Features.

      // The menu.

      // Gameplay.
  });
}

void RunHooksAfterFirstScene() { Run({}); }

}  // namespace lark::app
