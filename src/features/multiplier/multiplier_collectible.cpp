/*
 * Makes the token for a multiplier and flies it to the gauge. UpdateMultiplierAmount sets the
 * factor, GoToTarget starts the flight, and OnTargetReached hands the factor to MultiplierManager
 * and lets the gauge react. With no gauge to fly to, that last step follows at once.
 */
#include "features/multiplier/multiplier_collectible.h"

#include "engine/core/formats.h"
#include "features/multiplier/multiplier_gage.h"
#include "features/multiplier/multiplier_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/rewards/reward_flights.h"
#include "kit/kit.h"

namespace lark::features {

MultiplierCollectible& MultiplierCollectible::Create(UiParent parent, const Place& place) {
  Text& text = kit::Medallion(parent, "", kit::Tone::Purple, kit::Sized(place, Vec2(130)));
  auto& token = kit::Holder(text).Add<MultiplierCollectible>();
  token._text = &text;
  token.spawnPrefab = FlyingCopyOf(token.GetRect());
  token.sizeCurveType = SizeCurveType::Independent;
  return token;
}

void MultiplierCollectible::UpdateMultiplierAmount(float factor) {
  _multiplyAmount = factor;
  _text->SetText("x" + FormatNumber(factor));
}

void MultiplierCollectible::GoToTarget() {
  if (isLevelBatch) GetNode().SetActive(false);
  targetRect = RewardTargetHelper::TryGetTarget(RewardTargetType::MultiplierGage).rect;
  // The manager still has to hear of the token, or its factor would never be reported.
  if (!targetRect) return OnTargetReached();

  CurvedCollectData flight = CurvedCollect::NewCollect(GetRect(), targetRect, time);
  // With isMoveSelf off, a single copy of spawnPrefab flies in the token's place.
  if (!isMoveSelf) flight.SetMultipleMove(spawnPrefab, 1, 1);
  flight.SetMovementCurve(movementCurve)
      .SetSpeedCurve(speedCurve)
      .SetSizeCurve(sizeCurve, sizeCurveType)
      .SetStartRandom(startRandom)
      .SetMovementRandom(movementRandom)
      .SetDestroyOnComplete(true)
      .SetOnSingleCreate([](Node& copy) { copy.SetActive(true); })
      .SetOnSingleComplete(Sfx(AudioType::RewardBoostersHitToButton))
      .SetOnSequenceComplete(Bind(&MultiplierCollectible::OnTargetReached))
      .Play();
  // The sound waits for startDelay, the same wait that GetTotalTime adds to the flight time.
  Delay(this, startDelay, Sfx(AudioType::x2Fly));
}

void MultiplierCollectible::OnTargetReached() {
  MultiplierManager::OnCollectibleArriveOnTarget(*this, _multiplyAmount);
  LandOnGage();
}

}  // namespace lark::features
