/*
 * Converts between screen points, UI units and the 3D world, and keeps root canvases as large as
 * the screen. A canvas lists itself in RunState when attached, and fits itself to the screen then,
 * on each resize of the viewport and when its parent changes.
 */
#include "engine/ui/canvas.h"

#include "engine/core/app_run.h"
#include "engine/input/viewport.h"
#include "engine/render/camera.h"

namespace lark::inline engine {
namespace {

struct State {
  std::vector<Ref<Canvas>> canvases;
};

const Camera& MainCamera() {
  Require(Camera::Main() != nullptr, "There is no main camera");
  return *Camera::Main();
}

}  // namespace

Vec2 Canvas::Size() { return {Viewport::Size().x / PixelsPerUnit(), kHeight}; }

// Height alone sets the scale: a window 756 by 1344 pixels has 0.5 pixels per unit and is 1512
// units wide.
float Canvas::PixelsPerUnit() { return Viewport::Size().y / kHeight; }

// The UI world has its origin in the middle of the screen.
Vec2 Canvas::ScreenToWorld(Vec2 screenPoint) { return (screenPoint - Viewport::Size() / 2.0f) / PixelsPerUnit(); }

Vec2 Canvas::WorldToScreen(Vec2 worldPoint) { return worldPoint * PixelsPerUnit() + Viewport::Size() / 2.0f; }

Vec2 Canvas::FromWorld3D(Vec3 point) { return ScreenToWorld(MainCamera().WorldToScreenPoint(point)); }

Vec3 Canvas::ToWorld3D(Vec2 worldPoint, float depth) {
  return MainCamera().ScreenToWorldPoint(Vec3(WorldToScreen(worldPoint), depth));
}

bool Canvas::IsRoot() const { return !GetNode().Parent() || !GetNode().Parent()->FindInParents<Canvas>(); }

std::vector<Canvas*> Canvas::Roots() {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& canvas : RunState<State>().canvases) {
    if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRoot()) roots.push_back(canvas.Get());
  }
  return roots;
}

void Canvas::OnAttached() {
  UiComponent::OnAttached();
  auto& canvases = RunState<State>().canvases;
  // Clears entries whose canvas is gone. More may appear before the next canvas is attached, so
  // Roots checks for them too.
  std::erase(canvases, nullptr);
  canvases.emplace_back(this);
  Viewport::OnResized().Subscribe(this, &Canvas::CoverScreen);
  CoverScreen();
}

// The move may have turned a nested canvas into a root, which must then take the screen's size.
void Canvas::OnReparented(Node*, bool) { CoverScreen(); }

void Canvas::CoverScreen() {
  if (IsRoot()) GetRect().SetPlace({.size = Size()});
}

Canvas& AddCanvas(UiParent parent, std::string name, SortingLayer layer, int order) {
  return parent.node.AddChild(std::move(name)).Add<Canvas>(layer, order);
}

void CanvasGroup::SetShown(bool shown) {
  _alpha = shown ? 1 : 0;
  interactable = blocksTouches = shown;
}

void CanvasGroup::CloneTo(Node& copy) const {
  auto& group = copy.Add<CanvasGroup>();
  group._alpha = _alpha;
  group.interactable = interactable;
  group.blocksTouches = blocksTouches;
}

}  // namespace lark::inline engine
