/*
 * Keeps the list of earned things waiting to fly and starts them when the menu's flow arrives,
 * holding that flow until one of them unregisters. The list and the held flow live in per-run
 * state that the static helpers share. A currency collectible turns its own settings into a curved
 * flight of copies and raises its events as they land.
 */
#include "framework/rewards/collectible.h"

#include <utility>
#include <vector>

#include "engine/core/app_run.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_manager.h"
#include "framework/rewards/curved_collect.h"

namespace lark::inline framework {
namespace {

constexpr TextStyle kAmountStyle{.size = 110, .outline = 0.11f, .outlineColor = Rgb(0x22305a), .lip = 0.06f};
constexpr Vec2 kAmountRise{0, 160};
constexpr float kAmountSeconds = 1.2f;
constexpr float kAmountFadeSeconds = 0.3f;

struct State {
  std::vector<Ref<CollectibleBase>> collectibles;
  Action flowAction;
  // The scene in which the flow was held; once it is gone, the held action is not run.
  Owner flowScene{nullptr};
};

}  // namespace

void CurrencyCollectible::OnAttached() {
  UiComponent::OnAttached();
  _collectibleAmountText = &AddText(*this, "", kAmountStyle);
}

void CurrencyCollectible::ShowAmount() {
  Text& text = *_collectibleAmountText;
  text.SetText(fmt::format("+{}", _collectibleAmount));
  text.SetAlpha(1);
  const Tween tween(text);
  tween.Scale(text, 1, kAmountFadeSeconds).From(0).Ease(Ease::OutBack);
  tween.Slide(text.GetRect(), kAmountRise, kAmountSeconds).From({0, 0});
  // The fade is timed to end with the rise: it starts at 1.2 - 0.3 = 0.9 seconds and ends at 1.2.
  tween.At(kAmountSeconds - kAmountFadeSeconds).Fade(text, 0, kAmountFadeSeconds);
}

void CurrencyCollectible::GoToTarget() {
  // Without a positive amount the copies fly with no number.
  if (_collectibleAmount > 0) ShowAmount();
  AudioManager::PlayAudio(AudioType::StarCollectionItemFlow);
  CurvedCollect::NewCollect(GetRect(), targetRect, time)
      .SetMultipleMove(spawnPrefab, cooldown, count)
      .SetOnSingleComplete(Bind([this] { _onSingleComplete.Raise(); }))
      .SetOnSequenceComplete([subscribersNow = _onSequenceComplete] { subscribersNow.Raise(); })
      .SetSizeCurve(sizeCurve, sizeCurveType)
      .SetMovementCurve(movementCurve)
      .SetSpeedCurve(speedCurve)
      .SetStartRandom(startRandom)
      .SetMovementRandom(movementRandom)
      .SetDestroyOnComplete(true)
      .Play();
}

void CollectibleHelper::RegisterCollectible(CollectibleBase& collectible) {
  RunState<State>().collectibles.emplace_back(collectible);
}

void CollectibleHelper::UnregisterCollectible(const CollectibleBase& collectible) {
  State& state = RunState<State>();
  // Entries whose object has died are dropped as well; otherwise they would keep the list from
  // ever becoming empty.
  std::erase_if(state.collectibles, [&](const auto& pending) { return !pending || pending == &collectible; });
  // The exchange clears the action before it runs, so a later unregistration cannot run it twice.
  if (state.collectibles.empty() && state.flowScene.IsAlive()) Call(std::exchange(state.flowAction, {}));
}

// On false the action is neither kept nor called, so the caller has to go on by itself.
bool CollectibleHelper::CollectibleExists(Action onComplete) {
  State& state = RunState<State>();
  std::erase(state.collectibles, nullptr);
  if (state.collectibles.empty()) return false;

  state.flowAction = std::move(onComplete);
  state.flowScene = Owner::CurrentScene();
  // Emptied before anything starts, so that the first started collectible to unregister finds
  // nothing pending.
  for (const Ref<CollectibleBase>& collectible : std::exchange(state.collectibles, {})) {
    DelayUnscaled(collectible, collectible->startDelay, [collectible] { collectible->GoToTarget(); });
  }
  return true;
}

}  // namespace lark::inline framework
