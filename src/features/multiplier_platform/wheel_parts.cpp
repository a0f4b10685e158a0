/*
 * Builds the ring of cells from a count, a radius and the camera's direction, and draws the fill
 * rings as arc meshes. Placing works out one base angle, removes the old cell nodes, then gives
 * every new cell a label at its centre and a separator at its end, where templates for them are
 * set. The rings keep a fill share and rebuild their mesh on each change, which is also how their
 * tweens move them. The fill ring needs its cell count before it is animated, because its
 * animations count in steps of one cell.
 */
#include "features/multiplier_platform/wheel_parts.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/error.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/node.h"

namespace lark::features {
namespace {

constexpr float kDegToRad = 0.017453292f;

// A vector too short to have a direction becomes zero, since dividing by its length would give
// infinite or undefined parts.
Vec3 SafeNormal(Vec3 v) {
  const float length = glm::length(v);
  return length <= 0.00001f ? Vec3(0) : v / length;
}

}  // namespace

// ---- Cell texts ----

void MultiplierPlatformCellText::SetText(int value) { Text().text = fmt::format("x{}", value); }

// "x3" loses its "x" and parses to 3 with one character used. "x3a" also parses to 3, but leaves a
// character over and so fails the length check.
int MultiplierPlatformCellText::GetDecimalValue() const {
  std::string digits = Text().text;
  std::erase(digits, 'x');
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(digits, &used);
  } catch (const std::exception&) {
    // Text that is no number, or one too large for an int, ends up in the same failure as leftover
    // characters.
    used = 0;
  }
  // The test for empty digits is needed on its own: a bare "x" leaves nothing to parse, and then
  // zero characters used would equal a length of zero.
  Require(!digits.empty() && used == digits.size(), "A wheel cell reads \"{}\", which is no multiplier", Text().text);
  return value;
}

void MultiplierPlatformCellText::SetMargins(Vec4 margins) {
  Node& node = GetNode();
  // The position before the first shift is kept, so that repeated calls start from it and do not
  // add up.
  if (!_restingPosition) _restingPosition = node.LocalPosition();
  _margins = margins;
  // A wider margin on one side pushes the figure to the other, by half the difference, in the text's own units.
  const float shift = (margins.x - margins.z) / 2 * Text().box.x;
  node.SetLocalPosition(*_restingPosition + node.LocalRotation() * Vec3(shift, 0, 0) * node.LocalScale());
}

// ---- Extra-move badges ----

void MultiplierPlatformCellAdditionalMove::Initialize(int move) {
  GetNode().SetLocalPosition(localPosition);
  GetNode().SetLocalEuler(localRotation);
  SetMoveText(std::to_string(move));
}

void MultiplierPlatformCellAdditionalMove::SetMoveText(const std::string& text) { GetText().text = "+" + text; }

// ---- The placer ----

void CircularCellPlacer::Initialize(Camera* renderCamera, std::vector<std::string> rewardMultipliers) {
  cameraRef = renderCamera;
  labels = std::move(rewardMultipliers);
}

void CircularCellPlacer::RuntimeConfigureAndPlace(int newCells, int newAnchorLabelOneBased) {
  // Whatever the caller passes, at least one cell is placed and the anchor is at least label 1.
  cells = newCells < 2 ? 1 : newCells;
  anchorLabelOneBased = newAnchorLabelOneBased < 2 ? 1 : newAnchorLabelOneBased;
  Place();
}

// An assigned container wins; with automatic creation off the cells go straight under this node.
// Otherwise a direct child of the right name is reused before a new one is added, and the result
// is remembered for later calls.
Node& CircularCellPlacer::GetOrCreateContainer() {
  if (cellsContainerParent) return *cellsContainerParent;
  if (!autoCreateContainer) return GetNode();
  if (Node* found = GetNode().FindChild(autoContainerName); found && found->Parent() == &GetNode()) {
    return *(cellsContainerParent = found);
  }
  return *(cellsContainerParent = &GetNode().AddChild(autoContainerName));
}

void CircularCellPlacer::Clear() {
  for (Node* child : GetOrCreateContainer().Children()) {
    // Cells are known only by this name prefix, so it has to match the names that Place gives.
    // Other children of the container stay.
    if (child->name.starts_with("Cell ")) child->Destroy();
  }
}

// Flattens the camera's direction into the ring's plane and measures it from right towards
// forward: a camera to the right gives 0, one in front 90, one behind 270. Straight above or below
// the centre nothing is left after flattening, and the answer is 0.
float CircularCellPlacer::ComputeAimDeg() const {
  const Node& node = GetNode();
  const Vec3 up = node.Up(), right = node.Right(), fwd = node.Forward();
  Vec3 v = cameraRef ? cameraRef->GetNode().Position() - node.Position() : fwd;
  if (glm::dot(up, up) >= std::numeric_limits<float>::min()) v -= up * glm::dot(up, v) / glm::dot(up, up);
  if (glm::dot(v, v) < 0.000001f) return 0;
  v = SafeNormal(v);
  float a = std::atan2(glm::dot(fwd, v), glm::dot(right, v));
  if (a < 0) a += 6.2831855f;
  return a * 57.29578f;
}

