/*
 * Shows the wheel of stages as a picture in the menu: a small 3D set is drawn by its own camera
 * into a texture, which an image in the slot displays. OnCreate builds the set, and Initialize
 * later fills it with the configured stages, either from OnStart or from the first
 * AppearAnimation. The menu flow starts sequences through the callbacks that OnEnable puts into
 * MultiplierPlatformWheelAdapter. Pending climb and fall flags in the helper decide both where the
 * wheel first stands and which sequence plays. Initialize blocks input, and the end of a sequence
 * frees it.
 */
#include "features/multiplier_platform/saga_view.h"

#include <fmt/format.h>

#include "engine/render/mesh_builder.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "features/hub/kivo_feature_hub.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier/multiplier_screens.h"
#include "features/multiplier_platform/multiplier_platform_flow_item.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "features/multiplier_platform/wheel_states.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_target.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using Helper = MultiplierPlatformHelper;
using Fonts = MultiplierPlatformTextFontHelper;

// The set stands far below the town, where nothing else is, and only its own camera sees its layer.
constexpr Vec3 kSetPosition{0, -1000, 0};
// Becomes the single bit of the camera's culling mask in BuildSet. A node on another layer would
// be missing from the picture.
constexpr int kWheelLayer = 30;
constexpr float kRadius = 3;
// The deck's height. The flat rings on it are stacked by hundredths, the track at 0.71, the fill
// at 0.73 and the cover at 0.74, because surfaces in one plane would flicker against each other.
constexpr float kDrumHeight = 0.7f;
constexpr float kLabelHeight = 0.36f;
constexpr float kHubHeight = 0.35f;
constexpr Vec2 kPictureSize{680, 420};
constexpr Vec3 kCameraAt{0, 3.7f, -6.6f};
constexpr Vec3 kCameraLooksAt{0, -0.4f, -0.35f};
constexpr float kCameraFieldOfView = 38;
// A finger that turned the wheel further than this was spinning it, not tapping it.
constexpr float kTapDegrees = 4;
constexpr Vec2 kFigureBesideBadge{0.4f, 0.5f};

const Color kDrumSide = Rgb(0x2b8ff0), kDrumLip = Rgb(0x1a5fb8), kDeck = Rgb(0xfff6e3), kTrack = Rgb(0xd9dde8);
const Color kHub = Rgb(0xffb81f), kHubTop = Rgb(0xffe066), kFillColor = Rgb(0x3fc23a);
const std::vector<Color> kFailColors{Rgb(0xff7f2a), Rgb(0xf0483e), Rgb(0x3fc23a)};

// Built on the first call and shared afterwards. The lip takes the lowest 0.12 and the body the
// rest, so the deck ends at exactly kDrumHeight, on which the rings and the hub stand.
MeshPtr DrumMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, kRadius + 0.1f, 0.12f, Gloss(kDrumLip), 40);
    b.Cylinder({0, 0.12f, 0}, kRadius, kDrumHeight - 0.12f, Gloss(kDrumSide), 40,
               {.bevel = 0.06f, .top = Surface(kDeck)});
    // The track that the fill covers.
    b.Stroke(
        {0, kDrumHeight + 0.01f, 0},
        [] {
          Outline circle;
          for (int i = 0; i < 48; ++i) {
            // 48 points lie 7.5 degrees apart on a circle of radius 2.45. The loop stops before a
            // full turn so that the first point is not repeated.
            const float a = 2 * kPi * static_cast<float>(i) / 48;
            circle.push_back({std::cos(a) * (kRadius - 0.55f), std::sin(a) * (kRadius - 0.55f)});
          }
          return circle;
        }(),
        0.7f, Unlit(kTrack), true);
    // The cap on the hub is one of the stage's parts (wheel_states.h).
    b.Cylinder({0, kDrumHeight, 0}, 1.35f, kHubHeight, Gloss(kHub), 20, {.bevel = 0.12f, .top = Gloss(kHubTop)});
    return b.Build();
  }();
  return mesh;
}

MeshPtr SeparatorMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    // Separators stand at label height, so the box starts 0.36 lower, at the drum's base. Its
    // height of 0.78 lets it rise 0.08 above the deck.
    b.Box({0, -kLabelHeight, 0}, {0.14f, kDrumHeight + 0.08f, 0.22f}, Unlit(kWhite), {.round = 0.04f});
    return b.Build();
  }();
  return mesh;
}

