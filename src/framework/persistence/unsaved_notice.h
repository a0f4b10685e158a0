// Tells the player, above every scene, that progress is not being saved and why, for as long as the preferences cannot
// store it. The game plays on from memory meanwhile, and the notice takes no touches.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace lark::inline engine {
class Text;
}

namespace lark::inline framework {

class UnsavedNotice : public Component {
 public:
  // Start-up hook.
  static void Init();

  void Update() override;

 private:
  Node* _card = nullptr;
  Text* _reason = nullptr;
  std::string _shown;
};

}  // namespace lark::inline framework
