// Ready-made flights, so that rewards move alike on every screen. Change what you like in the settings they answer.
//
//   FlyReward(InventoryItemType::Currency1, CoinFlight(_prize->GetRect()), Bind(&Screen::ReleaseShare),
//             Bind(&Screen::Close));
#pragma once

#include "engine/render/sprite.h"
#include "framework/inventory/inventory_item_type.h"
#include "framework/rewards/curved_collect.h"
#include "framework/rewards/curved_collect2.h"

namespace lark::inline framework {

FlyTemplate FlyingIcon(Sprite sprite, float size = 130);
// Copies the looks of a live or inactive subtree.
FlyTemplate FlyingCopyOf(RectTransform& original);

// Icons burst out of the start, hang for a moment and stream into the target: about a second and a half in all.
CurvedCollectParameters BurstFlight(Sprite sprite, Ref<RectTransform> from, Ref<RectTransform> to = {}, int count = 10);
CurvedCollectParameters CoinFlight(Ref<RectTransform> from, Ref<RectTransform> to = {}, int count = 10);
// One icon of the start's size swells, swings out and shrinks into the target. Turn spawnInstance off to fly the start
// itself.
CurvedCollectParameters ItemFlight(Sprite sprite, RectTransform& from, Ref<RectTransform> to = {});

// Plays a flight to the reward target of that kind of item, and tells the target of each arrival and of the end.
CurvedCollectData FlyReward(InventoryItemType type, CurvedCollectParameters flight, Action onArrival = {},
                            Action onEnd = {});

// `object` swells with a wiggle, arcs to the target, and vanishes there in sparkles. Turn spawnInstance on to fly
// copies and keep it.
CurvedCollect2Bucket ShowyFlight(RectTransform& object, Ref<RectTransform> to);
// A copy of a feature's picture, flown showily from its introduction to the menu button it now lives on.
CurvedCollect2Bucket ButtonFlight(RectTransform& object, Ref<RectTransform> to);
ParticleSettings LandingSparkles();

}  // namespace lark::inline framework
