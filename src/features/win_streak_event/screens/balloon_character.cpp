/*
 * Builds one balloon of the crowd and plays its motions on two nested nodes. The root takes the
 * rises and falls, while the body inside it takes the bobbing and tilting, so a balloon can rise
 * without stopping its swing. BalloonCharacter only assembles the parts; Prepare must follow to
 * choose the look, hide the puff and start the idle loop. The losing animations end by destroying
 * the node, so a balloon must not be used after one of them.
 */
#include "features/win_streak_event/screens/balloon_character.h"

#include "engine/core/random.h"
#include "features/win_streak_event/screens/balloon_looks.h"
#include "features/win_streak_event/win_streak_event_helper.h"
#include "framework/audio/audio_manager.h"
#include "kit/kit.h"
#include "kit/surfaces.h"
#include "services/profile/avatar.h"

namespace lark::features {
namespace {

// The envelope's middle, from the string's end, and the avatar inside it.
constexpr Vec2 kAvatarAt{0, 166};
constexpr Vec2 kAvatarSize{104};

// Height is the rise in units, degrees the lean to either side, and period the seconds of one full
// swing up and down.
struct IdleStyle {
  float height, degrees, period;
};
constexpr std::array<IdleStyle, 3> kIdleStyles{{{14, 3, 2.4f}, {10, 5, 3.1f}, {18, 2, 2.7f}}};

constexpr float kWinDuration = 0.9f, kWinMinDelay = 0.2f, kWinMaxDelay = 0.6f;
constexpr float kLoseDuration = 1.1f, kLoseMinDelay = 0.1f, kLoseMaxDelay = 0.7f;
constexpr float kPlayerLoseDuration = 1.4f, kPlayerLoseDelay = 0.5f;
constexpr float kFallSoundDelay = 0.5f;
constexpr float kPopSeconds = 0.18f;

float Between(float min, float max) { return CosmeticRandom().Range(min, max); }

}  // namespace

void WinStreakEventCharacter::Prepare(bool isUser, const std::optional<BotInfo>& bot) {
  PlayIdleAnimation();
  // The player's flag wins over a given bot, and a missing bot also gives the player's looks.
  _bot = isUser ? std::nullopt : bot;
  // Undoes what Pop and an unfinished punch leave behind. The root's place is not reset, so a
  // balloon that has risen stays up.
  _balloon.GetNode().SetActive(true);
  _balloon.GetNode().SetLocalScale(Vec3(1));
  _puff.GetNode().SetActive(false);
  if (_bot) {
    _avatar.SetBotVisuals(_bot->iconId, _bot->frameId);
    _balloon.SetSprite(kBotBalloon);
  } else {
    _avatar.SetUserVisuals();
    _balloon.SetSprite(BalloonLookOf(WinStreakEventHelper::GetEventStage()).playerBalloon);
  }
}

void WinStreakEventCharacter::PlayIdleAnimation() {
  _idle.Kill();
  // Relies on the integer Range leaving out its upper bound, so that the index is 0, 1 or 2.
  const IdleStyle& style = kIdleStyles[CosmeticRandom().Range(0, static_cast<int>(kIdleStyles.size()))];
  RectTransform& body = _body.Get<RectTransform>();
  // A killed loop may have stopped in mid-swing, and the new one has to start from rest.
  body.SetAnchoredPosition({0, 0});
  // With the first style the body rises 14 units in 1.2 seconds while leaning 3 degrees one way,
  // then sinks in another 1.2 while leaning the other way.
  _idle = Tween(this)
              .Slide(body, {0, style.height}, style.period / 2)
              .Ease(Ease::InOutSine)
              .RotateLocal(_body, {0, 0, style.degrees}, style.period / 2)
              .Ease(Ease::InOutSine)
              .Then()
              .Slide(body, {0, 0}, style.period / 2)
              .Ease(Ease::InOutSine)
              .RotateLocal(_body, {0, 0, -style.degrees}, style.period / 2)
              .Ease(Ease::InOutSine)
              .Loop();
  // Each balloon starts somewhere in its swing, so that the crowd does not move as one.
  _idle.Advance(Between(0, style.period));
}

void WinStreakEventCharacter::PlayWinAnimation() {
  // The target is fixed at the call, from where the balloon then is, so an earlier rise should
  // have ended first. The random delay keeps the crowd from rising as one.
  Tween(this)
      .Slide(GetRect(), GetRect().AnchoredPosition() + Vec2(0, kRise), kWinDuration)
      .Ease(Ease::OutBack)
      .PunchScale(_balloon.GetNode(), Vec3(0.08f, -0.08f, 0), kWinDuration)
      .StartAfter(Between(kWinMinDelay, kWinMaxDelay));
}

void WinStreakEventCharacter::Pop() {
  // Only the envelope disappears. The avatar hangs on the body, not on the balloon image, and so
  // goes on to fall.
  _balloon.GetNode().SetActive(false);
  _puff.GetNode().SetActive(true);
  Tween(this).Scale(_puff.GetNode(), 1.4f, kPopSeconds).From(0.6f).Fade(_puff, 0, kPopSeconds * 2).From(1);
}

void WinStreakEventCharacter::Fall(float seconds) {
  // The idle loop turns and moves the same body and would fight with the tumble.
  _idle.Kill();
  Tween(this)
      .Slide(GetRect(), GetRect().AnchoredPosition() - Vec2(0, kFall), seconds)
      .Ease(Ease::InQuad)
      .RotateLocal(_body, {0, 0, Between(-40, 40)}, seconds)
      .OnComplete([this] { GetNode().Destroy(); });
}

void WinStreakEventCharacter::PlayLoseAnimation() {
  Delay(this, Between(kLoseMinDelay, kLoseMaxDelay), [this] {
    AudioManager::PlayAudio(AudioType::WinStreakEventBalloonBurst1);
    AudioManager::PlayAudio(AudioType::WinStreakEventBalloonBurst2);
    Pop();
    Fall(kLoseDuration);
  });
}

void WinStreakEventCharacter::PlayLoseAnimationForPlayerFail() {
  Delay(this, kPlayerLoseDelay, [this] {
    AudioManager::PlayAudio(AudioType::WinStreakEventBalloonBurst1);
    // The fall's sound starts 0.5 seconds after the pop. That has to stay shorter than the 1.4
    // seconds of the fall, whose end destroys the node this delay belongs to.
    Delay(this, kFallSoundDelay, [] { AudioManager::PlayAudio(AudioType::WinStreakEventBalloonFall); });
    Pop();
    Fall(kPlayerLoseDuration);
  });
}

WinStreakEventCharacter& BalloonCharacter(UiParent parent, const Place& place) {
  Place hung = place;
  if (hung.size == Vec2(0)) hung.size = WinStreakEventCharacter::kSize;
  // The pivot at the bottom middle makes the given place that of the string's end.
  if (!hung.pivot) hung.pivot = Vec2(0.5f, 0);
  RectTransform& root = AddRect(parent, "Balloon", hung);
  RectTransform& body =
      AddRect(root, "Body", {.anchor = Anchor::Bottom, .size = WinStreakEventCharacter::kSize, .pivot = Vec2(0.5f, 0)});
  Image& balloon = AddImage(body, kBotBalloon, Stretch());
  const Place middle{.anchor = Anchor::Bottom, .at = kAvatarAt, .size = kAvatarSize, .pivot = Vec2(0.5f)};
  Image& puff = AddImage(body, "particles/puff", kit::Sized(middle, Vec2(240)));
  services::AvatarView& avatar = services::Avatar(body, middle);
  return root.GetNode().Add<WinStreakEventCharacter>(balloon, body.GetNode(), puff, avatar);
}

}  // namespace lark::features
