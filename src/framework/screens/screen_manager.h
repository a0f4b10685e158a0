// Opens screens by type. Any number of types may be open at once, each later one above the others; a screen closes
// itself with HideScreen. Screen objects are made on first need and reused until the scene changes, which closes and
// forgets them all. Every open and close is reported to analytics.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/base_screen.h"

namespace lark::inline framework {

struct ScreenOptions {
  // It covers the whole view, so the main UI and the world are hidden while it is open.
  bool isFullScreen = false;
  // It lies under the sorted screens, and stays active while hidden: only its canvas group is switched.
  bool ignoreSortingFixer = false;
  // Built as the scene loads. The value is read as bits: Game stands for every scene, Menu for the menu alone.
  SceneType prewarmScenes = SceneType::None;
};

struct ScreenDataItem {
  ScreenType type;
  ScreenOptions options;
  std::function<BaseScreen&(Node&)> addScreen;
};

class ScreenManager {
 public:
  // The tag of a scene's main UI, which must carry a CanvasGroup.
  static constexpr const char* kMainCanvasTag = "MainCanvas";

  // Start-up hook.
  static void Init();

  // A row of app/screen_table.cpp; `arguments` go to the screen's constructor. A later row replaces an earlier one.
  template <class Screen, class... Arguments>
  static void Define(ScreenType type, ScreenOptions options = {}, Arguments... arguments) {
    Define({type, options, [=](Node& root) -> BaseScreen& { return root.Add<Screen>(arguments...); }});
  }
  static void Define(ScreenDataItem item);
  static const std::vector<ScreenDataItem>& Datas();
  static bool IsDefined(ScreenType type);
  // One more rule for building a type ahead of its first show; at most one for each type.
  static void AddPrewarmDecider(ScreenType type, std::function<bool(ScreenType, SceneType)> decider);

  // `custom` and `source` go to analytics. A show during a scene load is dropped, callback and all, unless
  // `ignoreSceneLoadGuard` is set. Showing an open type is logged as an error and prepares it again.
  static void ShowScreen(ScreenType type, const BaseScreenParameters& parameters, std::string_view custom = {},
                         std::string_view source = {}, bool ignoreSceneLoadGuard = false);
  static void ShowScreen(ScreenType type, Action onComplete, std::string_view custom = {},
                         std::string_view source = {});
  static void ShowScreen(ScreenType type, std::string_view custom = {}, std::string_view source = {});

  static bool IsAnyPanelOpen() { return GetActiveScreenCount() > 0; }
  static int GetActiveScreenCount();
  // Lowest first.
  static std::vector<ScreenType> OpenScreens();
  // Null unless that type is open.
  static BaseScreen* FindOpen(ScreenType type);
  static bool IsOpen(ScreenType type) { return FindOpen(type) != nullptr; }

  static Event<ScreenType>& OnScreenOpened();
  static Event<ScreenType>& OnScreenClosed();
  static Event<>& OnFullScreenOpened();
  // For the ad network's event tracker.
  static Event<>& OnShopEntered();

  // Called by BaseScreen::HideScreen.
  static void OnScreenHidden(BaseScreen& screen, std::string_view source);

 private:
  static BaseScreen& GetScreen(ScreenType type);
  static void HandleSceneLoad(SceneType scene);
};

}  // namespace lark::inline framework