// The node stands at label height, which kUp allows for: 0.7 - 0.36 + 0.75 = 1.09 above the node
// is 0.75 above the deck. The cone is turned by 180 degrees to point down from there.
MeshPtr IndicatorMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    // A pin on the deck's edge that points down at the figure under it.
    constexpr float kUp = kDrumHeight - kLabelHeight + 0.75f, kIn = 0.45f;
    b.Place({.position = {0, kUp, kIn}, .angles = {180, 0, 0}},
            [&] { b.Cone({0, 0, 0}, 0.3f, 0.55f, Gloss(Rgb(0xf0483e)), 10); });
    b.Cylinder({0, kUp, kIn}, 0.34f, 0.16f, Gloss(Rgb(0xb02a2a)), 10, {.bevel = 0.05f});
    return b.Build();
  }();
  return mesh;
}

TextStyle CellStyle() {
  TextStyle style{.size = 0.4f, .color = kWhite, .outline = 0.14f, .outlineColor = Rgb(0x1a5fb8), .lip = 0.06f};
  return style;
}

// The box has the same size as the placer's textBaseSize in BuildSet. A cell with extra moves gets
// a narrower one later, in CreateAdditionalMovesToCell.
void BuildLabel(Node& node) {
  node.layer = kWheelLayer;
  auto& text = node.Add<TextRenderer>("x1", CellStyle());
  text.box = {0.5f, 0.5f};
  node.Add<MultiplierPlatformCellText>();
}

void BuildSeparator(Node& node) {
  node.layer = kWheelLayer;
  node.Add<MeshRenderer>(SeparatorMesh()).castsShadow = false;
}

void BuildBadge(Node& node) {
  node.layer = kWheelLayer;
  TextStyle style{.size = 0.2f, .color = Rgb(0xfff6e3), .outline = 0.16f, .outlineColor = Rgb(0x238a2a)};
  node.Add<TextRenderer>("+1", style).box = {0.5f, 0.3f};
  auto& badge = node.Add<MultiplierPlatformCellAdditionalMove>();
  // Beside the figure, low on the drum's face: under it there is no room before the drum's lip.
  badge.localPosition = {0.36f, 0.05f, 0};
}

// Where the set meets the picture: the picture's rectangle in world units and a point in it.
Vec2 PictureUv(const RectTransform& rect, Vec2 screenPoint) {
  // Local coordinates count from the picture's middle, hence the added half. On a width of 680, a
  // local x of -170 gives 0.25. A point outside the picture gives a value below 0 or above 1.
  const Vec3 local = rect.GetNode().ToLocal(Vec3(Canvas::ScreenToWorld(screenPoint), 0));
  return {local.x / rect.Width() + 0.5f, local.y / rect.Height() + 0.5f};
}

// The picture is the wheel's reward target, where a claimed x2 lands.
class PlatformRewardTarget final : public RewardTarget {
 public:
  explicit PlatformRewardTarget(RectTransform& rect)
      : RewardTarget(RewardTargetType::MultiplierPlatform,
                     {{.isInventoryTarget = false, .targetRect = Ref<RectTransform>(&rect)}}) {}
  // Landing needs no work here, as the figures double through X2Tracker when the inventory count
  // changes.
  void OnSingleComplete(InventoryItemType) override {}
  void OnSequenceComplete(InventoryItemType) override {}
};

}  // namespace

// ---- Sounds ----

void MultiplierPlatformSoundHandler::AppearSound() { AudioManager::PlayAudio(AudioType::MultiplierPlatformAppear); }
void MultiplierPlatformSoundHandler::Stage1Sound() { AudioManager::PlayAudio(AudioType::MultiplierPlatformStage1); }
void MultiplierPlatformSoundHandler::Stage2Sound() { AudioManager::PlayAudio(AudioType::MultiplierPlatformStage2); }
void MultiplierPlatformSoundHandler::Stage3Sound() { AudioManager::PlayAudio(AudioType::MultiplierPlatformStage3); }
void MultiplierPlatformSoundHandler::PumpSound() { AudioManager::PlayAudio(AudioType::MultiplierPlatformPump); }
void MultiplierPlatformSoundHandler::ProgressSound() { AudioManager::PlayAudio(AudioType::MultiplierPlatformProgress); }
void MultiplierPlatformSoundHandler::FailSound() { AudioManager::PlayAudio(AudioType::MultiplierPlatformFail); }
void MultiplierPlatformSoundHandler::SliderSound() { AudioManager::PlayAudio(AudioType::MultiplierPlatformSliderFill); }

