// The pieces of the platform's wheel: the ring of stage cells with their labels and separators, the extra-move badge
// on a cell, and the two rings that show how far the player has climbed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace lark::features {

// A stage's multiplier written on its cell, "x3".
class MultiplierPlatformCellText final : public Component {
 public:
  TextRenderer& Text() const { return GetNode().Get<TextRenderer>(); }
  void SetText(int value);
  // The number without its "x"; throws for any other text.
  int GetDecimalValue() const;
  // Shifts the figure in its cell so that the wide and the current ones sit well (left, top, right, bottom).
  void SetMargins(Vec4 margins);
  Vec4 Margins() const { return _margins; }
  void CalculateMargins();
  void SetScale(Vec3 defaultScale, Vec3 multipliedScale) {
    DefaultScale = defaultScale;
    MultipliedScale = multipliedScale;
  }

  Vec3 DefaultScale{1}, MultipliedScale{1};

 private:
  Vec4 _margins{0};
  std::optional<Vec3> _restingPosition;
};

// "+2" on a cell whose stage gives extra moves.
class MultiplierPlatformCellAdditionalMove final : public Component {
 public:
  Vec3 localPosition{0}, localRotation{0};

  void Initialize(int move);
  void SetMoveText(const std::string& text);
  TextRenderer& GetText() const { return GetNode().Get<TextRenderer>(); }
};

enum class OrientationMode { TangentFacing = 0, NormalFacingOut = 1, NormalFacingIn = 2 };

// Lays the cells on a ring about its node's up axis, turned so that an anchor cell lies towards the camera. Angles on
// the ring grow from the node's right towards its forward.
class CircularCellPlacer final : public Component {
 public:
  using Template = std::function<void(Node&)>;

  int cells = 10;
  float radius = 1;
  float heightOffset = 0;
  OrientationMode orientation = OrientationMode::NormalFacingOut;
  float surfaceOffset = 0.01f;
  Node* cellsContainerParent = nullptr;
  std::string autoContainerName = "CellsContainer";
  Template textTemplate;
  Vec3 textLocalOffset{0}, textLocalEuler{0};
  Vec2 textBaseSize{0.5f, 0.5f};
  float textWidthFrac = 0.6f;
  float textHeightFrac = 0.15f;
  float textScaleMultiplier = 1;
  Vec2 textScaleClamp{0.05f, 5};
  std::vector<std::string> labels;
  Template meshTemplate, lastMeshTemplate;
  Vec3 meshLocalOffset{0}, meshLocalEuler{0}, lastMeshLocalOffset{0}, lastMeshLocalEuler{0};
  bool autoCreateContainer = true;
  bool alignAnchorToAim = true;
  int anchorLabelOneBased = 1;
  Camera* cameraRef = nullptr;

  // Filled by Place, in cell order. The last separator is not among the renderers.
  std::vector<MultiplierPlatformCellText*> cellTexts;
  std::vector<MeshRenderer*> separatorRends;
  std::vector<Node*> cellGo;

  void Initialize(Camera* renderCamera, std::vector<std::string> rewardMultipliers);
  void RuntimeConfigureAndPlace(int newCells, int newAnchorLabelOneBased);
  void Place();
  void Clear();
  Node& GetOrCreateContainer();
  // Where the first cell begins, as the last placing left it.
  float BaseAngle() const { return _base; }

  // The direction of the camera in the ring's plane, from 0 to below 360; 90 (forward) without a camera.
  float ComputeAimDeg() const;
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  Pose ComputePoseForCell(int index, float stepDeg, float baseOffsetDeg) const;
  Pose PoseAt(float degrees) const;
  static float ApplySimpleUniformScale(Node& instance, Vec2 baseSize, float targetWidth, float targetHeight,
                                       float multiplier, Vec2 clampRange);

 private:
  float _base = 0;
};

// A ring whose filled share stands for the reached stages, from where the first cell begins.
class BaseCircularCellMaterial : public Component {
 public:
  // The ring's looks, and where on its node's circle the fill begins.
  float innerRadius = 0.8f, outerRadius = 1, height = 0.02f, beginDeg = 0;

  virtual void Initialize(float currentStreak, int cellCount);
  static float CalculateStartOffset(int cellCount) { return -0.6f / static_cast<float>(cellCount) + 0.25f; }
  void SetMaterialFillAmount(float value);
  void SetStartOffset(float value);
  float Fill() const { return _fill; }
  float StartOffset() const { return _startOffset; }

  Tween StartFillAnimation(int currentStreak, float duration, Easing ease, Action onCompleted);
  Tween ResetFillAnimation(int currentStreak, float duration, Easing ease, Action onCompleted);

 protected:
  void OnCreate() override;
  void Rebuild();

  int _cellCount = 1;
  float _fillStepCount = 1;
  float _fill = 0, _startOffset = 0;
  MeshRenderer* _rend = nullptr;
};

// The fill ring, whose colour runs through the fail colours when the stage falls back.
class CircularMaterialFill final : public BaseCircularCellMaterial {
 public:
  std::vector<Color> colors;

  void FailColorAnimation(float duration, Easing ease);
  void SetFillColor(Color color);
  Color FillColor() const { return _currentColor; }
  // For tweens.
  Color GetColor() const { return _currentColor; }
  void SetColor(Color color) { SetFillColor(color); }

 private:
  Color _currentColor = kWhite;
  Tween _sequence;
};

// The ring over the cells, which the first appearance draws round.
class CircularCoverMaterialFill final : public BaseCircularCellMaterial {
 public:
  void Initialize(float currentStreak, int cellCount) override;
};

}  // namespace lark::features
