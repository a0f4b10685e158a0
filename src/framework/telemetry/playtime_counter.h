// Counts the seconds played over the life of the install, and reports every ten minutes up to 100 ("pt10" to "pt100").
#pragma once

namespace lark::inline framework {

class PlaytimeCounter {
 public:
  // Start-up hook: the initializer item, which starts the count.
  static void AddToInitializer();
};

}  // namespace lark::inline framework