// ---- The picture ----

void MultiplierPlatformUI::OpenScreen() {
  // The picture opens the info screen only once the wheel has made its first appearance and while
  // the platform is active.
  if (!Helper::GetAppearAnimationShown() || !Helper::IsActive()) return;
  AudioManager::PlayAudio(AudioType::Button);
  HapticManager::Play(HapticType::Medium_Intensity);
  ScreenManager::ShowScreen(ScreenType::MultiplierPlatformInfoScreen, OnCompleteScreenParameters{});
}

void MultiplierPlatformUI::OnPointerClick(const PointerEvent&) {
  // A turn of exactly 4 degrees still counts as a tap. The rotator is handed over only after the
  // set is built, hence the check for null.
  if (rotator && rotator->DraggedDegrees() > kTapDegrees) return;
  OpenScreen();
}

// ---- Building ----

MultiplierPlatformSagaManager& MultiplierPlatformSagaManager::Create(UiParent slot) {
  RectTransform& rect = AddRect(slot, "MultiplierPlatformWheel", {.size = kPictureSize});
  return rect.GetNode().Add<MultiplierPlatformSagaManager>();
}

void MultiplierPlatformSagaManager::OnCreate() {
  Node& holder = GetNode();
  RectTransform& rect = holder.Get<RectTransform>();
  _picture = std::make_shared<Texture>();
  // Gives the new texture its size before the image takes it.
  Update();
  Image& image = AddImage(rect, {}, Stretch());
  image.SetTexture(_picture);
  image.GetNode().name = "MultiplierPlatform";
  _ui = &image.GetNode().Add<MultiplierPlatformUI>();
  _ui->image = &image;
  // The glyph lets touches through, so a press on it still finds the picture as its handler, which
  // HitsWheel insists on.
  AddImage(image, "glyphs/info", {.anchor = Anchor::TopRight, .at = {-60, -50}, .size = Vec2(64)},
           kit::kInk.WithAlpha(0.5f))
      .SetBlocksTouches(false);
  holder.Add<PlatformRewardTarget>(rect);
  BuildSet();
  // The camera exists only after BuildSet, so it gets its texture here.
  _camera->target = _picture;
  _ui->rotator = _rotator;
  ShowPicture(false);
}

