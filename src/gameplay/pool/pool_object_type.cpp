/*
 * Converts pool types to and from their names and classifies them by name, so renaming an enum
 * member can change what these functions return.
 */
#include "gameplay/pool/pool_object_type.h"

#include "engine/core/enum_names.h"

template <>
inline constexpr int lark::kEnumMax<lark::gameplay::PoolObjectType> =
    static_cast<int>(lark::gameplay::PoolObjectType::CloudsHorizontal);

namespace lark::gameplay {

std::string NameOf(PoolObjectType type) { return EnumName(type); }

std::optional<PoolObjectType> FindProp(std::string_view name) {
  return name.starts_with("LevelProps") ? ParseEnum<PoolObjectType>(name) : std::nullopt;
}

// Matches anywhere in the name, so both RoadSurvivor and SurvivorSuccessArea count.
bool IsSurvivorModeItem(PoolObjectType type) { return NameOf(type).find("Survivor") != std::string::npos; }

}  // namespace lark::gameplay
