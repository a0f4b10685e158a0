// Content that is loaded by address, such as "MainLevels99/level5.txt". The game packs all of it, in assets/levels.
// When the configuration names a catalogue version for this build, that catalogue and its bundles are downloaded behind
// the loading screen and take the place of the packed content.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lark::inline framework {

class RemoteContentSystem {
 public:
  // Start-up hook: the initializer item, which holds the loading screen until the content is there.
  static void AddToInitializer();

  // Empty until the item has chosen a version.
  static const std::string& CatalogVersion();

  // Nothing when no catalogue in force has that address. Before the item has run, the packed content answers.
  static std::optional<std::string> LoadText(std::string_view address);
  // What the game packs under that address, whatever catalogue is in force.
  static std::optional<std::string> LoadPackedText(std::string_view address);
  // Whether a downloaded catalogue has taken the place of the packed one.
  static bool IsRemoteInForce();
};

}  // namespace lark::inline framework