void MultiplierPlatformSagaManager::BuildSet() {
  // The set hangs under the scene's root, not under this node. Hiding or destroying this node
  // therefore does not reach it, and ShowPicture and OnDestroy handle it separately.
  Node& set = Scene::Root().AddChild("MultiplierPlatformWheel");
  _set = &set;
  set.layer = kWheelLayer;
  set.SetPosition(kSetPosition);

  Node& cameraNode = set.AddChild("RenderCamera");
  cameraNode.SetLocalPosition(kCameraAt);
  // LookAt takes a world position, unlike the local one above, so the set's own position is added.
  cameraNode.LookAt(kSetPosition + kCameraLooksAt);
  _camera = &cameraNode.Add<Camera>();
  _camera->fieldOfView = kCameraFieldOfView;
  _camera->cullingMask = 1u << kWheelLayer;
  _camera->background = kClear;
  _camera->nearClip = 0.5f;
  _camera->farClip = 40;

  Node& wheel = set.AddChild("Wheel");
  // Only the turntable turns. The indicator and the controller hang on the wheel node beside it
  // and stay in place while the cells pass by.
  Node& turning = wheel.AddChild("Turntable");
  _rotator = &turning.Add<CircularRotator>();
  _animator = &turning.Add<CircularRotatorAnimator>(*_rotator);
  AddMesh(turning, "Drum", DrumMesh()).castsShadow = false;

  Node& ring = turning.AddChild("Cells");
  _placer = &ring.Add<CircularCellPlacer>();
  _placer->radius = kRadius;
  _placer->heightOffset = kLabelHeight;
  _placer->orientation = OrientationMode::NormalFacingIn;
  _placer->surfaceOffset = -0.13f;
  _placer->textTemplate = BuildLabel;
  _placer->textBaseSize = {0.5f, 0.5f};
  _placer->textWidthFrac = 0.9f;
  _placer->textHeightFrac = 0.5f;
  _placer->textScaleClamp = {0.3f, 1.7f};
  _placer->meshTemplate = BuildSeparator;
  _placer->lastMeshTemplate = BuildSeparator;

  Node& fill = turning.AddChild("Fill");
  _fill = &fill.Add<CircularMaterialFill>();
  // The fill runs from 2.12 to 2.78 and the track under it from 2.1 to 2.8, which leaves a rim of
  // 0.02 on both sides.
  _fill->innerRadius = kRadius - 0.88f;
  _fill->outerRadius = kRadius - 0.22f;
  _fill->height = kDrumHeight + 0.03f;
  _fill->colors = kFailColors;
  _fill->SetFillColor(kFillColor);

  Node& cover = turning.AddChild("Cover");
  _cover = &cover.Add<CircularCoverMaterialFill>();
  // This ring, from 2.84 to 3.02, lies outside the track and just reaches over the deck's edge at
  // 3.
  _cover->innerRadius = kRadius - 0.16f;
  _cover->outerRadius = kRadius + 0.02f;
  _cover->height = kDrumHeight + 0.04f;
  _cover->GetNode().Get<MeshRenderer>().tint = Rgb(0xffe066);

  Node& indicator = wheel.AddChild("Indicator");
  indicator.Add<MeshRenderer>(IndicatorMesh()).castsShadow = false;
  _indicator = &indicator.Add<MultiplierPlatformIndicator>();
  _indicator->reach = 0.9f;
  // On the side that faces the camera, 0.1 outside the drum's face and level with the figures.
  _indicator->GetNode().SetLocalPosition({0, kLabelHeight, -kRadius - 0.1f});

  Node& controllerNode = wheel.AddChild("Controller");
  _controller = &controllerNode.Add<MultiplierPlatformAnimatorController>();
  // 0.7 + 0.35 = 1.05 is the top of the hub, where the stage's parts stand. The indicator and the
  // cover are built above and must be filled in before AddWheelStates receives the parts.
  WheelStageParts parts = BuildWheelStageParts(wheel, kWheelLayer, kDrumHeight + kHubHeight);
  parts.indicator = &indicator;
  parts.cover = _cover;
  AddWheelStates(*_controller->animator, parts);
  // The same two settings shape the tweens in SequenceCompleteNoX2.
  _controller->scaleUpMultiplier = scaleUpMultiplier;
  _controller->moveOutDistance = moveOutDistance;

  // The flag is asked for through a function because it changes while the wheel lives.
  _rotator->isInputBlocked = [] { return Helper::BlockInput(); };
  _rotator->hitTest = [this](Vec2 screenPoint) { return HitsWheel(screenPoint); };
}

// The press must reach the picture itself, not a pop-up over it, and its ray must meet the drum.
bool MultiplierPlatformSagaManager::HitsWheel(Vec2 screenPoint) const {
  if (Pointer::HandlerAt(screenPoint) != _ui) return false;
  const Vec2 uv = PictureUv(_ui->GetRect(), screenPoint);
  const Vec2 pixels = _camera->PixelSize();
  const Camera::Ray ray = _camera->ScreenPointToRay(uv * pixels);
  // The ray is cut with a level plane at half the drum's height, y = -999.65. The camera sits at y
  // = -996.3, so a ray with a downward part of -0.5 meets the plane after -3.35 / -0.5 = 6.7
  // units.
  const float planeY = kSetPosition.y + kDrumHeight * 0.5f;
  // A ray almost level with the plane would divide by nearly zero, and a distance of 0 or less
  // lies behind the camera. Neither counts as a hit.
  if (std::abs(ray.direction.y) < 0.0001f) return false;
  const float distance = (planeY - ray.origin.y) / ray.direction.y;
  if (distance <= 0) return false;
  const Vec3 at = ray.origin + ray.direction * distance;
  // The extra 0.6 lets a press just outside the rim count too, such as one on the figures or the
  // indicator in front.
  return glm::length(Vec2(at.x - kSetPosition.x, at.z - kSetPosition.z)) <= kRadius + 0.6f;
}

// The picture keeps its room from the platform's opening level on, empty until the wheel first appears; before that
// the slot closes up.
void MultiplierPlatformSagaManager::ShowPicture(bool shown) {
  // Only the image is switched, so this node goes on holding its place in the layout. The node
  // itself is switched off just when the picture is hidden and the platform is not active.
  _ui->image->GetNode().SetActive(shown);
  if (_set) _set->SetActive(shown);
  if (!shown && !Helper::IsActive()) GetNode().SetActive(false);
}

