/*
 * Builds the play button and carries a press through to the game scene. With energy on, a press
 * first spends energy and switches input off, and the delayed callback goes on to
 * ProcessButtonClicked; with energy off it goes there directly. That method runs the entry checks
 * and TryLoadLevel, and gives input back if no load has begun. The visuals are read from the
 * current level in UpdateVisuals, both on enable and in the middle of the level presentation clip,
 * while the x2 glow follows the multiplier's event and its remaining time.
 */
#include "menu/scene/play_button.h"

#include <array>

#include "engine/animation/animator.h"
#include "features/energy/energy_helper.h"
#include "features/energy/energy_manager.h"
#include "features/multiplier/multiplier_manager.h"
#include "framework/config/config_keys.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/utility/event_system_helper.h"
#include "kit/kit.h"
#include "services/play_checks/enter_gameplay_helper.h"
#include "services/play_checks/survivor_adapter.h"
#include "services/rewards/menu_targets.h"

namespace lark::menu {
namespace {

// The root and the button share this size, and the sparkles reach 140 beyond it in each dimension,
// over 900 by 380.
constexpr Vec2 kSize{760, 240};
constexpr const char* kLevelTextPrefix = "LEVEL ";

// A level type's number is its index in the table below, so the rows must keep the order of the
// enum: index 2 gives the purple "Hard". UpdateVisuals reads it with at(), which throws for a type
// that has no row.
struct LevelTypeLook {
  kit::Tone tone;
  const char* name;
};

// By LevelType.
constexpr std::array<LevelTypeLook, 5> kLooks = {{{kit::Tone::Green, ""},
                                                  {kit::Tone::Orange, "Tricky"},
                                                  {kit::Tone::Purple, "Hard"},
                                                  {kit::Tone::Red, "Super Hard"},
                                                  {kit::Tone::Teal, "Survivor"}}};

// Empty when the order in force cannot name the current level.
std::optional<LevelType> TryGetCurrentLevelType() { return LevelHelper::TryGetLevelType(LevelHelper::GetLevelIndex()); }

// A level without a known type counts as normal here, so PlayProgressAnimation leaves it alone.
LevelType CurrentLevelType() { return TryGetCurrentLevelType().value_or(LevelType::Normal); }

}  // namespace

MenuPlayButton& MenuPlayButton::Create(UiParent parent, Place place) {
  // The caller's size and pivot are overwritten; the rest of the place is kept.
  place.size = kSize;
  place.pivot = kCenterPivot;
  Node& node = parent.node.AddChild("PlayButton", [&](Node& root) {
    root.Add<RectTransform>(place);
    auto& self = root.Add<MenuPlayButton>();
    // Build has to come before AddClips, which animates the nodes that Build stores, and both
    // before OnCreate and OnEnable, which use the glow and the animator.
    self.Build(kit::Button(AddRect(root, "Pulse"), "", kit::Tone::Green, self.Bind(&MenuPlayButton::OnButtonClicked),
                           {.name = "Play", .place = {.size = kSize}}));
    self.AddClips();
  });
  return node.Get<MenuPlayButton>();
}

void MenuPlayButton::Build(kit::ButtonView& button) {
  _button = &button;
  // The clips scale this parent and the resting pulse scales the button inside it, so the two
  // motions multiply instead of overwriting each other.
  _pulse = button.GetNode().Parent();

  _x2Glow = &AddRect(Face(), "X2Glow").GetNode();
  kit::Glow(*_x2Glow, Stretch({-230, -170}));
  kit::Rounded(*_x2Glow, Stretch(-12), kit::PaletteOf(kit::Tone::Gold).light, 82);
  kit::Sparkles(*_x2Glow, kSize + Vec2(140));
  // As the first sibling the glow is drawn behind the rest of the face.
  _x2Glow->SetAsFirstSibling();

  _typeName = &kit::Pill(Face(), "", kit::Tone::Ink,
                         {.anchor = Anchor::Top, .at = {0, 14}, .size = {380, 88}, .pivot = kCenterPivot});

  _multiplierText =
      &kit::Medallion(Face(), "", kit::Tone::Gold,
                      {.anchor = Anchor::TopLeft, .at = {24, -10}, .size = Vec2(130), .pivot = kCenterPivot});
  // The holder is the whole medallion, so hiding it takes the disc away together with its text.
  _multiplier = &kit::Holder(*_multiplierText);

  auto& prize = kit::Counter(Face(), "CoinPrize", "icons/coin", {},
                             {.anchor = Anchor::Bottom, .at = {0, 4}, .size = {200, 68}, .pivot = kCenterPivot});
  _coinPrize = &prize.GetNode();
  _coinPrizeText = &prize.text;

  // A reward that finishes its flight at the landing spot makes the button play its press clip.
  GetNode().Add<services::PlayButtonRewardTarget>(AddRect(*this, "Landing", {.size = Vec2(140)}),
                                                  [this] { PlayPressAnim(); });
}

void MenuPlayButton::AddClips() {
  Node& label = kit::Holder(*_typeName);
  _animator = &GetNode().Add<Animator>();
  _animator->unscaled = true;
  // At rest the button breathes beneath the clips, by whole pixels, so that it costs a drawing only when it shows.
  kit::Pulse(_button->GetNode(), 0.02f, 1.6f);
  _animator->Add("PlayButtonNormal").Scale(_pulse, {{0, 1}});
  _animator->Add("PlayButtonPressed")
      .Scale(_pulse, {{0, 1}, {0.08f, {1.1f, 0.88f}}, {0.35f, 1, Ease::OutBack}})
      .Then("PlayButtonNormal");
  // The label has shrunk to 0 at 0.15 s, which is when UpdateVisuals changes its text and colour,
  // so the new type name first appears as the label grows to 1.5 and settles at 1.
  _animator->Add("UpdatePlayButtonVisuals")
      .Scale(_pulse, {{0, 1}, {0.15f, 0.9f}, {0.35f, 1.14f}, {0.6f, 1}})
      .Scale(label, {{0, 1}, {0.15f, 0}, {0.4f, 1.5f}, {0.7f, 1, Ease::OutBack}})
      .At(0.15f, [this] { UpdateVisuals(); })
      .Then("PlayButtonNormal");
}

Node& MenuPlayButton::Face() const { return _button->Face(); }

void MenuPlayButton::OnCreate() {
  features::MultiplierManager::OnX2MultiplierActivated().Subscribe(this, &MenuPlayButton::EnableX2VFX);
  // The tracker only puts the glow out, when the time left reaches 0; EnableX2VFX lights it. The
  // line after it sets the state for x2 time that was already running.
  InventoryHelper::RegisterTracker(this, InventoryItemType::X2Multiplier, [this](int seconds) {
    if (seconds == 0) _x2Glow->SetActive(false);
  });
  _x2Glow->SetActive(InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier) > 0);
}

