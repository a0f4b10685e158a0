#include "gameplay/survivor/survivor_game_manager.h"

#include "engine/animation/animator.h"
#include "engine/core/app_run.h"
#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "features/level_won/cargo_gift_box_screen.h"
#include "features/survivor/survivor_levels.h"
#include "features/survivor/survivor_transition.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/post_truck.h"
#include "gameplay/models/scenery.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/stage/initer.h"
#include "gameplay/survivor/survivor_analytics.h"
#include "gameplay/survivor/survivor_game_play_controller.h"

namespace lark::gameplay {
namespace {

using Analytics = SurvivorEventAnalyticsHelper;
using Type = SurvivorEventAnalyticsHelper::SurvivorCompleteType;

constexpr float kOpeningSeconds = 1.6f;
constexpr Vec3 kOpeningLift{0, 30, -45};
constexpr Vec3 kFollowOffset{0, 55, -38};
constexpr Vec3 kFinishOffset{0, 70, -44};
constexpr float kFollowPitch = 58;

// The finish is seen from the road's side, looking across the forecourt at the post office's front: the road runs
// along the bottom of the screen, the truck backs up the middle towards the door, and the building stands whole at
// the top. A portrait screen then only has to be as wide as the building is long. The aim is midway between the
// road's far kerb and the building's back.
constexpr Vec3 kFinishView{-6, 0, 0};
constexpr Vec3 kFinishAngles{kFollowPitch, 90, 0};
constexpr float kFinishWidth = 26;
// On a wide screen the height binds instead: the roof and the road stay clear of the HUD at the top and the bottom.
constexpr float kFinishHeight = 44;
constexpr Vec3 kFinishSweep{0, 30, -40};
constexpr float kFinishSweepSeconds = 2.2f;
// The truck comes up the road into view, past the way in, and backs into the bay before the door. The road runs 18
// to the left of the post office.
constexpr float kArrivalFrom = -62;
constexpr float kPastTheWayIn = 9;
constexpr float kBayX = -9.5f;
constexpr float kArrivalSeconds = 1.6f;
constexpr float kReversingSeconds = 1.1f;
constexpr float kDeliverySeconds = 2.8f;
constexpr float kHalfRewardSeconds = 4.7f;
constexpr int kCameraPriority = 20;

struct State {
  Ref<SurvivorGameManager> instance;
  bool inputEnabled = false;
};

SurvivorEventGamePlayController& Controller() {
  SurvivorEventGamePlayController* controller = SurvivorEventGamePlayController::Instance();
  Require(controller, "The survivor run has no controller");
  return *controller;
}

LevelHandler& ActiveBoard() { return GameManager::Get().GetActiveLevelHandler(); }

// What the level rules ask of the run.
class SurvivorRun final : public SurvivorAdapter {
 public:
  explicit SurvivorRun(SurvivorGameManager& director, Node& truckParent)
      : _director(director), _truckParent(truckParent) {}