// The picture has as many pixels as it covers on the screen, no more: the wheel is drawn into it on every frame.
void MultiplierPlatformSagaManager::Update() {
  // At 1.5 pixels per unit the picture is 1020 by 630. Parts of a pixel round up, and the floor of
  // 16 keeps the texture from having no size. Running on each update lets it follow a change of
  // the screen.
  const glm::ivec2 pixels = glm::max(glm::ivec2(glm::ceil(kPictureSize * Canvas::PixelsPerUnit())), glm::ivec2(16));
  _picture->width = pixels.x;
  _picture->height = pixels.y;
}

void MultiplierPlatformSagaManager::OnStart() {
  // Before its first appearance the wheel stays unbuilt and hidden; AppearAnimation then calls
  // Initialize itself.
  if (!Helper::GetAppearAnimationShown()) return ShowPicture(false);
  if (Helper::IsActive()) return Initialize();
  ShowPicture(false);
}

void MultiplierPlatformSagaManager::OnEnable() {
  auto& adapter = MultiplierPlatformWheelAdapter::Get();
  // These callbacks hold this object's pointer, so OnDisable has to clear them.
  adapter.onAppearAnimationStart = [this](Action done) { AppearAnimation(std::move(done)); };
  adapter.onUpdateVisualsStart = [this](Action done) { ProgressAnimation(std::move(done)); };
  MultiplierPopUp::OnSequenceCompletedNoX2().Subscribe(this, &MultiplierPlatformSagaManager::SequenceCompleteNoX2);
  // The wheel need not be drawn while a full screen covers it, so its camera rests until a screen
  // closes. Before Initialize has run there is nothing to switch.
  ScreenManager::OnFullScreenOpened().Subscribe(this, [this] {
    if (_built) RenderCamera().SetActive(false);
  });
  ScreenManager::OnScreenClosed().Subscribe(this, [this](ScreenType) {
    if (_built) RenderCamera().SetActive(true);
  });
  InventoryHelper::RegisterTracker(this, InventoryItemType::X2Multiplier, [this](int value) { X2Tracker(value); });
}

void MultiplierPlatformSagaManager::OnDisable() {
  auto& adapter = MultiplierPlatformWheelAdapter::Get();
  // An empty callback also carries meaning: the intro screen takes it as no wheel being there and
  // completes at once.
  adapter.onAppearAnimationStart = nullptr;
  adapter.onUpdateVisualsStart = nullptr;
  MultiplierPopUp::OnSequenceCompletedNoX2().UnsubscribeAll(this);
  ScreenManager::OnFullScreenOpened().UnsubscribeAll(this);
  ScreenManager::OnScreenClosed().UnsubscribeAll(this);
  InventoryHelper::RemoveTracker(this, InventoryItemType::X2Multiplier);
}

void MultiplierPlatformSagaManager::OnDestroy() {
  if (_set) _set->Destroy();
}

// Prepares the wheel for its first showing and leaves input blocked, to be freed by
// ProgressAnimation or AppearAnimation. Cells are placed before the rotator, the indicator and the
// fill are set up, since these work from the placed figures.
void MultiplierPlatformSagaManager::Initialize() {
  Helper::BlockInput() = true;
  _indicator->LockCollision = true;
  _cellCount = static_cast<int>(Helper::TryGetAllStreakRewards().size());
  ShowPicture(true);
  SetupPlacement();
  _rotator->Initialize(_camera, &_ui->GetRect());
  _built = true;
  // Without figures there is nothing to centre or fill. _built is already true by then, which is
  // why ProgressAnimation tests for figures as well.
  if (_placer->cellTexts.empty()) return;
  _indicator->Initialize(_placer->cellTexts);
  SetCurrentTextTransform();
  // The wheel starts where the player last saw it, so that the pending sequence has a way to go.
  // After a climb from 3 to 4 it shows 3; after a fall from 5 it shows 5.
  int shown = Helper::GetCurrentStreakCount();
  if (Helper::GetIsIncreaseAnimationPlay())
    shown -= 1;
  else if (Helper::GetIsResetAnimationPlay())
    shown = Helper::GetBeforeFailStreakCount();
  SetStreakSliderInstant(shown);
  Fonts::UpdateFonts(_placer->cellTexts, _placer->separatorRends, true);
  _controller->PlayIdleAnimationForInitialize({}, MultiplierPlatformWheelAdapter::Get().onAnimationCompleted);
  // Doubling comes before the margins are worked out, because a figure can grow wider: x5 becomes
  // x10.
  if (MultiplierManager::IsX2Active()) UpdateCellTextForX2Activation();
  CalculateTextMargins();
}

