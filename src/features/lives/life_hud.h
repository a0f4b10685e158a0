// How lives look outside their screen: the counter, the row of hearts, and the warnings.
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::features {

// The counter "Lives", which opens the life screen and is where won lives fly to. Hidden while lives are inactive.
kit::CounterView& AddLifeButton(UiParent parent, const Place& place = {});

// One heart for each life that the player can hold. A life gained while it shows pops into its place.
class LifeBar final : public Component {
 public:
  static LifeBar& Create(UiParent parent);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void ShowHearts(bool isUpdate);

  Node* _row = nullptr;
  std::vector<Animator*> _hearts;
  int _shown = 0;
};

// Start-up hook: the looks of the fail and quit warnings.
void DefineLifeWarnings();

}  // namespace lark::features
