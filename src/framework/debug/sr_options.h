#pragma once

namespace lark::inline framework {

class SROptions {
 public:
  // Start-up hook. Adds the game-wide debug options, and has the panel started at the end of the splash if the
  // configuration then says "SRDebugEnabled".
  static void Init();
};

}  // namespace lark::inline framework
