// The view that blocks input while a request runs. It is counted: it stays until the last caller has hidden it.
#pragma once

namespace lark::inline framework {

class WaitScreenManager {
 public:
  static void Show();
  // Throws without a matching Show.
  static void Hide();

  // Shows it for a scope, so that a routine that fails or is dropped cannot leave the game blocked.
  class Scope {
   public:
    explicit Scope(bool show = true);
    Scope(const Scope&) = delete;
    ~Scope();

   private:
    bool _shown;
  };
};

}  // namespace lark::inline framework