void MultiplierPlatformSagaManager::SetupPlacement() {
  std::vector<std::string> labels;
  for (const MultiplierPlatformRewardData& record : Helper::TryGetAllStreakRewards()) {
    labels.push_back(fmt::format("x{}", record.multiplier));
  }
  // Every turn made by AnimateToLabel ends in Adopt through this subscription, while SnapToLabel
  // calls Adopt itself.
  _animator->onAnimationCompleted.Subscribe(this, [this](int label) { Adopt(label); });
  _placer->cameraRef = _camera;
  _placer->labels = std::move(labels);
  _placer->anchorLabelOneBased = 1;
  // Counts of 0 and 1 both give one cell, so the placer is not asked for none.
  _placer->cells = _cellCount < 2 ? 1 : _cellCount;
  _placer->Place();
  // The fill and the cover begin at the same angle as the first cell. The angle is read once the
  // cells are placed.
  _fill->beginDeg = _cover->beginDeg = _placer->BaseAngle();
  SyncRotatorAfterPlace();
  CreateAdditionalMovesToCell();
}

// Goes by the figures that were really placed, not by the configured count. It runs before each
// snap or turn and leaves a matching rotator untouched.
void MultiplierPlatformSagaManager::SyncCellCount() {
  const int cells = static_cast<int>(_placer->cellTexts.size());
  if (_rotator->cellCount != cells) _rotator->SetCellCount(cells);
}

void MultiplierPlatformSagaManager::SyncRotatorAfterPlace() {
  SyncCellCount();
  // The viewing angle is set before the calibration, which works from the current centre and ties
  // it to label 1. With no cells there is nothing to calibrate.
  _rotator->viewCenterAngleDeg = _placer->ComputeAimDeg();
  _rotator->cellsRelativeToStart = false;
  _rotator->clockwise = false;
  _rotator->snapToNearestOnRelease = false;
  if (_rotator->cellCount > 0) {
    _rotator->AutoCalibrateIndexOffsetUsingCurrentCenter(std::max(_placer->anchorLabelOneBased, 1));
    _rotator->SetStartAngle(wheel_math::Norm360(_rotator->CurrentAngle()));
  }
}

void MultiplierPlatformSagaManager::CreateAdditionalMovesToCell() {
  const auto& records = Helper::TryGetAllStreakRewards();
  // Records and cells are paired by index, and the loop stops at the shorter of the two lists.
  for (std::size_t i = 0; i < records.size() && i < _placer->cellGo.size(); ++i) {
    if (records[i].move <= 0) continue;
    Node* label = _placer->cellGo[i]->FindChild("Label");
    // The figure gives up some width to the badge beside it, so that both stay between the cell's separators.
    if (label) label->Get<TextRenderer>().box = kFigureBesideBadge;
    // As a child of the label the badge follows the figure when it moves or grows. A cell without
    // a label carries the badge itself.
    Node& badgeNode = (label ? *label : *_placer->cellGo[i]).AddChild("AdditionalMove", BuildBadge);
    auto& badge = badgeNode.Get<MultiplierPlatformCellAdditionalMove>();
    badge.Initialize(records[i].move);
    _additionalMoves.push_back(&badge);
  }
}

// Stages count from 1 and figures from 0: stage 3 picks index 2, a streak of 0 picks index 0, and
// one past the end picks the last figure. At least one figure must exist, since std::clamp needs
// an upper bound no lower than 0; the callers leave earlier when there is none.
void MultiplierPlatformSagaManager::SetCurrentTextTransform() {
  const int index =
      std::clamp<std::ptrdiff_t>(Helper::GetCurrentStreakCount() - 1, 0, std::ssize(_placer->cellTexts) - 1);
  _centeredText = _placer->cellTexts[index];
  _controller->CurrentText = _centeredText;
  _indicator->SetInstantEnter(*_centeredText);
}

// Sets the turn and the fill to the same stage at once, so that a following animation starts with
// both in agreement.
void MultiplierPlatformSagaManager::SetStreakSliderInstant(int streakCount) {
  SnapToLabel(streakCount);
  _fill->Initialize(static_cast<float>(streakCount), _cellCount);
}