  Stage GetStage(int boardIndex) const override {
    const std::vector<int>& stages = features::SurvivorEventLevelLoader::CurrentStages();
    if (boardIndex >= std::ssize(stages)) return SurvivorAdapter::GetStage(boardIndex);
    const int slot = stages[boardIndex];
    Stage stage{features::SurvivorEventLevelLoader::GetLevelPath(slot + 1)};
    if (const auto data = features::SurvivorLevelDataHelper::GetLevelData(boardIndex + 1, slot)) {
      stage.moveCount = data->MoveCount;
    }
    return stage;
  }
  int ActiveStage() const override { return Controller().activeStage; }
  Node& PostTruckParent() const override { return _truckParent; }
  bool InputEnabled() const override { return SurvivorGameManager::InputEnabled(); }
  bool CanMove() const override { return Controller().CanMove(); }
  bool ShouldShowAd() const override { return Controller().ShouldShowAd(); }
  void StartGame() override { _director.StartGame(); }
  void UpdateMoveText(const std::string& text) override { Controller().UpdateMoveText(text); }
  void OnStageShown() override {
    if (Controller().activeStage == 1) {
      Analytics::SendStageEvent(Type::start);
    } else {
      Analytics::SendSurvivorStageEvent(Type::start, false);
    }
    SurvivorEventGamePlayController::HandleTutorials();
  }
  void ResumeAfterLevelShown() override { Controller().OnGameResume("level"); }
  void SendStageFailEvent(monetization::LevelFailReason reason) override {
    Analytics::SendStageEvent(Type::move, reason);
  }
  void PlayPreAdMoveAnimation(const Action& onComplete) override { _director.PlayPreAdMoveAnimation(onComplete); }
  // The crate flies from the truck into the level-won screen.
  void ShowCargoGiftBox(const Action& onCompleted) override {
    std::optional<Vec2> from;
    if (const Ref<PostTruck>& truck = ActiveBoard().Data().postTruck) {
      Node& crate = truck->GetCargoBox();
      from = Canvas::FromWorld3D(crate.Position());
      crate.SetActive(false);
    }
    ScreenManager::ShowScreen(ScreenType::CargoGiftBoxScreen,
                              features::CargoGiftBoxScreenParameters(onCompleted, from));
  }
  void LoadGameScene() override { features::SurvivorTransitionManager::Load(SceneType::Game); }
  void LoadMenuScene() override { features::SurvivorTransitionManager::Load(SceneType::Menu); }
  void OnPostTruckClick() override { Controller().OnPostTruckClick(); }
  void SendStageSuccessEvent() override { Analytics::SendStageSuccessEvent(); }
  void OnLevelEnd() override { _director.OnLevelEnd(); }
  void StartCameraFollow(Node& truck, float duration, bool dividedFollow) override {
    _director.StartCameraFollow(truck, duration, dividedFollow);
  }
  void PlayProgressPointAnimation(int index) override { Controller().OrangePointAnimation(index); }
  void ActivateFollow5() override { _director.ActivateFollow5(); }
  // The last stage is done as the truck sets off on its final drive.
  void OnRunWon() override {
    SurvivorEventGamePlayController& controller = Controller();
    controller.OnGamePause("Win");
    controller.CloseSettingsButton();
    Analytics::SendStageEvent(Type::success);
    GameEventHubHelper::TriggerEvent(GameEventType::OnSurvivorStageSuccess);
  }
  void PlayCompleteAnimations(bool isFirst) override { _director.PlayCompleteAnimations(isFirst); }

