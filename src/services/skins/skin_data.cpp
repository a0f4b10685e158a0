/*
 * Reads the skin catalogue and the list of unlock levels out of packed JSON on first request and
 * keeps both in the run's state, so later calls return references to the same objects. A missing
 * field or an unknown enum name stops the load, except for the coin price, which may be absent and
 * then counts as 0.
 */
#include "services/skins/skin_data.h"

#include <map>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/enum_names.h"
#include "engine/core/error.h"

namespace lark::services {
namespace {

struct State {
  std::map<SkinType, SkinData> catalogues;
  std::vector<NextSkinUnlock> unlocks;
};

template <class E>
E ReadEnum(const Json& name) {
  const std::optional<E> value = ParseEnum<E>(name.get<std::string>());
  Require(value, "Unknown name in the skin catalogue: {}", name.dump());
  return *value;
}

SkinData Load(SkinType type) {
  SkinData data{.type = type};
  const Json file = Assets::ReadJson(fmt::format("data/Skin/{}SkinData.json", EnumName(type)));
  for (const Json& group : file.at("skinGroups")) {
    std::vector<Skin> skins;
    for (const Json& skin : group.at("skins")) {
      skins.push_back({.unlockLevel = skin.at("unlockLevel"),
                       .sprite = skin.at("sprite").get<std::string>(),
                       .claimType = ReadEnum<SkinClaimType>(skin.at("claimType")),
                       .coinPrice = skin.value("coinPrice", 0)});
    }
    data.skinGroups.push_back({group.at("groupName"), std::move(skins)});
  }
  return data;
}

}  // namespace

const SkinData& SkinData::Of(SkinType type) {
  Require(IsEnumMember(type), "skinType {} is out of range", static_cast<int>(type));
  auto& catalogues = RunState<State>().catalogues;
  // Load finishes before the entry is made, so a load that throws leaves no half-read catalogue
  // behind. References handed out earlier stay valid, because a std::map does not move its
  // elements when another kind is added.
  if (!catalogues.contains(type)) catalogues.emplace(type, Load(type));
  return catalogues.at(type);
}

const std::vector<NextSkinUnlock>& NextSkinUnlock::All() {
  auto& unlocks = RunState<State>().unlocks;
  if (unlocks.empty()) {
    const Json file = Assets::ReadJson("data/Skin/NextSkinUnlockMetaData.json");
    for (const Json& item : file.at("items")) {
      unlocks.push_back({item.at("level"), ReadEnum<SkinType>(item.at("skinType"))});
    }
  }
  return unlocks;
}

}  // namespace lark::services
