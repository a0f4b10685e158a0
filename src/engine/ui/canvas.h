// What a tree of UI stands on, and what fades, sorts and clips parts of it.
#pragma once

#include <compare>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace lark::inline engine {

// From back to front. All of them are drawn over the 3D world.
enum class SortingLayer { Default, Normal, Screens, Collect, Overlay };

struct CanvasSorting {
  SortingLayer layer = SortingLayer::Default;
  int order = 0;

  auto operator<=>(const CanvasSorting&) const = default;
};

// The topmost canvas of a tree covers the screen: kHeight units high, and as wide as the window makes it (1152 at
// 9:21, 2016 at 3:4). One further down keeps its rectangle, and lifts its subtree out of the drawing order and the
// masks around it. Within one sorting, later nodes are drawn over earlier ones.
class Canvas final : public UiComponent {
 public:
  static constexpr float kHeight = 2688;

  explicit Canvas(SortingLayer layer = SortingLayer::Default, int order = 0) : sorting{layer, order} {}

  static Vec2 Size();
  static float PixelsPerUnit();
  // Between screen points (see Viewport) and UI world space.
  static Vec2 ScreenToWorld(Vec2 screenPoint);
  static Vec2 WorldToScreen(Vec2 worldPoint);
  // Between UI world space and the 3D world as the main camera sees it; `depth` is the distance in front of it.
  static Vec2 FromWorld3D(Vec3 point);
  static Vec3 ToWorld3D(Vec2 worldPoint, float depth);

  bool IsRoot() const;
  // The enabled root canvases, oldest first.
  static std::vector<Canvas*> Roots();

  CanvasSorting sorting;
  bool overrideSorting = true;  // Off, a nested canvas is drawn with its parent.
  bool receivesTouches = true;

 private:
  void OnAttached() override;
  void OnReparented(Node* oldParent, bool keptWorldPose) override;
  void CoverScreen();
};

// A new node with a root canvas.
Canvas& AddCanvas(UiParent parent, std::string name, SortingLayer layer = SortingLayer::Default, int order = 0);

// Fades a subtree, or takes it out of play. Groups inside groups combine.
class CanvasGroup final : public UiComponent {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
  // Opaque and touchable, or neither.
  void SetShown(bool shown);

  bool interactable = true;   // Off, controls stop a touch but do not answer it.
  bool blocksTouches = true;  // Off, touches go through to what is behind.

 private:
  void CloneTo(Node& copy) const override;

  float _alpha = 1;
};

// What lies below this node shows, and can be touched, only inside its rectangle.
class Mask final : public UiComponent {
 private:
  void CloneTo(Node& copy) const override { copy.Add<Mask>(); }
};

}  // namespace lark::inline engine
