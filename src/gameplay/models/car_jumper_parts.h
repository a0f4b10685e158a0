// The three kinds of part that a car jumper is made from. Each is a new child whose clip player is answered.
#pragma once

#include "engine/animation/animator.h"

namespace lark::gameplay {

// How high a platform lifts its car, and how long it takes either way.
inline constexpr float kCarLiftHeight = 3.5f;
inline constexpr float kCarLiftSeconds = 0.5f;
inline constexpr Ease kCarLiftEase = Ease::InQuart;
inline constexpr Ease kCarLandingEase = Ease::InQuad;

// "CarLiftUp", "CarLiftDown" and "CarLiftDisappear".
Animator& AddJumperPlatform(Node& parent);
// One unit long from its node towards +z, to be stretched. "CableDisappear".
Animator& AddJumperCable(Node& parent);
// One cell wide, with arrows along z. "ChainElementAppear", "ChainElementPress", "ChainElementRelease" and
// "ChainElementDisappear".
Animator& AddJumperButton(Node& parent);

}  // namespace lark::gameplay