 private:
  SurvivorGameManager& _director;
  Node& _truckParent;
};

VirtualCamera& AddCamera(Node& parent, const char* name) {
  Node& node = parent.AddChild(name).SetLocalEuler({kFollowPitch, 0, 0});
  auto& camera = node.Add<VirtualCamera>();
  camera.priority = kCameraPriority;
  camera.blendSeconds = 0.8f;
  node.SetActive(false);
  return camera;
}

Vec3 FinishShot(Vec3 postOffice, float fieldOfView) {
  const float aspect = Camera::Main() ? Camera::Main()->Aspect() : 9.0f / 16;
  const float halfHeight = std::tan(glm::radians(fieldOfView / 2));
  const float distance = std::max(kFinishHeight / 2 / halfHeight, kFinishWidth / 2 / (halfHeight * aspect));
  return postOffice + kFinishView - FromEuler(kFinishAngles) * kForward * distance;
}

}  // namespace

void SurvivorGameManager::Build(Node& root) {
  Node& node = root.AddChild("SurvivorGameManager");
  node.AddChild("VehicleContainer");
  node.Add<SurvivorGameManager>();
}

SurvivorGameManager* SurvivorGameManager::Instance() { return RunState<State>().instance.Get(); }
bool& SurvivorGameManager::InputEnabled() { return RunState<State>().inputEnabled; }

bool SurvivorGameManager::IsDirecting() {
  const SurvivorGameManager* director = Instance();
  return director && director->_adapter;
}

void SurvivorGameManager::OnCreate() {
  RunState<State>().instance = this;
  InputEnabled() = false;
  _followCamera = &AddCamera(GetNode(), "FollowCamera");
  _followCamera5 = &AddCamera(GetNode(), "FollowCamera5");
  _halfRewardAnimator = &GetNode().Add<ClipPlayer>();
  _halfRewardAnimator->Add("SurvivorCompleteHalfReward2")
      .At(0, [this] { PlayCompleteAudio(); })
      .At(0, [this] { PlayHouseAnimation(); })
      .At(0.45f, [this] { PlayCompletSFX(); })
      .Lasts(1);
  _halfRewardAnimator->Add("SurvivorCompleteBigReward")
      .At(0, [this] { PlayHouseAnimation(); })
      .At(0.2f, [this] { PlayDropSound(); })
      .At(0.6f, [this] { PlayCompleteAudio(); })
      .At(1, [this] { PlayCompletSFX(); });
  // A test may have put a run of its own in place.
  if (GameControllerData::GetActiveGameType() != GameType::SurvivorMode || SurvivorAdapter::IsInstalled()) return;
  _adapter = std::make_unique<SurvivorRun>(*this, *GetNode().Children().front());
  SurvivorAdapter::Install(*_adapter);
}

PostTruck* SurvivorGameManager::ActivePostTruck() const { return ActiveBoard().Data().postTruck.Get(); }

VirtualCamera& SurvivorGameManager::Camera(CameraType type) const {
  switch (type) {
    case CameraType::Normal:
    case CameraType::FollowAdBreak:
      return Initer::Get().GetVirtualCamera();
    case CameraType::Follow:
      return *_followCamera;
    case CameraType::Follow5:
      return *_followCamera5;
  }
  throw Error(fmt::format("Unexpected camera type {}", static_cast<int>(type)));
}

void SurvivorGameManager::SetActiveCamera(CameraType type) {
  _followCamera->GetNode().SetActive(type == CameraType::Follow);
  if (type == CameraType::Follow5) _followCamera5->GetNode().SetActive(true);
}

// The follow cameras keep the truck in view from behind and above.
void SurvivorGameManager::LateUpdate() {
  if (!_followed) return;
  const Vec3 truck = _followed->Position();
  _followCamera->GetNode().SetPosition(truck + kFollowOffset);
  _followCamera5->GetNode().SetPosition(truck + kFinishOffset);
}

// ---- The opening ----

void SurvivorGameManager::StartGame() {
  SurvivorEventGamePlayController& controller = Controller();
  _fittedShot = Camera(CameraType::Normal).GetNode().Position();
  controller.OnGamePause("StartAnim");
  controller.StartEvent();
  UpdateCameraPosition();
  OnOpenAnimationEnd();
  if (PostTruck* truck = ActivePostTruck()) _followed = truck->GetNode();
  controller.ProcessProgressFlow({});

  // The camera comes down onto the first board; the board takes touches once it has.
  Node& shot = Camera(CameraType::Normal).GetNode();
  const Vec3 place = shot.Position();
  shot.SetPosition(place + kOpeningLift);
  Tween(this).Move(shot, place, kOpeningSeconds).Ease(Ease::InOutCubic).OnComplete([this] {
    EnableInput();
    OnStartAnimEnd();
  });
  PlaySwipeSound();
}

// Each board's second build pass fits the camera to it; this goes back to that view.
void SurvivorGameManager::UpdateCameraPosition() { Camera(CameraType::Normal).GetNode().SetPosition(_fittedShot); }

void SurvivorGameManager::OnOpenAnimationEnd() {
  ActiveBoard().OnLevelShown();
  Controller().StartEvent();
}

void SurvivorGameManager::OnStartAnimEnd() {
  Controller().OnGameResume("StartAnim");
  Controller().OrangePointAnimation(0);
}

void SurvivorGameManager::PlaySwipeSound() {
  if (_swipeIndex >= 10) return;
  AudioManager::PlayAudio(static_cast<AudioType>(static_cast<int>(AudioType::StageSwipe1) + _swipeIndex++));
}

// ---- Between the stages ----

void SurvivorGameManager::OnLevelEnd() {
  GameEventHubHelper::TriggerEvent(GameEventType::OnSurvivorStageSuccess);
  SurvivorEventGamePlayController& controller = Controller();
  controller.OnGamePause("level");
  if (controller.activeStage == kSurvivorLevelFinishIndex) return controller.ProcessProgressFlow({});
  Node& shot = Camera(CameraType::Normal).GetNode();
  const Vec3 shown = shot.Position();
  ActiveBoard().InitLevel(false);
  _fittedShot = shot.Position();
  shot.SetPosition(shown);  // until the truck has driven over
}

void SurvivorGameManager::StartCameraFollow(Node& truck, float duration, bool dividedFollow) {
  _followed = truck;
  SetActiveCamera(CameraType::Follow);
  if (dividedFollow) return;
  Delay(this, duration, [this] {
    UpdateCameraPosition();
    ActiveBoard().OnLevelShown();
    SetActiveCamera(CameraType::Normal);
    PlaySwipeSound();
  });
}

// ---- The finish ----

// The last drive ends on the road's end beyond the second board, at the post office, where the camera waits for the
// truck.
void SurvivorGameManager::ActivateFollow5() {
  if (const Ref<Node> postOffice = Initer::Get().GetHouse(0)) {
    _followed = {};
    // The camera sweeps in high over the road and settles on the post office as the truck drives there.
    Node& shot = _followCamera5->GetNode().SetLocalEuler(kFinishAngles);
    const Vec3 settled = FinishShot(postOffice->Position(), _followCamera5->fieldOfView);
    if (!_halfRewardAnimator->Has("HalfRewardCameraTransition")) {
      _halfRewardAnimator->Add("HalfRewardCameraTransition")
          .Move(shot, {{0, settled + kFinishSweep}, {kFinishSweepSeconds, settled, Ease::OutCubic}})
          .Layer(1);
    }
    shot.SetPosition(settled);
    _halfRewardAnimator->Play("HalfRewardCameraTransition");
  }
  // The clouds that the camera flies through between the boards would hang over the finish.
  if (const Ref<Node>& clouds = ActiveBoard().Data().postTruckRoadClouds) clouds->SetActive(false);
  SetActiveCamera(CameraType::Follow5);
}

void SurvivorGameManager::PlayCompleteAnimations(bool isFirst) {
  if (!isFirst) {
    _halfRewardAnimator->Play("SurvivorCompleteBigReward");
    return SetActiveCamera(CameraType::Normal);
  }
  if (!_halfRewardAnimator->Has("SurvivorCompleteHalfReward")) {
    PostTruck* truck = ActivePostTruck();
    Require(truck, "The survivor run's finish has no post truck");
    AddFinishClips(*truck, Initer::Get().GetHouse(0).Get());
  }
  SetActiveCamera(CameraType::Follow5);
  _halfRewardAnimator->Play("SurvivorCompleteHalfReward");
  Delay(this, kCompleteCameraSeconds, [this] { UpdateCameraPosition(); });
  Delay(this, kCompleteSuccessSeconds, [this] { LevelSuccess(); });
}

// The truck arrives at the post office, backs up to it and unloads; then the run's win sounds.
void SurvivorGameManager::AddFinishClips(PostTruck& truck, Node* postOffice) {
  Clip& clip = _halfRewardAnimator->Add("SurvivorCompleteHalfReward");
  if (postOffice) {
    // The container stands where the truck meets the post office, so the moves are the same for every board.
    Node& container = *GetNode().Children().front();
    const Vec3 truckPlace = truck.GetNode().Position();
    container.SetPosition({truckPlace.x, 0, postOffice->Position().z});
    truck.GetNode().SetPosition(truckPlace);
    const float bayX = postOffice->Position().x + kBayX - truckPlace.x;

    Clip::Keys moves{{0, Vec3(0, 0, kArrivalFrom)}, {kArrivalSeconds, Vec3(0, 0, kPastTheWayIn), Ease::OutQuad}};
    Clip::Keys turns{{0, 0}, {kArrivalSeconds, 0}};
    // Backing round a quarter ellipse, starting and stopping gently.
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
      const float share = static_cast<float>(i) / kSteps;
      const float angle = glm::half_pi<float>() * glm::smoothstep(0.0f, 1.0f, share);
      const float time = kArrivalSeconds + kReversingSeconds * share;
      moves.push_back(
          {time, Vec3(bayX * (1 - std::cos(angle)), 0, kPastTheWayIn * (1 - std::sin(angle))), Ease::Linear});
      const float yaw = glm::degrees(std::atan2(-bayX * std::sin(angle), kPastTheWayIn * std::cos(angle)));
      turns.push_back({time, Vec3(0, yaw, 0), Ease::Linear});
    }
    clip.Move(truck.GetNode(), std::move(moves)).Rotate(truck.GetNode(), std::move(turns));
  }
  clip.At(kDeliverySeconds, [this] { PlayVehicleAnimation("CargoDrop"); }).At(kHalfRewardSeconds, [this] {
    OnHalfAnimationEnd();
  });
}

