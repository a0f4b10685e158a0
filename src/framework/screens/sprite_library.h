// The pictures of rewards, chests and trophies by number, so that a screen or a data file need not know their drawings.
#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "framework/inventory/reward_data.h"

namespace lark::inline framework {

// Where a picture will stand. The kit draws the ribbon, backing or shine itself, so the styles differ only where
// another drawing suits the place better.
enum class SpriteStyle { Default = 0, Ribbon = 1, WhiteBackground = 2, Shine = 3 };

enum class SpriteType {
  Currency1 = 0,
  Booster1 = 1,
  Booster1Timed = 2,
  Booster2 = 3,
  Booster2Timed = 4,
  Booster3 = 5,
  Booster3Timed = 6,
  NoAds = 7,
  X2Multiplier = 8,
  Life = 9,
  UnlimitedLifeTimed = 10,
  StarCollection = 11,
  SkipAdClicked = 12,
  StarCollectionChestSmall = 50,
  StarCollectionChestMedium = 51,
  StarCollectionChestBig = 52,
  BronzeTrophy = 60,
  SilverTrophy = 61,
  GoldTrophy = 62,
  PlatinumTrophy = 63,
  RubyTrophy = 64,
  LegendTrophy = 65,
  Currency1Ribbon = 80,
  Booster1Ribbon = 81,
  Booster2Ribbon = 82,
  Booster3Ribbon = 83,
  Booster1WhiteBackground = 90,
  Booster2WhiteBackground = 91,
  Booster3WhiteBackground = 92,
  CurrencyPack1 = 100,
  CurrencyPack2 = 101,
  CurrencyPack3 = 102,
  CurrencyPack4 = 103,
  CurrencyPack5 = 104,
  CurrencyPack6 = 105,
  SkipAdTicketPack = 106,
  CurrencyChest1 = 110,
  CurrencyChest2 = 111,
  CurrencyChest3 = 112,
  CurrencyChest4 = 113,
  CurrencyChest5 = 114,
  CurrencyChest6 = 115,
  CurrencyChest7 = 116,
  CurrencyChest8 = 117,
  Booster1Offset = 120,
  Booster2Offset = 121,
  Booster3Offset = 122,
  WheelSpinTicket = 130,
  PreBooster1 = 140,
  PreBooster2 = 141,
  PreBooster3 = 142,
  Booster4 = 150,
  Booster4Timed = 151,
  GoldenPassFreeChest1 = 160,
  GoldenPassFreeChest2 = 161,
  GoldenPassGoldChest1 = 165,
  GoldenPassGoldChest2 = 166,
  GoldenPassGoldChest3 = 167,
  Energy = 170,
};

class SpriteLibraryHelper {
 public:
  // Logs an error and answers no sprite for a number that has no picture.
  static Sprite GetSprite(SpriteType type, SpriteStyle style = SpriteStyle::Default);
  // These two throw for a skin, which has no number.
  static Sprite GetSprite(InventoryItemType type, SpriteStyle style = SpriteStyle::Default);
  static SpriteType GetSpriteType(InventoryItemType type);
  // The first three boosters, timed or not, and the pre-boosters.
  static bool IsBoosterSpriteType(SpriteType type);
};

// Keeps the Image on its node showing a picture of the library.
class SpriteUpdater : public Component {
 public:
  explicit SpriteUpdater(SpriteType type, SpriteStyle style = SpriteStyle::Default) : _type(type), _style(style) {}

  void UpdateSprite();
  void UpdateSprite(SpriteType type, SpriteStyle style);
  bool IsBoosterSprite() const { return SpriteLibraryHelper::IsBoosterSpriteType(_type); }

 private:
  void OnCreate() override { UpdateSprite(); }

  SpriteType _type;
  SpriteStyle _style;
};

// Shows the boosters of a reward list in the updaters below it that hold a booster's picture.
class SpriteUpdaterContainer : public Component {
 public:
  // Leaves out children that are switched off.
  void CollectSpriteUpdaterItems();
  // Boosters beyond the last slot are not shown; slots beyond the last booster keep their pictures.
  void UpdateSprites(const std::vector<RewardData>& rewards);

 private:
  std::vector<Ref<SpriteUpdater>> _items;
};

}  // namespace lark::inline framework
