// The skin catalogue, as packed in data/Skin. A skin is addressed by its kind, its group and its place in the group:
// six groups of three vehicles, six of three trails, and six of one ground. What the board builds for an address is in
// gameplay/pool/skin_templates.h.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "framework/persistence/persistence_manager_old.h"

namespace lark::services {

enum class SkinClaimType { Coin = 0, IAP = 1, AutoUnlock = 2, Ad = 3 };

struct Skin {
  int unlockLevel = 0;  // From this level on it can be claimed.
  Sprite sprite;
  SkinClaimType claimType = SkinClaimType::Coin;
  int coinPrice = 0;
};

struct SkinGroup {
  std::string groupName;
  std::vector<Skin> skins;
};

struct SkinData {
  // Loaded on first use.
  static const SkinData& Of(SkinType type);

  SkinType type = SkinType::Vehicle;
  std::vector<SkinGroup> skinGroups;
};

struct NextSkinUnlock {
  // In the order of their levels.
  static const std::vector<NextSkinUnlock>& All();

  int level = 0;
  SkinType skinType = SkinType::Vehicle;
};

}  // namespace lark::services
