// Keeps a bank of fog on the road ahead of the camera during a survivor run, facing it.
#pragma once

#include "engine/scene/node.h"

namespace lark::gameplay {

class FogManager : public Component {
 public:
  Ref<Node> mainCam;
  Ref<Node> end2;  // Followed instead on the way to the finish.
  Ref<Node> visuals;
  float cameraOffset = 100;

  // Step 1 hides the fog; any other shows it ahead of `end2`.
  void SwipeToEnd(int step);

 private:
  void OnCreate() override;
  void Update() override;
};

}  // namespace lark::gameplay