void MenuPlayButton::OnEnable() {
  PlayNormalAnim();
  UpdateVisuals();
}

void MenuPlayButton::UpdateVisuals() {
  const int level = LevelHelper::GetLevelIndex();
  _button->SetLabel(kLevelTextPrefix + std::to_string(level));

  const LevelType type = LevelHelper::GetLevelType(level);
  const LevelTypeLook& look = kLooks.at(static_cast<std::size_t>(type));
  _button->SetTone(look.tone);
  _typeName->SetText(look.name);
  kit::Holder(*_typeName).SetActive(type != LevelType::Normal);

  _coinPrize->SetActive(ConfigSystem::GetBool(ConfigKeys::LevelTypeCoinDifficultyEnabled));
  // The amount is worked out only while the prize is shown.
  if (_coinPrize->IsActive()) _coinPrizeText->SetText(std::to_string(LevelHelper::GetCoinAmountForLevel(level)));

  const float factor = features::MultiplierManager::GetLevelTypeMultiplier(type);
  // The smallest multiplier changes nothing worth showing, so the medallion appears only above it.
  _multiplier->SetActive(factor > features::kSmallestMultiplier);
  _multiplierText->SetText(features::FactorText(factor));
}

void MenuPlayButton::OnButtonClicked() {
  using namespace features;
  if (!EnergyHelper::IsEnabled()) return ProcessButtonClicked();
  const auto target = EnergyHelper::IsPerLevelEnergyCostOne() ? EnergyAnimationSource::PlayButton
                                                              : EnergyAnimationSource::PlayButtonEnergyContainer;
  // Input goes off only when the energy was really spent. After a refusal no callback is due that
  // could switch it on again.
  if (EnergyManager::TryConsumeEnergy(EnergyAnimationSource::EnergyBar, target, "menu_",
                                      Bind(&MenuPlayButton::ProcessButtonClickedDelayedCall))) {
    EventSystemHelper::ToggleAllInput(false);
  }
}