// 0 degrees lies on the node's right and 90 on its forward. The surface offset follows the way the
// cell faces: with a radius of 1 and an offset of 0.01, a cell facing out sits at 1.01 and one
// facing in at 0.99. Tangent cells ignore it.
CircularCellPlacer::Pose CircularCellPlacer::PoseAt(float degrees) const {
  const Node& node = GetNode();
  const Vec3 up = node.Up();
  const float theta = degrees * kDegToRad;
  const Vec3 d = SafeNormal(node.Right() * std::cos(theta) + node.Forward() * std::sin(theta));
  const Vec3 t = SafeNormal(glm::cross(up, d));
  Pose pose{.position = node.Position() + d * radius + up * heightOffset, .rotation = Quat(1, 0, 0, 0)};
  switch (orientation) {
    case OrientationMode::NormalFacingIn:
      pose.rotation = LookRotation(-d, up);
      pose.position -= d * surfaceOffset;
      break;
    case OrientationMode::NormalFacingOut:
      pose.rotation = LookRotation(d, up);
      pose.position += d * surfaceOffset;
      break;
    case OrientationMode::TangentFacing:
      pose.rotation = LookRotation(t, up);
      break;
  }
  return pose;
}

CircularCellPlacer::Pose CircularCellPlacer::ComputePoseForCell(int index, float stepDeg, float baseOffsetDeg) const {
  // The half step gives the middle of the cell. With ten cells the step is 36, so cell 0 is
  // centred 18 degrees after the base and its edges lie at 0 and 36.
  return PoseAt((static_cast<float>(index) + 0.5f) * stepDeg + baseOffsetDeg);
}

// Takes the scale that fits the width, lowers it if the height is tighter, and clamps last, so the
// clamp also overrides the multiplier. With the default fractions, radius 1 and ten cells, the
// width allows about 0.75 and the height 0.3, so 0.3 is used.
float CircularCellPlacer::ApplySimpleUniformScale(Node& instance, Vec2 baseSize, float targetWidth, float targetHeight,
                                                  float multiplier, Vec2 clampRange) {
  float s = baseSize.x > 0.00001f ? targetWidth / baseSize.x : 1;
  if (baseSize.y > 0.00001f && targetHeight > 0) s = std::min(s, targetHeight / baseSize.y);
  s *= std::max(multiplier, 0.00001f);
  s = std::max(std::min(s, clampRange.y), clampRange.x);
  instance.SetLocalScale(Vec3(s));
  return s;
}

void CircularCellPlacer::Place() {
  if (cells <= 0) return;
  if (!cameraRef) cameraRef = Camera::Main();
  Node& container = GetOrCreateContainer();
  const float step = 360.0f / static_cast<float>(cells);
  _base = 0;
  if (alignAnchorToAim) {
    const int anchor = anchorLabelOneBased < 1 ? 0 : std::min(anchorLabelOneBased, std::max(cells, 1)) - 1;
    // Turns the ring so that the anchor's centre meets the aim. For an aim of 90, ten cells and
    // anchor 3, the base is 90 - 36 * 2.5 = 0, and cell index 2 is then centred at 90.
    _base = ComputeAimDeg() - step * (static_cast<float>(anchor) + 0.5f);
  }
  Clear();
  const float arc = std::max(radius, 0.0001f) * 2 * kPi / static_cast<float>(cells);
  for (int i = 0; i < cells; ++i) {
    const Pose pose = ComputePoseForCell(i, step, _base);
    Node& cell = container.AddChild(fmt::format("Cell {:02}", i));
    cell.SetPosition(pose.position).SetRotation(pose.rotation).SetLocalScale(Vec3(1));
    if (textTemplate) {
      Node& label = cell.AddChild("Label", textTemplate);
      label.SetPosition(pose.position + pose.rotation * textLocalOffset);
      label.SetRotation(pose.rotation * FromEuler(textLocalEuler));
      ApplySimpleUniformScale(label, textBaseSize, std::clamp(arc * textWidthFrac, 0.0f, 1.0f),
                              std::max(radius * textHeightFrac, 0.0f), textScaleMultiplier, textScaleClamp);
      const std::string text =
          labels.empty() ? fmt::format("x{}", i + 1) : labels[static_cast<std::size_t>(i) % labels.size()];
      if (auto* renderer = label.Find<TextRenderer>()) renderer->text = text;
      if (auto* cellText = label.Find<MultiplierPlatformCellText>()) cellTexts.push_back(cellText);
    }
    if (meshTemplate) {
      // The separator stands on the edge shared with the next cell. The last one lands a full turn
      // after the base, where cell 0 begins.
      const Pose boundary = PoseAt(_base + step * static_cast<float>(i + 1));
      const bool isLast = i == cells - 1;
      Node& separator = cell.AddChild(isLast ? "LastSeparator" : "Separator", isLast ? lastMeshTemplate : meshTemplate);
      separator.SetPosition(boundary.position + boundary.rotation * (isLast ? lastMeshLocalOffset : meshLocalOffset));
      separator.SetRotation(boundary.rotation * FromEuler(isLast ? lastMeshLocalEuler : meshLocalEuler));
      if (auto* renderer = separator.Find<MeshRenderer>(); renderer && !isLast) separatorRends.push_back(renderer);
      cellGo.push_back(&cell);
    }
  }
}

