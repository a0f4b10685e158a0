#pragma once

#include "engine/scene/component.h"

namespace lark::services {

// For checking an integration: add it to a new node, and a corner of every scene opens the ad-quality dashboard.
class AppHarbrTestMono : public Component {
  void OnCreate() override;
};

}  // namespace lark::services
