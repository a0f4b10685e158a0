/*
 * Maps an equipped skin to its pool type and tells which pool types a kind of skin covers. Both
 * use one table indexed by SkinType, in which a skin is its group's first type plus its index.
 */
#include "gameplay/pool/skin_templates.h"

#include <algorithm>
#include <array>

namespace lark::gameplay {
namespace {

using enum PoolObjectType;

struct Catalogue {
  std::array<PoolObjectType, 6> firstOfGroup;
  int skinsPerGroup;
};

// By SkinType.
constexpr std::array<Catalogue, 3> kCatalogues = {{
    {{DefaultVehicle01, Sporty21, Porche31, Mini41, Bull51, Landy11}, 3},
    {{Trail0, Trail3, Trail6, Trail9, Trail12, Trail15}, 3},
    {{Environment0, Environment1, Environment2, Environment3, Environment4, Environment5}, 1},
}};

}  // namespace

PoolObjectType TemplateOf(SkinType type, EquippedSkin skin) {
  const Catalogue& catalogue = kCatalogues.at(static_cast<size_t>(type));
  // Indices out of range, negative ones included, fall back to the first group's first skin. In
  // the first catalogue, group 1 with skin 2 gives Sporty23, but skin 3 gives DefaultVehicle01.
  const bool isKnown = skin.groupIndex >= 0 && skin.groupIndex < std::ssize(catalogue.firstOfGroup) &&
                       skin.skinIndex >= 0 && skin.skinIndex < catalogue.skinsPerGroup;
  return isKnown ? catalogue.firstOfGroup.at(skin.groupIndex) + skin.skinIndex : catalogue.firstOfGroup.front();
}

PoolObjectType EquippedTemplate(SkinType type) {
  return TemplateOf(type, PersistenceManagerOld::GetEquippedSkin(type));
}

bool CompareSkinTypeToPoolType(SkinType type, PoolObjectType poolType) {
  const Catalogue& catalogue = kCatalogues.at(static_cast<size_t>(type));
  return std::ranges::any_of(catalogue.firstOfGroup, [&](PoolObjectType first) {
    // The upper end is excluded: Trail0 covers 3000 to 3002.
    return poolType >= first && poolType < first + catalogue.skinsPerGroup;
  });
}

}  // namespace lark::gameplay
