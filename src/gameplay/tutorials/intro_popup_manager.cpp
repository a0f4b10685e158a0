/*
 * Finds the element that the current level introduces, shows its pop-up and records it as seen.
 * CheckIntroPopups hands the first unseen element of the level to Introduce, which gives the
 * pop-up a node with a canvas of its own. The pop-up is kept in _elementIntroPopup, through which
 * the booster check and DisablePopUps reach it later.
 */
#include "gameplay/tutorials/intro_popup_manager.h"

#include <map>

#include "engine/core/enum_names.h"
#include "engine/ui/canvas.h"
#include "framework/audio/audio_manager_old.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager_old.h"
#include "gameplay/tutorials/walkthroughs.h"

namespace lark::gameplay {
namespace {

// An element with a walkthrough needs its own case here. Without one it gets the plain pop-up.
NewElementIntroPopup& AddPopup(Node& node, Element element) {
  switch (element) {
    case Element::IceTruck:
      return node.Add<IceTruckIntroPopUp>(element);
    case Element::BombTruck:
      return node.Add<BombElementIntroPopUp>(element);
    case Element::CarJumper:
      return node.Add<CarJumperIntroPopUp>(element);
    case Element::Press:
      return node.Add<PressTutorialManager>(element);
    default:
      return node.Add<NewElementIntroPopup>(element);
  }
}

}  // namespace

int IntroPopUpManager::GetOpenLevel(Element element) {
  const int level = LevelAddressableHelper::LevelsData().OpenLevelOf(element).value_or(0);
  Require(level != 0, "Element couldn't be found!");
  return level;
}

bool IntroPopUpManager::IsIntroLevel(Element element) {
  return LevelAddressableHelper::LevelsData().OpenLevelOf(element).value() == LevelHelper::GetLevelIndex();
}

ScreenType IntroPopUpManager::GetScreenType(Element element) {
  static const std::map<Element, ScreenType> kScreenTypeMap = {{Element::IceTruck, ScreenType::IceTruckIntro},
                                                               {Element::CarJumper, ScreenType::CarJumperIntro},
                                                               {Element::BombTruck, ScreenType::BombTruckIntro}};
  // Throws for an element other than the three in the map.
  return kScreenTypeMap.at(element);
}

bool IntroPopUpManager::IsElementIntroShown(Element element) {
  // The enum's number is the key of the saved flag, so renumbering Element would tie old flags to
  // other elements.
  return PersistenceManagerOld::GetSeenElementIntro(static_cast<int>(element));
}

void IntroPopUpManager::OnElementShown(Element element) {
  PersistenceManagerOld::SetSeenElementIntro(static_cast<int>(element));
}

void IntroPopUpManager::CheckIntroPopups() {
  const int level = LevelHelper::GetRealLevelIndex(LevelHelper::GetLevelIndex());
  for (const ElementOpenLevel& open : LevelAddressableHelper::LevelsData().elementOpenLevels) {
    // A seen element is passed over and does not end the search: of two that open on one level,
    // the second gets its turn on a later check.
    if (open.level != level || IsElementIntroShown(open.element)) continue;
    Guard([&] { Introduce(open.element); });  // The level can be played without it.
    return;
  }
}

void IntroPopUpManager::Introduce(Element element) {
  Node& node = AddRect(*this, "IntroScreen_" + EnumName(element)).GetNode();
  node.Add<Canvas>(SortingLayer::Normal, kSortingOrder);
  _elementIntroPopup = AddPopup(node, element);
  _elementIntroPopup->Prepare();
  // Comes after Prepare, so an introduction that throws there stays unseen and can be tried again.
  OnElementShown(element);
  AudioManagerOld::PlayAudio(AudioManagerLegacy::AudioType::NewElementIntro);
}

bool IntroPopUpManager::CanClickBooster() const {
  // The pop-up still answers after its card has closed, so a walkthrough can hold the boosters
  // back until it is done.
  return !_elementIntroPopup || _elementIntroPopup->CanClickBoosters();
}

void IntroPopUpManager::DisablePopUps() {
  if (_elementIntroPopup) _elementIntroPopup->Hide();
}

}  // namespace lark::gameplay
