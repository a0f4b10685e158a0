#pragma once

#include <memory>
#include <vector>

#include "engine/ui/rect_transform.h"

class b2Body;
class b2World;

namespace lark::features {

// An open box, the size of its rectangle, in which child nodes fall, roll and pile up as discs.
class BadgePit : public UiComponent {
 public:
  BadgePit();
  ~BadgePit() override;

  // Lets go of a child, somewhere above the box, with a push and a twist.
  void Drop(Node& badge, float radius);
  void SetRadius(const Node& badge, float radius);
  // Destroys the badges.
  void Clear();

 private:
  struct Disc {
    Ref<Node> node;
    b2Body* body;
  };

  void Update() override;
  void BuildWorld();

  std::unique_ptr<b2World> _world;
  std::vector<Disc> _discs;
};

}  // namespace lark::features
