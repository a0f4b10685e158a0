#pragma once

#include <any>
#include <string_view>
#include <type_traits>

#include "engine/core/event.h"
#include "framework/levels/level_type.h"

namespace lark::inline framework {

// Each scene is defined under the name of its member.
enum class SceneType { None = 0, Initial = 1, Menu = 2, Game = 3 };

template <class T>
struct SceneLoadKey {
  std::string_view name;
};

namespace SceneLoadParametersKeys {
inline constexpr SceneLoadKey<GameType> GameStartType{"GameStartType"};
inline constexpr SceneLoadKey<int> LevelIndex{"LevelIndex"};
inline constexpr SceneLoadKey<bool> AfterWin{"AfterWin"};
inline constexpr SceneLoadKey<framework::LevelCategory> LevelCategory{"LevelCategory"};
inline constexpr SceneLoadKey<int> ChallengeLevelIndex{"ChallengeLevelIndex"};
}  // namespace SceneLoadParametersKeys

// The one way to change scenes. A load goes: buttons blocked, OnSceneUnload, the parameters swapped, BeforeSceneLoad,
// the transition (if any) covers the screen, the holds run out, the engine loads, OnSceneLoad, buttons free again. An
// error in one subscriber is reported and does not stop the load.
class SceneHandler {
 public:
  // Start-up hook.
  static void Init();

  // `source` labels the caller for crash reports. Leaving the first scene never shows the transition. A load asked for
  // during another is logged and refused.
  static void LoadScene(SceneType type, std::string_view source, bool showTransition = true);
  static bool IsSceneLoadInProgress();
  // From the start of a load on, this is the scene to come.
  static SceneType GetCurrentScene();
  static SceneType GetPreviousScene();

  static Event<SceneType>& OnSceneUnload();    // the scene being left
  static Event<SceneType>& BeforeSceneLoad();  // the scene to come
  static Event<SceneType>& OnSceneLoad();

  // Parameters set now are what the scene of the next LoadScene call reads.
  template <class T>
  static void SetSceneLoadParameter(SceneLoadKey<T> key, std::type_identity_t<T> value) {
    SetForNextScene(key.name, value);
  }
  template <class T>
  static T GetSceneLoadParameter(SceneLoadKey<T> key, std::type_identity_t<T> defaultValue = {}) {
    const std::any* value = FindForCurrentScene(key.name);
    return value ? std::any_cast<T>(*value) : defaultValue;
  }
  template <class T>
  static T GetSceneLoadParameterNextScene(SceneLoadKey<T> key, std::type_identity_t<T> defaultValue = {}) {
    const std::any* value = FindForNextScene(key.name);
    return value ? std::any_cast<T>(*value) : defaultValue;
  }

  // A hold keeps the engine from loading until the holder's data is ready. Take it inside BeforeSceneLoad.
  static void IncreaseSceneLoadBlockerCount();
  static void DecreaseSceneLoadBlockerCount();

  // For a holder whose data did not come: the load ends in the scene kLoadFailedScene instead, which is of type None
  // and offers RetryFailedLoad. That repeats the load with the same parameters.
  static constexpr const char* kLoadFailedScene = "LoadFailed";
  static void FailLoad();
  static void RetryFailedLoad();

 private:
  static void SetForNextScene(std::string_view key, std::any value);
  static const std::any* FindForCurrentScene(std::string_view key);
  static const std::any* FindForNextScene(std::string_view key);
};

}  // namespace lark::inline framework
