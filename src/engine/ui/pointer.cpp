/*
 * Turns the frame's input events into calls on components, following one press at a time from
 * touch down to release. A touch is resolved to a node, and the handlers for pressing and dragging
 * are sought from there upwards. The press remembers who is still owed an Up or an Exit, and
 * passes from the pressed handler to a drag handler once the finger has gone far enough. Typed
 * text and keys skip all this and go to the focused text field.
 */
#include "engine/ui/pointer.h"

#include <optional>
#include <utility>

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/input/input.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_tree.h"

namespace lark::inline engine {
namespace {

constexpr float kDragThreshold = 30;  // Canvas units.

// The touch that is down.
struct Press {
  Ref<Node> node;
  Ref<Component> pressed;  // Still owed its Up.
  Ref<Component> hovered;  // Still owed its Exit.
  Ref<Component> dragged;
  Vec2 start{0}, last{0};
};

// Input is off while `disabledFor` is alive, and the picker counts only while its owner is.
// Neither needs clearing when its scene or owner goes.
struct State {
  std::optional<Press> press;
  Owner disabledFor{nullptr};
  Owner pickerOwner{nullptr};
  std::function<Node*(Vec2)> picker;
};

// The node that a touch lands on, unless it is in a group that does not answer.
Node* TargetAt(Vec2 screenPoint) {
  if (!Pointer::IsEnabled()) return nullptr;
  if (const std::optional<UiItem> hit = HitTestUi(Canvas::ScreenToWorld(screenPoint))) {
    // UI that does not answer still stops the touch: it yields no node, and the world picker
    // behind it is not asked.
    return hit->interactable ? hit->node : nullptr;
  }
  const State& state = RunState<State>();
  return state.pickerOwner.IsAlive() ? state.picker(screenPoint) : nullptr;
}

Component* PressableAt(Vec2 screenPoint) { return FindEnabledUpwards<PointerHandler>(TargetAt(screenPoint)); }

template <class Handler>
void Send(const Ref<Component>& target, void (Handler::*hook)(const PointerEvent&), const PointerEvent& event) {
  // Checked anew for each hook, because the one before may have disabled or destroyed the target.
  if (target && target->IsActiveAndEnabled()) Guard([&] { (target.As<Handler>()->*hook)(event); });
}

// Goes from the node to the root, nearest first, and does not stop early; a caller that wants only
// the nearest taker has to remember that it has one.
template <class Visit>
void ForEachDragHandlerUpwards(const Node* node, Visit visit) {
  for (; node; node = node->Parent()) {
    if (Component* found = FindEnabled<DragHandler>(*node)) visit(*found, dynamic_cast<DragHandler&>(*found));
  }
}

Press Begin(const PointerEvent& event) {
  Node* node = TargetAt(event.screen);
  Component* handler = FindEnabledUpwards<PointerHandler>(node);
  const Press press{.node = node, .pressed = handler, .hovered = handler, .start = event.world, .last = event.world};

  // Touching anything but the focused field itself, even empty space, ends the typing.
  if (TextField* field = TextField::Focused(); field && field != handler) Guard([field] { field->Blur(); });
  ForEachDragHandlerUpwards(node, [](Component&, DragHandler& drag) { drag.OnDragPossible(); });
  Send(press.pressed, &PointerHandler::OnPointerDown, event);
  return press;
}

void LetGo(Press& press, const PointerEvent& event, bool clicks) {
  // Emptied before the hooks run, so Up and Exit go out once: after a drag has taken over, the
  // release finds nothing left to send.
  const Ref<Component> pressed = std::exchange(press.pressed, {});
  Send(pressed, &PointerHandler::OnPointerUp, event);
  if (clicks) Send(pressed, &PointerHandler::OnPointerClick, event);
  Send(std::exchange(press.hovered, {}), &PointerHandler::OnPointerExit, event);
}

void Move(Press& press, PointerEvent event) {
  const Vec2 travel = event.world - press.start;
  // If no handler wants the drag, the next move asks again with the whole travel since the start.
  // Switching the pointer off prevents new drags, but one under way goes on.
  if (!press.dragged && glm::length(travel) >= kDragThreshold && Pointer::IsEnabled()) {
    ForEachDragHandlerUpwards(press.node.Get(), [&](Component& component, DragHandler& drag) {
      if (!press.dragged && drag.WantsDrag(travel)) press.dragged = component;
    });
    // The pressed handler gets its Up and Exit, without a Click, before the drag begins.
    if (press.dragged) LetGo(press, event, false);
    Send(press.dragged, &DragHandler::OnDragBegin, event);
  }

  // `last` follows the finger before a drag too, so the first OnDrag has only the latest step:
  // moves to 20 and then 35 give a delta of 15, not 35.
  event.delta = event.world - std::exchange(press.last, event.world);
  Send(press.dragged, &DragHandler::OnDrag, event);
  if (press.hovered && press.hovered != PressableAt(event.screen)) {
    // Sliding back brings no second Exit, yet a release there still clicks, as `pressed` is kept.
    Send(std::exchange(press.hovered, {}), &PointerHandler::OnPointerExit, event);
  }
}

void End(Press press, const PointerEvent& event, bool mayClick) {
  LetGo(press, event, mayClick && press.pressed && press.pressed == PressableAt(event.screen));
  Send(press.dragged, &DragHandler::OnDragEnd, event);
}

void Handle(const Touch& touch) {
  std::optional<Press>& press = RunState<State>().press;
  const PointerEvent event{.screen = touch.position, .world = Canvas::ScreenToWorld(touch.position)};
  if (press && touch.phase == TouchPhase::Moved) {
    Move(*press, event);
  } else if (press) {
    // A second Began means that the window lost the release.
    End(*std::exchange(press, {}), event, touch.phase == TouchPhase::Ended);
  }
  // Comes after the old press has ended, so a repeated Began closes one press and opens the next.
  if (touch.phase == TouchPhase::Began) press = Begin(event);
}

// The wheel moves what an upward or downward drag from that place would move, so a row that swipes sideways or scrolls
// sideways passes it on to the page around it.
void Handle(const Wheel& wheel) {
  DragHandler* found = nullptr;
  ForEachDragHandlerUpwards(TargetAt(wheel.position), [&](Component&, DragHandler& drag) {
    if (!found && drag.WantsDrag({0, wheel.notches})) found = &drag;
  });
  if (found) found->OnWheel(wheel.notches);
}

// While the pointer is off, typing is dropped rather than kept for later; the focus itself is left
// alone.
TextField* KeyboardTarget() { return Pointer::IsEnabled() ? TextField::Focused() : nullptr; }

void Handle(const TypedText& text) {
  if (TextField* field = KeyboardTarget()) field->Type(text.utf8);
}

void Handle(Key key) {
  if (TextField* field = KeyboardTarget()) field->Press(key);
}

}  // namespace

// Looks at neither the switch nor whether the hit answers, so it is true over a group that ignores
// touches.
bool Pointer::IsOverUi(Vec2 screenPoint) { return HitTestUi(Canvas::ScreenToWorld(screenPoint)).has_value(); }

bool Pointer::IsEnabled() { return !RunState<State>().disabledFor.IsAlive(); }

void Pointer::SetEnabled(bool enabled) {
  RunState<State>().disabledFor = enabled ? Owner(nullptr) : Owner::CurrentScene();
}

void Pointer::SetWorldPicker(Owner owner, std::function<Node*(Vec2)> pick) {
  State& state = RunState<State>();
  state.pickerOwner = std::move(owner);
  state.picker = std::move(pick);
}

PointerHandler* Pointer::HandlerAt(Vec2 screenPoint) { return dynamic_cast<PointerHandler*>(PressableAt(screenPoint)); }

void Pointer::Dispatch() {
  for (const InputEvent& event : Input::Events()) {
    // Guarded one by one, so a failing event does not cost the frame the others. Each type of
    // input event needs its own Handle overload.
    Guard([&] { std::visit([](const auto& kind) { Handle(kind); }, event); });
  }
}

}  // namespace lark::inline engine
