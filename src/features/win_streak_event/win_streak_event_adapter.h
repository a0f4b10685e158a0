// How the level-won screen hands over to the win-streak event without depending on it. The event replaces the defaults
// from its start-up hook; without it the screen closes as usual.
#pragma once

#include <functional>

#include "engine/core/app_run.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/base_screen.h"

namespace lark::features {

struct WinStreakEventAdapter {
  static WinStreakEventAdapter& Get() { return RunState<WinStreakEventAdapter>(); }

  // Whether the event's screen is to play its win sequence now, and which screen that is.
  std::function<bool()> shouldShowWinAnimation = [] { return false; };
  std::function<ScreenType()> winAnimationScreenType = [] { return ScreenType::WinStreakEventScreen; };
};

enum class WinStreakEventScreenOpenType { Normal = 0, Win = 1, Lose = 2 };

struct WinStreakEventScreenParameters : BaseScreenParameters {
  WinStreakEventScreenOpenType openType = WinStreakEventScreenOpenType::Normal;
  bool isFirstOpen = false;  // Of a run: the screen rebuilds its steps and scrolls to the top.
  Action onComplete;
  SceneType sceneAfterEnd = SceneType::None;  // Loaded as the screen closes.
};

}  // namespace lark::features
