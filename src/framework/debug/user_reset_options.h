#pragma once

namespace lark::inline framework {

class UserResetSrDebugOptions {
 public:
  // Has the backend forget the user. Only when it confirms that, the device is cleared and the app quits.
  static void DeleteUserAndReset();
};

}  // namespace lark::inline framework
