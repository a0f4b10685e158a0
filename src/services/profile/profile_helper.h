// The player's name, avatar and frame, which persist. Avatars and frames are known by their places in
// data/IconData.json and data/FrameData.json, so a new picture goes at the end. Leaderboards dress their bots from the
// same lists.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::services {

enum class AvatarElementType { Icon = 0, Frame = 1 };

namespace ProfilePersistedTypes {
inline const PersistedItem<std::string> PlayerName{"PlayerName", ""};
inline const PersistedItem<int> EquippedAvatar{"EquippedAvatar", 6};
inline const PersistedItem<int> EquippedFrame{"EquippedFrame", 2};
}  // namespace ProfilePersistedTypes

class ProfileHelper {
 public:
  static constexpr int kMaxNameLength = 14;

  // An empty name is replaced by a random one, which is stored.
  static std::string GetPlayerName();
  static void SetPlayerName(const std::string& name);
  static bool IsCharAllowedInName(char32_t character);

  static std::string GetRandomName();
  static int GetRandomIcon();
  static int GetRandomFrame();

  static int GetElementCount(AvatarElementType type);
  // An index outside the list gives the default picture.
  static Sprite GetProfileElementSpriteForIndex(AvatarElementType type, int index);
  static Sprite GetSpriteForEquippedProfileElement(AvatarElementType type);
  static int GetActiveProfileElementIndex(AvatarElementType type);
  static void SetEquippedProfileElement(AvatarElementType type, int index);
  // Raised after the avatar or the frame was set.
  static Event<>& OnAvatarUpdate();
};

}  // namespace lark::services