// ---- The fill rings ----

void BaseCircularCellMaterial::OnCreate() {
  _rend = &GetNode().GetOrAdd<MeshRenderer>();
  _rend->castsShadow = false;
}

void BaseCircularCellMaterial::Initialize(float currentStreak, int cellCount) {
  _cellCount = cellCount;
  _fillStepCount = 1.0f / static_cast<float>(cellCount);
  _fill = _fillStepCount * currentStreak;
  _startOffset = CalculateStartOffset(cellCount);
  Rebuild();
}

void BaseCircularCellMaterial::SetMaterialFillAmount(float value) {
  _fill = value;
  Rebuild();
}

void BaseCircularCellMaterial::SetStartOffset(float value) {
  _startOffset = value;
  Rebuild();
}

// A flat arc, in white so that the renderer's tint gives its colour. The start offset moves the arc's beginning by
// its difference from the usual one, in turns.
void BaseCircularCellMaterial::Rebuild() {
  // Before the renderer exists the values are only stored, and a later rebuild draws them.
  if (!_rend) return;
  const float fill = Clamp01(_fill);
  if (fill <= 0.0001f) {
    _rend->mesh = nullptr;
    return;
  }
  constexpr float kSegmentDeg = 6;
  // For ten cells the usual offset is 0.19, so an offset of 0.44 begins the arc a quarter turn, 90
  // degrees, further on.
  const float from = beginDeg + (_startOffset - CalculateStartOffset(std::max(_cellCount, 1))) * 360;
  const float sweep = fill * 360;
  // Rounding up keeps every segment at six degrees or less, and the sweep is then shared evenly so
  // that the arc ends exactly at its fill. A quarter fill gives 15 segments.
  const int segments = std::max(1, static_cast<int>(std::ceil(sweep / kSegmentDeg)));
  const auto at = [&](float degrees, float r) {
    const float theta = degrees * kDegToRad;
    return Vec3(std::cos(theta) * r, height, std::sin(theta) * r);
  };
  MeshBuilder builder;
  for (int i = 0; i < segments; ++i) {
    const float a = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
    const float b = from + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
    builder.Face({at(a, innerRadius), at(a, outerRadius), at(b, outerRadius), at(b, innerRadius)}, kUp, Unlit(kWhite));
  }
  _rend->mesh = builder.Build();
}

// Fills just the newest stage, whatever the ring shows at the moment: with ten cells and a streak
// of 4 it runs from 0.3 to 0.4.
Tween BaseCircularCellMaterial::StartFillAnimation(int currentStreak, float duration, Easing ease, Action onCompleted) {
  const float from = _fillStepCount * static_cast<float>(currentStreak - 1);
  const float to = _fillStepCount * static_cast<float>(currentStreak);
  return Tween(this)
      .Value(from, to, duration, [this](float value) { SetMaterialFillAmount(value); })
      .Ease(std::move(ease))
      .OnComplete(std::move(onCompleted));
}

// The fall ends at one step and not at zero, so the first stage stays filled: with ten cells a
// streak of 6 runs from 0.6 to 0.1.
Tween BaseCircularCellMaterial::ResetFillAnimation(int currentStreak, float duration, Easing ease, Action onCompleted) {
  return Tween(this)
      .Value(_fillStepCount * static_cast<float>(currentStreak), _fillStepCount, duration,
             [this](float value) { SetMaterialFillAmount(value); })
      .Ease(std::move(ease))
      .OnComplete(std::move(onCompleted));
}

void CircularMaterialFill::SetFillColor(Color color) {
  _currentColor = color;
  if (_rend) _rend->tint = color;
}

// The colours follow one another, each from wherever the last one left the fill, and the last one stays.
void CircularMaterialFill::FailColorAnimation(float duration, Easing ease) {
  // Leaving here also keeps the share below from being divided by zero.
  if (colors.empty()) return;
  _currentColor = _rend ? _rend->tint : kWhite;
  const float share = duration / static_cast<float>(colors.size());
  _sequence = Tween(this);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (i > 0) _sequence.Then();
    _sequence.To(Channel::Tint(*this), colors[i], share).Ease(ease);
  }
}

// The cover starts empty whatever the streak. It leaves the fill step at its initial 1, so a start
// animation for streak 1 runs from 0 to 1 and draws the whole circle.
void CircularCoverMaterialFill::Initialize(float /*currentStreak*/, int cellCount) {
  _cellCount = std::max(cellCount, 1);
  _fill = 0;
  _startOffset = CalculateStartOffset(cellCount);
  Rebuild();
}

}  // namespace lark::features
