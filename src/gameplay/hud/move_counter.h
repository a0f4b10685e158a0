// The plate with the level and its moves, and the ways in which it shows a penalty. Hidden, it shows none.
#pragma once

#include <string>

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::gameplay {

class MoveCounter : public UiComponent {
 public:
  // `hud` covers the screen; the red light's flash goes there.
  static MoveCounter& Add(Node& hud, const std::string& level, const Place& place);

  void SetMoves(int moves);
  void PlayRedLight();
  void PlayBlast(int moves, bool forRocket);
  // A move has flown in.
  void PlayCount();

 private:
  void AddStates(Node& body, Image& paper, Image& pressure);
  void Play(std::string_view state, int deducted);

  Text* _movesLeftText = nullptr;
  Text* _moveDeductText = nullptr;
  Animator* _animator = nullptr;
  Node* _explosion = nullptr;
};

}  // namespace lark::gameplay
