#include "engine/render/world_view.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/frame_input.h"
#include "engine/scene/scene.h"

namespace lark::inline engine {
namespace {

// Shadows lie on one level, just above roads and their markings.
constexpr float kShadowLevel = 0.12f;
constexpr Color kShadowColor = Rgb(0x142450, 0.34f);
constexpr float kShadowSpread = 1.25f;  // The pictures' soft rim lies outside the footprint.
constexpr float kShadowFadeHeight = 30;
// The screen is widened by this much for culling, since a shadow can show when its model does not.
constexpr float kCullingMargin = 1.15f;
// How far above a floor a point may lie and still meet it in the depth, which holds distances only so finely.
constexpr float kFloorTie = 0.01f;

// The lowest corner of a mesh's bounding box in the world.
float BoxBottom(const Mesh& mesh, const Mat4& t) {
  float lowest = t[3].y;
  for (int axis = 0; axis < 3; ++axis) {
    lowest += std::min(t[axis].y * mesh.boundsMin[axis], t[axis].y * mesh.boundsMax[axis]);
  }
  return lowest;
}

// The lowest of a mesh's corners in the world, which may lie well above its turned bounding box's lowest corner.
float Bottom(const Mesh& mesh, const Mat4& t) {
  float lowest = std::numeric_limits<float>::max();
  for (const MeshVertex& vertex : mesh.vertices) {
    const Vec3& p = vertex.position;
    lowest = std::min(lowest, t[0].y * p.x + t[1].y * p.y + t[2].y * p.z + t[3].y);
  }
  return lowest;
}

}  // namespace

WorldView::WorldView(const Camera& camera)
    : _camera(camera), _toClip(camera.WorldToClip()), _background(camera.background) {
  Visit(Scene::Root());
  Visit(Scene::Persistent());
  std::ranges::stable_sort(_waiting, {}, [](const Flat& flat) { return std::pair(flat.sorting.order, -flat.depth); });
  for (const Flat& flat : _waiting) flat.draw(flat.sorting.onTop ? _flatsOnTop : _flats);
  ClearWithFloor();

  // Cameras look down: the tall before the low lets the depth test spare the ground, and blending needs the reverse.
  std::ranges::stable_sort(_solids.batches, std::greater(), &MeshBatch::top);
  std::ranges::stable_sort(_translucents.batches, std::less(), &MeshBatch::top);
}

void WorldView::AddMesh(const MeshPtr& mesh, const MeshInstance& instance, bool castsShadow) {
  if (!IsInView(*mesh, instance.transform)) return;
  Batches& group = mesh->translucent || instance.tint.a < 1 ? _translucents : _solids;
  const auto [place, isNew] = group.indexOf.try_emplace(mesh.get(), group.batches.size());
  if (isNew) group.batches.push_back({mesh, {}, (instance.transform * Vec4(0, mesh->boundsMax.y, 0, 1)).y});
  group.batches[place->second].instances.push_back(instance);
  if (mesh->floor) ++_floors;
  if (mesh->floor && MayClearWith(*mesh, instance)) {
    _floorBatch = place->second;
  } else {
    _lowest = std::min(_lowest, BoxBottom(*mesh, instance.transform));
  }
  if (!castsShadow) return;
  for (const ContactShadow& shadow : mesh->shadows) AddShadow(shadow, instance);
}

void WorldView::AddFlat(Sorting sorting, Vec3 position, std::function<void(DrawList&)> draw) {
  _waiting.push_back({sorting, (_toClip * Vec4(position, 1)).w, std::move(draw)});
}

Mat4 WorldView::FacingCamera(const Node& node) const {
  return glm::scale(glm::translate(Mat4(1), node.Position()) * glm::mat4_cast(_camera.GetNode().Rotation()),
                    node.WorldScale());
}

bool WorldView::IsEmpty() const { return Solids().empty() && Translucents().empty() && _waiting.empty(); }

void WorldView::Visit(const Node& node) {
  if (!node.IsActiveInHierarchy()) return;
  if (_camera.Sees(node.layer)) {
    for (const auto& component : node.Components()) {
      const auto* renderable = dynamic_cast<const Renderable*>(component.get());
      if (renderable && renderable->IsEnabled()) renderable->Submit(*this);
    }
  }
  for (const Node* child : node.Children()) Visit(*child);
}

// The bounding box is out of view when all of it lies beyond one side of the view.
bool WorldView::IsInView(const Mesh& mesh, const Mat4& transform) const {
  const Mat4 toClip = _toClip * transform;
  const Vec3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
  const Vec4 centre = toClip * Vec4(mesh.boundsMin + half, 1);
  for (const Vec4& side : {Vec4(1, 0, 0, kCullingMargin), Vec4(-1, 0, 0, kCullingMargin), Vec4(0, 1, 0, kCullingMargin),
                           Vec4(0, -1, 0, kCullingMargin), Vec4(0, 0, -1, 1)}) {
    if (glm::dot(side, centre) + glm::dot(glm::abs(Vec3(side * toClip)), half) < 0) return false;
  }
  return true;
}

// A floor seen plain: solid, untinted, without fog, still facing straight up, and with the camera above it.
bool WorldView::MayClearWith(const Mesh& mesh, const MeshInstance& instance) const {
  const Mat4& t = instance.transform;
  return !mesh.translucent && instance.tint == kWhite && instance.flash.a == 0 && !_camera.fog && t[0].y == 0 &&
         t[2].y == 0 && t[1].x == 0 && t[1].z == 0 && t[1].y > 0 &&
         _camera.GetNode().Position().y > (t * Vec4(0, mesh.floor->height, 0, 1)).y;
}

// The picture is cleared with the floor's colour, and the floor left out, when that shows the same picture: where it is
// the only floor in view, it hides only what reaches down to it. So it is drawn only over the meshes that do, and
// everywhere when a flat thing does.
void WorldView::ClearWithFloor() {
  if (!_floorBatch || _floors != 1) return;
  MeshBatch& batch = _solids.batches[*_floorBatch];
  const Floor& floor = *batch.mesh->floor;
  const float height = (batch.instances.front().transform * Vec4(0, floor.height, 0, 1)).y;
  for (const DrawList* list : {&_shadows, &_flats}) {
    for (const DrawVertex& vertex : list->Vertices()) {
      if (vertex.position.y <= height + kFloorTie) return;
    }
  }
  if (_lowest <= height + kFloorTie) {
    const std::optional<PixelRect> reached = ReachingDownTo(height + kFloorTie);
    if (reached && *reached == PixelRect{glm::ivec2(0), glm::ivec2(_camera.PixelSize())}) return;
    if (reached) batch.floorWithin = DrawList::Clip{Vec2(reached->min), Vec2(reached->max)};
  }
  batch.floorCleared = true;
  _background = {floor.color[0] / 255.0f, floor.color[1] / 255.0f, floor.color[2] / 255.0f, 1};
}

std::optional<PixelRect> WorldView::ReachingDownTo(float height) const {
  const glm::ivec2 picture(_camera.PixelSize());
  std::optional<PixelRect> reached;
  for (const Batches* group : {&_solids, &_translucents}) {
    for (std::size_t i = 0; i < group->batches.size(); ++i) {
      if (group == &_solids && i == _floorBatch) continue;
      const MeshBatch& batch = group->batches[i];
      for (const MeshInstance& instance : batch.instances) {
        if (BoxBottom(*batch.mesh, instance.transform) > height || Bottom(*batch.mesh, instance.transform) > height) {
          continue;
        }
        const PixelRect rect = PixelsOf(*batch.mesh, instance, _toClip, picture);
        reached = reached ? PixelRect{glm::min(reached->min, rect.min), glm::max(reached->max, rect.max)} : rect;
      }
    }
  }
  return reached;
}

void WorldView::AddShadow(const ContactShadow& shadow, const MeshInstance& instance) {
  const Vec3 caster = instance.transform * Vec4(shadow.centre, 1);
  const float strength = instance.tint.a * (1 - caster.y / kShadowFadeHeight);
  if (caster.y < 0 || strength <= 0) return;
  constexpr Vec4 kLevel{1, 0, 1, 0};
  const Vec3 fallen = caster - kToLight * (caster.y / kToLight.y) + kUp * kShadowLevel;
  const Mat4 ground(instance.transform[0] * kLevel, instance.transform[2] * kLevel, Vec4(0), Vec4(fallen, 1));
  const Vec2 half = shadow.size * (kShadowSpread / 2);
  _shadows.AddRect(shadow.round ? _roundShadow : _boxShadow, ground, -half, half,
                   kShadowColor.WithAlpha(kShadowColor.a * strength));
}

}  // namespace lark::inline engine
