// One of a pair of bollards, of which one is raised and blocks the road. A tap on that one costs a move, lowers it and
// raises the other. The state is the grid's (board/presses.h); this shows it and takes the tap.
#pragma once

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/ui/pointer.h"
#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::inline engine {
class MeshRenderer;
}

namespace lark::gameplay {

class LevelHandler;

class Press : public PoolObject, public PointerHandler {
 public:
  static void Build(Node& root);

  void Initialize(LevelHandler& board, Coord cell, int group);
  Coord GetCoord() const { return _cell; }
  bool IsBlock() const;

  // Both presses of the pair refuse taps while a leaving vehicle is on its way over either. Calls nest.
  void SetForceInterruptClickable(bool state);
  // Swaps the pair free of charge.
  void PretendClicked();
  void OnVehicleCrashed();

  // For the tutorial; a new level clears them.
  bool forceInterruptClickable = false;  // This press refuses taps.
  bool isTutorial = false;               // It takes them although input is switched off.
  Event<> onClicked;                     // After the swap.

 private:
  void OnPointerClick(const PointerEvent&) override;
  Press* ConnectedPress() const;
  void ShowState();

  Ref<LevelHandler> _board;
  Coord _cell;
  Color _color;
  int _passingVehicles = 0;
  MeshRenderer* _bollard = nullptr;
  MeshRenderer* _emblem = nullptr;
  MeshRenderer* _rim = nullptr;
};

}  // namespace lark::gameplay
