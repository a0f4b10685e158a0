#pragma once

namespace lark::inline framework {

// The platform that the game presents itself as to the backend and the SDKs, whatever it runs on.
class PlatformUtils {
 public:
  static constexpr bool IsAndroid() { return true; }
  static constexpr bool IsIOS() { return false; }
  static constexpr bool IsEditor() { return false; }
};

}  // namespace lark::inline framework
