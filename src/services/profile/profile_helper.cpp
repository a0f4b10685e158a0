/*
 * Joins the picture lists, read from JSON assets into run state, with the saved choices, which are
 * indexes into those lists. A saved index is handed out as it is stored; the sprite lookup is what
 * checks it against the list. Equipping stores the index and then tells the listeners.
 */
#include "services/profile/profile_helper.h"

#include <vector>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/random.h"

namespace lark::services {
namespace {

// Throws when the asset has no "elements".
std::vector<std::string> LoadElements(std::string_view asset) { return Assets::ReadJson(asset).at("elements"); }

struct State {
  std::vector<std::string> icons = LoadElements("data/IconData.json");
  std::vector<std::string> frames = LoadElements("data/FrameData.json");
  Event<> onAvatarUpdate;
};

const std::vector<std::string>& ElementsOf(AvatarElementType type) {
  return type == AvatarElementType::Icon ? RunState<State>().icons : RunState<State>().frames;
}

const PersistedItem<int>& EquippedItemOf(AvatarElementType type) {
  return type == AvatarElementType::Icon ? ProfilePersistedTypes::EquippedAvatar : ProfilePersistedTypes::EquippedFrame;
}

}  // namespace

std::string ProfileHelper::GetPlayerName() {
  if (PersistenceManager::Get(ProfilePersistedTypes::PlayerName).empty()) SetPlayerName(GetRandomName());
  return PersistenceManager::Get(ProfilePersistedTypes::PlayerName);
}

void ProfileHelper::SetPlayerName(const std::string& name) {
  PersistenceManager::Set(ProfilePersistedTypes::PlayerName, name);
}

bool ProfileHelper::IsCharAllowedInName(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Four digits after "Player" make ten signs, which fits within kMaxNameLength.
std::string ProfileHelper::GetRandomName() { return "Player" + std::to_string(Random().Range(1000, 9999)); }
int ProfileHelper::GetRandomIcon() { return Random().Range(0, GetElementCount(AvatarElementType::Icon)); }
int ProfileHelper::GetRandomFrame() { return Random().Range(0, GetElementCount(AvatarElementType::Frame)); }

int ProfileHelper::GetElementCount(AvatarElementType type) { return static_cast<int>(ElementsOf(type).size()); }

Sprite ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType type, int index) {
  const bool isKnown = index >= 0 && index < GetElementCount(type);
  // Index 40 in a list of ten icons gives icon 6, the default. The default is looked up with at()
  // as well, so the assets need at least seven icons and three frames, or the fallback throws.
  return ElementsOf(type).at(isKnown ? index : EquippedItemOf(type).defaultValue);
}

Sprite ProfileHelper::GetSpriteForEquippedProfileElement(AvatarElementType type) {
  return GetProfileElementSpriteForIndex(type, GetActiveProfileElementIndex(type));
}

int ProfileHelper::GetActiveProfileElementIndex(AvatarElementType type) {
  return PersistenceManager::Get(EquippedItemOf(type));
}

void ProfileHelper::SetEquippedProfileElement(AvatarElementType type, int index) {
  PersistenceManager::Set(EquippedItemOf(type), index);
  // Raised after the index is stored, because listeners read it back from the profile. Equipping
  // the same picture again raises it too.
  OnAvatarUpdate().Raise();
}

Event<>& ProfileHelper::OnAvatarUpdate() { return RunState<State>().onAvatarUpdate; }

}  // namespace lark::services