void SurvivorGameManager::OnHalfAnimationEnd() {
  Controller().ProcessProgressFlow([this] { _halfRewardAnimator->Play("SurvivorCompleteHalfReward2"); });
}

void SurvivorGameManager::PlayVehicleAnimation(const std::string& name) {
  AudioManager::PlayAudio(AudioType::TruckDoorOpen);
  if (PostTruck* truck = ActivePostTruck()) truck->parts.animator->Play(name);
}

// The run's stage counter is past both boards by now, so this is the post office at the second board's road end.
void SurvivorGameManager::PlayHouseAnimation() {
  const Ref<Node> house = Initer::Get().GetHouse(Controller().activeStage > 6 ? 1 : 0);
  if (house) PlaySurvivorHouseAnimation(*house);
}

void SurvivorGameManager::PlayDropSound() { AudioManager::PlayAudio(AudioType::SurvivorCargoDrop); }
void SurvivorGameManager::PlayCompleteAudio() { AudioManager::PlayAudio(AudioType::SurvivorEventWin); }
void SurvivorGameManager::PlayCompletSFX() { AudioManager::PlayAudio(AudioType::SurvivorStage10Success); }

void SurvivorGameManager::LevelSuccess() {
  Controller().ProcessProgressFlow({});
  GameManager::Get().LevelSuccess(false, false);
}

// ---- The ad break, which the run does not take ----

void SurvivorGameManager::PlayPreAdMoveAnimation(const Action& onComplete) {
  AudioManager::PlayAudio(AudioType::GasStationEnter);
  Controller().ShowAd(Bind([this, onComplete](auto) {
    if (PostTruck* truck = ActivePostTruck()) {
      truck->MoveToNewPostTruckPosition();
      truck->OnDestinationOverVisual();
    }
    ActiveBoard().OnLevelShown();
    SetActiveCamera(CameraType::Normal);
    Call(onComplete);
  }));
}

// ---- For analytics ----

int SurvivorGameManager::GetBarrierHitCount() const {
  const PostTruck* truck = ActivePostTruck();
  return truck ? truck->barrierHitCount : 0;
}

std::string SurvivorGameManager::GetTruckRemoveDuration() const {
  const PostTruck* truck = ActivePostTruck();
  // Until the truck is tapped on the open road there is no such time.
  if (!truck || truck->vehicleValidClickTime < truck->roadOpenTime) return "0";
  const TimeSpan span{truck->vehicleValidClickTime - truck->roadOpenTime};
  return fmt::format("{}", span.TotalSeconds());
}

}  // namespace lark::gameplay