void MultiplierPlatformSagaManager::SnapToLabel(int oneBasedLabel) {
  SyncCellCount();
  _animator->SnapToLabel(oneBasedLabel, TransitionDirection::Clockwise);
  Adopt(oneBasedLabel);
}

void MultiplierPlatformSagaManager::AnimateToLabel(int oneBasedLabel, std::optional<float> duration, Easing easing,
                                                   TransitionDirection direction) {
  SyncCellCount();
  _animator->AnimateToLabel(oneBasedLabel, duration, std::move(easing), direction);
}

// Tells the rotator which label now stands in the centre, so that later turns are measured from
// there.
void MultiplierPlatformSagaManager::Adopt(int labelOneBased) {
  if (_rotator->cellCount > 0) _rotator->AdoptCurrentCenterAsReference(labelOneBased);
}

// ---- x2 ----

void MultiplierPlatformSagaManager::UpdateCellTextForX2Activation() {
  // The flag keeps a second call from doubling again, which would take x3 past x6 to x12. Both
  // Initialize and the inventory tracker can ask for the doubling, and the way back halves only
  // what was doubled.
  if (_isX2Applied) return;
  _isX2Applied = true;
  for (MultiplierPlatformCellText* text : _placer->cellTexts) text->SetText(2 * text->GetDecimalValue());
  _controller->SetX2Active(true);
}

void MultiplierPlatformSagaManager::UpdateCellTextForX2DeActivation() {
  if (!_isX2Applied) return;
  _isX2Applied = false;
  for (MultiplierPlatformCellText* text : _placer->cellTexts) text->SetText(text->GetDecimalValue() / 2);
  _controller->SetX2Active(false);
}

void MultiplierPlatformSagaManager::CalculateTextMargins() {
  for (MultiplierPlatformCellText* text : _placer->cellTexts) text->CalculateMargins();
}

// Before the wheel is built there are no figures to double; the build looks at x2 itself.
void MultiplierPlatformSagaManager::X2Tracker(int value) {
  if (!Helper::IsActive() || !_built) return;
  // Any count above 0 keeps the figures doubled, so going from 1 to 2 changes nothing. The margins
  // are worked out anew in either case, as the text may have another width.
  value <= 0 ? UpdateCellTextForX2DeActivation() : UpdateCellTextForX2Activation();
  CalculateTextMargins();
}

// Throws the figures outward from the wheel's centre while they grow, then brings them back to
// their places.
void MultiplierPlatformSagaManager::SequenceCompleteNoX2() {
  if (!Helper::IsActive() || !_built || !_centeredText) return;
  _controller->SetX2Interaction();
  const Vec3 centre = _placer->GetNode().Position();
  const Vec3 defaultScale = _centeredText->DefaultScale, multipliedScale = _centeredText->MultipliedScale;
  for (MultiplierPlatformCellText* text : _placer->cellTexts) {
    Node& node = text->GetNode();
    const Vec3 rest = node.LocalPosition();
    Vec3 out = node.Position() - centre;
    // A figure right in the centre has no direction, and normalizing a zero length would spoil its
    // position. It gets a zero vector and only grows.
    out = glm::length(out) < 0.00001f ? Vec3(0) : glm::normalize(out);
    // The tween moves in the parent's space, so the world direction is first turned back by the
    // parent's rotation. Without this a turned wheel would send its figures off at an angle.
    const Vec3 outLocal = glm::inverse(node.Parent()->Rotation()) * out;
    Tween(node)
        .Scale(node, defaultScale * scaleUpMultiplier, scaleUpDuration)
        .Ease(scaleUpAnimationCurve)
        .MoveLocal(node, rest + outLocal * moveOutDistance, moveOutDuration)
        .Ease(moveOutCurve);
    const bool isCentred = text == _centeredText;
    // The way back waits until the way out has ended. It aims at the resting place noted before
    // the first tween, and the centred figure ends at its larger scale while the others return to
    // the default.
    DelayUnscaled(node, moveOutDuration, [&node, rest, isCentred, defaultScale, multipliedScale, this] {
      Tween(node)
          .Scale(node, isCentred ? multipliedScale : defaultScale, scaleDownDuration)
          .Ease(scaleDownAnimationCurve)
          .MoveLocal(node, rest, moveBackDuration)
          .Ease(moveBackCurve);
    });
  }
}

// ---- Sequences ----

