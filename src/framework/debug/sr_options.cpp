/*
 * Registers the game-wide debug options at start-up and creates the debug panel when the splash
 * ends, if the configuration asks for it. Registering only stores callbacks: values are read, and
 * scenes loaded, when the panel calls them. The frame-rate option is added later than the rest,
 * because it needs the panel itself. Some categories used here also get options from elsewhere,
 * and naming one again adds to it rather than replacing it.
 */
#include "framework/debug/sr_options.h"

#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "framework/analytics/attribution_helper.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/config/config_keys.h"
#include "framework/debug/debug_options.h"
#include "framework/debug/debug_panel.h"
#include "framework/debug/user_reset_options.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/scenes/scene_handler.h"
#include "framework/startup/splash_controller.h"
#include "kit/kivo_button.h"

namespace lark::inline framework {
namespace {

// Pixels to a panel unit on a screen whose longer side is exactly Canvas::kHeight pixels.
constexpr float kPanelScaleAtCanvasHeight = 1.5f;

// The level type is checked before anything is stored, so an unknown one throws with the scene
// parameters untouched. Both parameters are set before the load is asked for, so that they are in
// place for the scene it brings up.
void LoadLevel() {
  const int index = LevelHelper::GetLevelIndex();
  const LevelType type = LevelHelper::GetLevelType(index);
  Require(IsEnumMember(type), "Unknown level type {}", EnumName(type));
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, index);
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType,
                                      type == LevelType::SurvivorMode ? GameType::SurvivorMode : GameType::Normal);
  SceneHandler::LoadScene(SceneType::Game, "SR Game");
}

// The member pointer says which int of the equipped skin the option edits, so one function serves
// both the group and the index.
void AddSkinOption(const char* name, int EquippedSkin::* field) {
  DebugOptions::Category("Skin").Value(
      name, [field] { return PersistenceManagerOld::GetEquippedSkin(SkinType::Vehicle).*field; },
      [field](int value) {
        // The whole skin is read, changed in one field and written back, so editing the group
        // keeps the index and the other way round.
        EquippedSkin skin = PersistenceManagerOld::GetEquippedSkin(SkinType::Vehicle);
        skin.*field = value;
        PersistenceManagerOld::SetEquippedSkin(skin, SkinType::Vehicle);
      });
}

void StartPanelIfEnabled() {
  // With the flag off, neither the panel nor its "Performance" category comes into being.
  if (!ConfigSystem::GetBool(ConfigKeys::SRDebugEnabled)) return;
  const Vec2 pixels = Viewport::Size();
  // Taking the longer side gives the same scale in portrait and landscape. A longer side of twice
  // Canvas::kHeight gives 2 * 1.5 = 3 pixels to a panel unit.
  const float scale = std::max(pixels.x, pixels.y) / Canvas::kHeight * kPanelScaleAtCanvasHeight;
  const Ref<DebugPanel> panel = Scene::Persistent().AddChild("DebugPanel").Add<DebugPanel>(scale);
  DebugOptions::Category("Performance")
      .Value("ShowFps", [panel] { return panel->IsFpsShown(); }, [panel](bool shown) { panel->SetFpsShown(shown); });
}

}  // namespace

void SROptions::Init() {
  using Old = PersistenceManagerOld;
  DebugOptions::Category("Level System")
      .Persisted("LevelIndex", LevelPersistedTypes::MainLevelIndex)
      .Persisted("LevelFolder", LevelPersistedTypes::LevelFolderSROverride);
  DebugOptions::Category("Test")
      .Action("LoadLevel", &LoadLevel)
      .Action("LoadMenu", [] { SceneHandler::LoadScene(SceneType::Menu, "SR Menu"); })
      .Value("AdAutoSuccess", &Old::GetTestAdAutoSuccess, &Old::SetTestAdAutoSuccess)
      .Value("AdAutoSuccessInter", &Old::GetTestAdAutoSuccessInter, &Old::SetTestAdAutoSuccessInter)
      .Action("ResetAllData", &PersistenceManager::ResetAllData);
  AddSkinOption("skinGroup", &EquippedSkin::groupIndex);
  AddSkinOption("skinIndex", &EquippedSkin::skinIndex);
  DebugOptions::Category("---Data Console---")
      .Action("Delete User & Reset", &UserResetSrDebugOptions::DeleteUserAndReset)
      .Value("User ID", &KivoIdHelper::GetID);
  // An optional is not among the types a DebugValue can hold, so the campaign's getter has to turn
  // an absent one into a text.
  DebugOptions::Category("Attribution")
      .Value(
          "CONVERSION_CAMPAIGN_SR", [] { return AttributionHelper::GetConversionDataCampaign().value_or(""); },
          &AttributionHelper::SetConversionDataCampaign)
      .Value("CONVERSION_MEDIA_SR", &AttributionHelper::GetConversionMediaSource,
             &AttributionHelper::SetConversionMediaSource);
  // Reads the blockers at the moment of the press, one log line for each, to show what is holding
  // the game's buttons back.
  DebugOptions::Category("Input Blockers").Action("DebugInputBlockers", [] {
    for (const std::string& blocker : kit::KivoButton::InputBlockers()) Log::Info("{}", blocker);
  });
  // Only subscribes: the flag and the screen size are read when the splash ends, by which time the
  // options above are in place.
  SplashController::OnSplashEnd().Subscribe(&StartPanelIfEnabled);
}

}  // namespace lark::inline framework
