/*
 * Drives the settings screen from the menu and from inside a level, and the quit screen that its
 * home button can lead to. Switches are checked through the stored prefs and again after a
 * restart. The way home depends on the level and on the warnings registered: with nothing to lose
 * it leaves at once, otherwise it asks first. The older toggle buttons are tested apart from the
 * screen, against the live switches and the old store.
 */
#include "engine/scene/scene.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/events/game_event_hub.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "menu/settings/legacy_toggles.h"
#include "services/fail_warnings/fail_warning_helper.h"
#include "support/menu_test.h"

namespace lark::menu {
namespace {

using services::FailWarningHelper;

class SettingsTest : public test::MenuTest {
 protected:
  // From the first menu level on the game starts in the menu and has to be taken into the level.
  // Below it the game is in the level already, so there is no play button to tap.
  void OpenInLevel(int level = kFirstMenuLevel) {
    OpenMenu(level);
    if (State().scene == "Menu") Tap("Menu/Play");
    Settle();
    Press("Hud/Settings");
  }

  // Registers a warning that applies at any time, together with the picture template that belongs
  // to its name. The label in the template lets a test count how often the picture is shown.
  static void AddQuitWarning(const std::string& name, int priority) {
    Scene::DefineTemplate(FailWarningHelper::QuitTemplateName(name), [name](Node& root) {
      root.Add<RectTransform>(Place{.size = Vec2(300)});
      kit::Label(root, name + " picture");
    });
    FailWarningHelper::AddQuitWarningCheck(name, [] { return true; }, name, priority);
  }
};

TEST_F(SettingsTest, SwitchesPersistAndSoundTakesMusicAlong) {
  OpenMenu();
  Press("Menu/Settings");
  EXPECT_FALSE(CanTap("SettingsScreen/Home"));
  Press("SettingsScreen/Sound");
  Snapshot("settings");
  Press("SettingsScreen/Vibration");
  Quit();
  // Read after quitting, so the values are the stored ones. The sound switch alone was pressed,
  // yet music is off too.
  for (const char* key : {"SoundOn", "MusicOn", "HapticsEnabled"}) EXPECT_EQ(Prefs().at(key), 0) << key;

  OpenMenu();
  Press("Menu/Settings");
  Press("SettingsScreen/Sound");
  EXPECT_TRUE(AudioManager::IsAudioOn() && AudioManager::IsMusicOn());
  EXPECT_FALSE(HapticManager::IsEnabled());
}

TEST_F(SettingsTest, ThreeQuickTapsToggleTheInfoText) {
  OpenMenu();
  Press("Menu/Settings");
  // Waits the given pause before each tap and then tells whether the build text is shown.
  const auto tapAfter = [&](std::initializer_list<float> pauses) {
    for (const float pause : pauses) {
      Wait(pause);
      Tap("SettingsScreen/Info");
    }
    return Shows("Build ");
  };
  // The pause of 0.4 seconds breaks the run, so the last two taps count as one and two.
  EXPECT_FALSE(tapAfter({0, 0.2f, 0.4f, 0.2f}));
  // This is the third tap of the run begun above, and the text comes on.
  EXPECT_TRUE(tapAfter({0.2f}));
  // The count starts anew after a toggle, so two more taps change nothing and the third, below,
  // hides the text.
  EXPECT_TRUE(tapAfter({0.1f, 0.1f}));
  EXPECT_FALSE(tapAfter({0.1f}));
}

TEST_F(SettingsTest, TheFirstLevelsHaveNoWayHome) {
  OpenInLevel(kFirstMenuLevel - 1);
  EXPECT_TRUE(CanTap("SettingsScreen/Close"));
  EXPECT_FALSE(CanTap("SettingsScreen/Home"));
}

TEST_F(SettingsTest, HomeLeavesAtOnceWithNothingToLose) {
  OpenInLevel();
  Snapshot("settings_in_level");
  Tap("SettingsScreen/Home");
  Settle();
  EXPECT_EQ(State().scene, "Menu");
}

TEST_F(SettingsTest, HomeAsksFirstAndShowsEachWarningOnce) {
  OpenInLevel();
  int quits = 0;
  GameEventHubHelper::Register(Owner::App(), GameEventType::Quit, {.distribute = [&](auto&) { ++quits; }});
  // Looks in the quit screen that is open at the moment of the call, since the screen is opened
  // twice in this test.
  const auto hasDot = [] {
    const auto images = ScreenManager::FindOpen(ScreenType::QuitScreen)->GetNode().FindAllInChildren<Image>();
    return std::ranges::any_of(images, [](Image* image) { return image->GetNode().name == "Dot"; });
  };
  AddQuitWarning("Cats", 1);
  AddQuitWarning("Dogs", 2);
  Press("SettingsScreen/Home");
  EXPECT_TRUE(hasDot());
  // The names come by priority, highest first: Dogs with 2 before Cats with 1, although Cats was
  // registered earlier.
  EXPECT_TRUE(Shows("You will lose your progress in Dogs, Cats!"));
  Press("QuitScreen/Continue");
  EXPECT_EQ(quits, 0);

  FailWarningHelper::AddQuitWarningCheck("NoPicture", [] { return true; }, "Mice", 3);
  Press("SettingsScreen/Home");
  EXPECT_FALSE(hasDot());
  // The third warning has no template and brings no picture of its own. The picture of Cats must
  // not be added a second time when the screen opens again.
  EXPECT_EQ(std::ranges::count(State().texts, "Cats picture"), 1);
  Tap("QuitScreen/Quit");
  Settle();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(State().scene, "Menu");
}

TEST_F(SettingsTest, QuittingCostsTheLifeItWarnsOf) {
  SetConfig("LifeEnabled", "true");
  SetConfig("LifeOpenLevel", "1");
  OpenInLevel();
  Press("SettingsScreen/Home");
  Snapshot("quit");
  EXPECT_TRUE(Shows("You will lose one life."));
  Tap("QuitScreen/Quit");
  Settle();
  // The matcher compares whole texts, so the 4 has to stand as a label of its own and not inside
  // another text.
  EXPECT_THAT(State().texts, testing::IsSupersetOf({"LEVEL 5", "4"}));
}

TEST_F(SettingsTest, TheOlderTogglesShowTheLiveSwitchAndWriteBothKeys) {
  OpenMenu();
  // Switched off behind the buttons' backs, before they exist, so they can show the right state
  // just by reading the live switch.
  AudioManager::SetAudioOn(false);
  HapticManager::SetEnabled(false);
  Node& on = Scene::Root().AddChild("On");
  Node& off = Scene::Root().AddChild("Off");
  const auto check = [&](Button& button, bool (*live)(), bool (*old)()) {
    EXPECT_TRUE(off.IsActive() && !on.IsActive());
    // One click on and one click off. After each, the live switch, the old key and both pictures
    // must agree. Ending on off also puts the pictures where the second check expects them.
    for (const bool expected : {true, false}) {
      button.onClick.Raise();
      EXPECT_THAT((std::array{live(), old(), on.IsActive(), !off.IsActive()}), testing::Each(expected));
    }
  };
  check(Scene::Root().AddChild("Sound").Add<legacy::SoundButton>(on, off), AudioManager::IsAudioOn,
        PersistenceManagerOld::GetSoundEnabled);
  check(Scene::Root().AddChild("Haptics").Add<legacy::HapticsButton>(on, off), HapticManager::IsEnabled,
        PersistenceManagerOld::GetHapticsEnabled);
}

}  // namespace
}  // namespace lark::menu
