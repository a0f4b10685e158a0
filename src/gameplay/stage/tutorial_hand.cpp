/*
 * Builds a hidden hand with one looping clip per gesture, then holds it over a place in the world.
 * PointAt takes either a node, which is followed, or a fixed point; it shows the hand, starts the
 * clip and places it. LateUpdate then projects the point again, while the clips move only the
 * children and so never fight with that placing.
 */
#include "gameplay/stage/tutorial_hand.h"

#include "engine/animation/animator.h"
#include "engine/ui/widgets.h"

namespace lark::gameplay {
namespace {

constexpr Vec2 kFingertip{0.385f, 0.95f};  // In the drawing.
constexpr float kTilt = 24;
constexpr float kSwipeReach = 170;

struct Gesture {
  const char* state;
  Vec2 direction;
};
// By GridTutorialActionType.
constexpr std::array kGestures = {Gesture{"GenericTutorialTap", {0, 0}}, Gesture{"GenericTutorialSwipeLeft", {-1, 0}},
                                  Gesture{"GenericTutorialSwipeRight", {1, 0}},
                                  Gesture{"GenericTutorialSwipeUp", {0, 1}},
                                  Gesture{"GenericTutorialSwipeDown", {0, -1}}};

}  // namespace

TutorialHand& TutorialHand::Add(UiParent parent) {
  Node& node = AddRect(parent, "TutorialHand", {.size = Vec2(1)}).GetNode();
  node.Add<CanvasGroup>().blocksTouches = false;
  Image& ripple = AddImage(node, "shapes/ring", {.size = Vec2(300)}, kWhite.WithAlpha(0));
  // The pivot at the fingertip lets the hand tilt and shrink without the tip leaving its spot.
  Image& hand = AddImage(node, "icons/hand", {.size = Vec2(250), .pivot = kFingertip});
  hand.GetNode().SetLocalEuler({0, 0, kTilt});

  auto& animator = node.Add<Animator>();
  for (const Gesture& gesture : kGestures) {
    const Vec2 lifted(44, -70);
    const Vec2 end = gesture.direction * kSwipeReach;
    Clip& clip = animator.Add(gesture.state).Loop();
    clip.Scale(hand, {{0, 1.1f}, {0.35f, 0.9f}, {0.7f, 0.9f}, {1.1f, 1.1f}});
    // A right swipe has end (170, 0): the hand starts lifted at (-126, -70), presses at (-170, 0),
    // drags to (170, 0) and returns to its first key, so the loop has no jump.
    clip.Slide(hand.GetRect(), {{0, lifted - end}, {0.35f, -end}, {0.7f, end}, {1.1f, lifted - end}});
    // Only the tap, whose direction is zero, gets the spreading ring.
    if (end != Vec2(0)) continue;
    clip.Scale(ripple, {{0.35f, 0.2f}, {1, 1, Ease::OutCubic}}).Fade(ripple, {{0.33f, 0}, {0.35f, 1}, {1, 0}});
  }
  node.SetActive(false);
  return node.Add<TutorialHand>();
}

void TutorialHand::PointAt(const Component& target) {
  PointAt(target.GetNode().Position());
  // Set after the call, because the other overload clears the target.
  _target = target.GetNode();
}

void TutorialHand::PointAt(Vec3 worldPoint, GridTutorialActionType action) {
  _target = nullptr;
  _point = worldPoint;
  GetNode().SetActive(true);
  PlayAnimation(action);
  // Places the hand at once, so that it does not wait for the next update at its old position.
  LateUpdate();
}

void TutorialHand::PlayAnimation(GridTutorialActionType action) {
  const auto index = static_cast<size_t>(action);
  // An action outside the table leaves the current clip as it is.
  if (index < kGestures.size()) GetNode().Get<Animator>().Play(kGestures[index].state);
}

void TutorialHand::LateUpdate() {
  if (_target) _point = _target->Position();
  GetNode().SetPosition(Vec3(Canvas::FromWorld3D(_point), 0));
}

}  // namespace lark::gameplay