void MultiplierPlatformSagaManager::ProgressAnimation(Action onCompleted) {
  // The flow is told to go on even when there is no wheel to animate; otherwise it would wait
  // here.
  if (!_built || _placer->cellTexts.empty()) return Call(onCompleted);
  RenderCamera().SetActive(true);
  _placer->GetNode().SetActive(true);
  if (Helper::GetIsIncreaseAnimationPlay()) return StreakSliderIncreaseAnimation(std::move(onCompleted));
  if (Helper::GetIsResetAnimationPlay()) {
    Call(MultiplierPlatformWheelAdapter::Get().onAnimationCompleted);
    // A fall from stage 1 ends on stage 1, so there is nothing to rewind and the sequence
    // completes at once.
    if (Helper::GetBeforeFailStreakCount() != 1) return StreakSliderResetAnimation(std::move(onCompleted));
    ProgressAnimationCompleted();
    return Call(onCompleted);
  }
  // With no climb or fall pending, only the input and the indicator's collider are released.
  Helper::BlockInput() = false;
  _indicator->ColliderAppear();
  Call(onCompleted);
  Call(MultiplierPlatformWheelAdapter::Get().onAnimationCompleted);
}

void MultiplierPlatformSagaManager::StreakSliderIncreaseAnimation(Action onCompleted) {
  const int label = Helper::GetCurrentStreakCount();
  MultiplierPlatformSoundHandler::SliderSound();
  // The turn and the fill share one duration and easing so that they stay in step. The fill's
  // callback leads on: it centres the new figure and updates the fonts, then the controller plays
  // its animation, and only after that does the flow continue.
  AnimateToLabel(label, fillDuration, fillEase, TransitionDirection::Clockwise);
  _fill->StartFillAnimation(label, fillDuration, fillEase, Bind([this, onCompleted] {
                              SetCurrentTextTransform();
                              Fonts::UpdateFonts(_placer->cellTexts, _placer->separatorRends, false);
                              _controller->PlayAnimation({}, Bind([this, onCompleted] {
                                                           ProgressAnimationCompleted();
                                                           Call(onCompleted);
                                                         }));
                            }));
}

void MultiplierPlatformSagaManager::StreakSliderResetAnimation(Action onCompleted) {
  const int from = Helper::GetBeforeFailStreakCount();
  // The wheel runs back to label 1, against the direction of a climb, while the fill empties from
  // the stage held before the loss. The fail colours run alongside over the same time.
  AnimateToLabel(1, rewindFillDuration, rewindFillEase, TransitionDirection::Counterclockwise);
  _fill->ResetFillAnimation(from, rewindFillDuration, rewindFillEase, Bind([this, onCompleted] {
                              SetCurrentTextTransform();
                              Fonts::UpdateFonts(_placer->cellTexts, _placer->separatorRends, false);
                              _controller->PlayAnimation({}, Bind([this, onCompleted] {
                                                           ProgressAnimationCompleted();
                                                           Call(onCompleted);
                                                         }));
                            }));
  _fill->FailColorAnimation(rewindFillDuration, rewindFillEase);
}

void MultiplierPlatformSagaManager::ProgressAnimationCompleted() {
  // Both flags are cleared so that the same climb or fall does not play again on the next showing.
  Helper::SetIsIncreaseAnimationPlay(false);
  Helper::SetIsResetAnimationPlay(false);
  Helper::BlockInput() = false;
  Call(MultiplierPlatformWheelAdapter::Get().onAnimationCompleted);
  _indicator->ColliderAppear();
}

void MultiplierPlatformSagaManager::AppearAnimation(Action onCompleted) {
  if (!_built) Initialize();
  MultiplierPlatformSoundHandler::AppearSound();
  RenderCamera().SetActive(true);
  _placer->GetNode().SetActive(true);
  // The figures are sorted far behind while the wheel comes in, and brought to the front when its
  // animation ends.
  Fonts::SetOrderInLayer(_placer->cellTexts, -2000);
  _cover->Initialize(0, _cellCount);
  _controller->PlayAnimation({}, Bind([this, onCompleted] {
                               Fonts::SetOrderInLayer(_placer->cellTexts, 2000);
                               Helper::BlockInput() = false;
                               _indicator->ColliderAppear();
                               Call(onCompleted);
                             }));
  // Set when the animation starts, not in its callback. A wheel created again before the end is
  // then built by OnStart instead of waiting for another appearance.
  Helper::SetAppearAnimationShown(true);
}

}  // namespace lark::features