void MenuPlayButton::ProcessButtonClickedDelayedCall() {
  // Unscaled time lets the wait run out even if the game's time scale is 0.
  DelayUnscaled(this, features::EnergyHelper::kDelayedCallDuration, [this] { ProcessButtonClicked(); });
}

void MenuPlayButton::ProcessButtonClicked() {
  // A load already under way makes further calls do nothing, so one press cannot start two loads.
  if (_sceneLoadInProgress) return;
  // A level that the order cannot name asks no check: it is started as a normal one, and its load ends on the level
  // error screen, which leads on from there.
  const bool isNamed = TryGetCurrentLevelType().has_value();
  // The spend switched input off. Without a load to switch it on again, the screen of a failed check would be dead.
  Guard([&] {
    // The flag is assigned only if the whole expression finishes. An error in the checks or in the
    // load leaves it false, and input comes back below.
    _sceneLoadInProgress = (!isNamed || services::EnterGameplayHelper::TryEnterGameplay()) && TryLoadLevel();
  });
  if (!_sceneLoadInProgress) EventSystemHelper::ToggleAllInput(true);
}

// True means that a load is on its way and input may stay off. Showing the booster screen returns
// false, because the player has to be able to use that screen.
bool MenuPlayButton::TryLoadLevel() {
  if (ConfigSystem::GetBool(ConfigKeys::PreBoosterEnabled) && ScreenManager::IsDefined(ScreenType::PreBoosterScreen)) {
    ScreenManager::ShowScreen(ScreenType::PreBoosterScreen);
    return false;
  }

  // A survivor level is the event's run only while the event has one on; otherwise it is played as any other level.
  const bool isRun = services::SurvivorAdapter::IsRunOn()();
  // Both parameters are set before either route starts, since the survivor event brings about the
  // load itself.
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType,
                                      isRun ? GameType::SurvivorMode : GameType::Normal);
  if (isRun) {
    services::SurvivorAdapter::OnPlayButtonClick().Raise();
    // With nobody subscribed no load follows, so false gives the input back.
    return services::SurvivorAdapter::OnPlayButtonClick().HasSubscribers();
  }
  SceneHandler::LoadScene(SceneType::Game, "MenuPlayButton");
  return true;
}

// This blocks the button alone for the length of the menu flow, apart from the global input switch
// that the energy spend uses.
void MenuPlayButton::OnFlowStarted() { _button->SetInteractable(false); }
void MenuPlayButton::OnFlowInputEnable() { _button->SetInteractable(true); }

void MenuPlayButton::PlayProgressAnimation() {
  if (CurrentLevelType() != LevelType::Normal) _animator->Play("UpdatePlayButtonVisuals");
}

void MenuPlayButton::PlayNormalAnim() { _animator->Play("PlayButtonNormal"); }
void MenuPlayButton::PlayPressAnim() { _animator->Play("PlayButtonPressed"); }

void MenuPlayButton::EnableX2VFX(bool isAfterAnim, bool isGoingToPlayButton) {
  // The call made before the flight animation is ignored, so the glow does not light ahead of the
  // arriving item.
  if (!isAfterAnim) return;
  if (isGoingToPlayButton) PlayPressAnim();
  _x2Glow->SetActive(true);
}

bool MenuPlayButton::IsX2Enabled() const { return _x2Glow->IsActive(); }

}  // namespace lark::menu
