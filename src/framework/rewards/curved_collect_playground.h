#pragma once

#include "engine/ui/button.h"
#include "framework/rewards/curved_collect.h"

namespace lark::inline framework {

// For tuning a flight: put it beside a button, and each tap plays the settings.
class CurvedCollectTest final : public Component {
 public:
  CurvedCollectParameters parameters;

 private:
  void OnCreate() override {
    GetNode().Get<Button>().onClick.Subscribe(this, [this] { CurvedCollect::Build(parameters).Play(); });
  }
};

}  // namespace lark::inline framework
