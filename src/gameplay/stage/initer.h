// The level's entry in the game scene. On its first frame it turns the loaded level text into a board, or into the two
// boards of a survivor run, and starts the rules; the game scene starts what stands on them as it hears of that.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/node.h"

namespace lark::inline engine {
class VirtualCamera;
}

namespace lark::gameplay {

class LevelHandler;

class Initer : public Component {
 public:
  explicit Initer(VirtualCamera& camera) : _virtualCamera(camera) {}

  // Throws outside the game scene.
  static Initer& Get();

  VirtualCamera& GetVirtualCamera() const { return _virtualCamera; }
  // Where a survivor run ends: stage 0 is the area at the end of the second board's road.
  Ref<Node> GetHouse(int stage) const { return stage == 0 ? _successArea5 : successArea10; }

  Ref<Node> successArea10;

  // The rules have started the level.
  Event<> onPlayStarted;
  // No board could be built, and the pools have taken back what was; whether a survivor stage never came.
  Event<bool /*isStageMissing*/> onUnplayable;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

  bool TryBuildLevel();
  LevelHandler& AddBoard(const std::string& text, int index);
  void StartPlay();
  void PlaceHyperChargeTarget();

  VirtualCamera& _virtualCamera;
  Ref<Node> _successArea5;
  std::string _address;  // Of the file being built, for the report when it is bad.
  bool _isStageMissing = false;
};

}  // namespace lark::gameplay
